// SPDX-License-Identifier: GPL-3.0-or-later
#include "loopbackserver.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The built program in a real X window: the browser engine (and the OpenGL
// it brings) is mapped only once a panel shows a page, and a panel loaded that
// late still shows its page on the screen.
class TestE2eEngine : public QObject
{
    Q_OBJECT

    // Every panel page of the strip and the chart window is this colour.
    static constexpr QRgb PageColour = qRgb(0x11, 0xaa, 0x55);

    static int pagePixels(const QImage &shot)
    {
        int n = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                n += (shot.pixel(x, y) & 0xffffff) == (PageColour & 0xffffff);
        return n;
    }

private slots:
    void engineOnlyWithPanels_data()
    {
        QTest::addColumn<bool>("site");
        QTest::newRow("no site") << false;
        QTest::newRow("site with panels") << true;
    }

    void engineOnlyWithPanels()
    {
        QFETCH(bool, site);
        const QString revo = qEnvironmentVariable("REVO_BIN_DIR") + "/revo";
        QVERIFY2(QFile::exists(revo), qPrintable(revo));
        LoopbackServer server;
        const QByteArray page = "<!DOCTYPE html><html><body style=\"margin: 0; background: #11aa55\"></body></html>";
        for (const char *kind : {"New", "Def"}) {
            for (int window = 1; window <= 2; ++window) {
                for (int n = 0; n < 6; ++n)
                    server.setReply(QStringLiteral("/cn/Ads/Apps/CycApp/%1%2%3.html").arg(window).arg(kind).arg(n),
                                    page);
            }
        }
        QTemporaryDir dir;
        const QString d = dir.path();
        if (site)
            putBytes(d + "/site.txt", "\"" + server.address().toLatin1() + "\",\"\",\"mail@example.org\",\"A\"\r\n");

        // Every half second the script keeps what the program has mapped and
        // a picture of the screen, until the test leaves a stop file.
        const QString script =
            QStringLiteral("QT_QPA_PLATFORM=xcb '%1' --folder '%2' & pid=$!; "
                           "for i in $(seq 1 120); do sleep 0.5; "
                           "cp /proc/$pid/maps '%2/maps.part' && mv '%2/maps.part' '%2/maps'; "
                           "import -window root '%2/s.png' 2>/dev/null && mv '%2/s.png' '%2/shot.png'; "
                           "[ -f '%2/stop' ] && break; done; kill $pid; wait $pid")
                .arg(revo, d);
        QProcess x;
        x.start(QStringLiteral("xvfb-run"),
                {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                 QStringLiteral("sh"), QStringLiteral("-c"), script});
        QVERIFY(x.waitForStarted());
        const auto mapped = [&d](const char *library) { return fileBytes(d + "/maps").contains(QByteArray(library)); };

        if (site) {
            // The server answers while the test waits.
            QTRY_VERIFY_WITH_TIMEOUT(mapped("libQt6WebEngineCore"), 40000);
            QTRY_VERIFY_WITH_TIMEOUT(pagePixels(QImage(d + "/shot.png")) > 10000, 40000);
        } else {
            // Started, drawn, and some seconds on: no panel, so no engine.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(d + "/Pupilm.txt") && QFile::exists(d + "/shot.png"), 30000);
            QTest::qWait(3000);
            QVERIFY(!fileBytes(d + "/maps").isEmpty());
            for (const char *library : {"libQt6WebEngineCore", "libQt6Quick", "libGLX_", "libEGL_"})
                QVERIFY2(!mapped(library), library);
            QCOMPARE(pagePixels(QImage(d + "/shot.png")), 0);
        }
        putBytes(d + "/stop", "");
        QVERIFY(x.waitForFinished(20000));
    }
};

QTEST_GUILESS_MAIN(TestE2eEngine)
#include "test_e2e_engine.moc"
