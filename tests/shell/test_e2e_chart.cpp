// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// The built program in a real X window: start-up, the first sweep, a readable panel.
class TestE2eChart : public QObject
{
    Q_OBJECT

private:
    static int count(const QImage &img, QRect area, const std::function<bool(QRgb)> &match)
    {
        int n = 0;
        area = area.intersected(img.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += match(img.pixel(x, y));
        return n;
    }
    static std::function<bool(QRgb)> is(int r, int g, int b)
    {
        return [=](QRgb p) { return qRed(p) == r && qGreen(p) == g && qBlue(p) == b; };
    }

private slots:
    void firstFrameUnderXvfb_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1280x1024") << QSize(1280, 1024);
        QTest::newRow("800x600") << QSize(800, 600);
    }

    void firstFrameUnderXvfb()
    {
        QFETCH(QSize, screen);
        const QString revo = qEnvironmentVariable("REVO_BIN_DIR") + "/revo";
        QVERIFY2(QFile::exists(revo), qPrintable(revo));
        QTemporaryDir dir;
        const QString d = dir.path();
        // The script grabs the screen every half second until the test leaves a stop file.
        const QString script = QStringLiteral("QT_QPA_PLATFORM=xcb '%1' --folder '%2' & pid=$!; "
                                              "for i in $(seq 1 60); do sleep 0.5; import -window root '%2/s.png' "
                                              "2>/dev/null && mv '%2/s.png' '%2/shot-'$i'.png'; "
                                              "[ -f '%2/stop' ] && break; done; kill $pid; wait $pid")
                                   .arg(revo, d);
        QProcess x;
        x.start(QStringLiteral("xvfb-run"),
                {QStringLiteral("-a"), QStringLiteral("-s"),
                 QStringLiteral("-screen 0 %1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("sh"),
                 QStringLiteral("-c"), script});
        QVERIFY(x.waitForStarted());

        const int chartRight = int(screen.width() * 0.8);
        QImage finished;
        int seen = 0;
        for (int wait = 0; wait < 400 && finished.isNull(); ++wait) {
            QTest::qWait(100);
            const QStringList shots = QDir(d).entryList({QStringLiteral("shot-*.png")}, QDir::Files, QDir::Time);
            if (shots.size() == seen || shots.isEmpty())
                continue;
            seen = shots.size();
            const QImage img(d + "/" + shots.first());
            if (img.isNull())
                continue;
            // The sweep runs left to right: curves near the right edge mean it is complete.
            const QRect rightPart(chartRight * 8 / 10, 0, chartRight / 10, img.height() * 3 / 4);
            if (count(img, rightPart, is(255, 0, 0)) > 20 && count(img, rightPart, is(0, 0, 255)) > 20) {
                // The next grab shows the sweep's last steps too; without one the last grab is compared.
                (void)QTest::qWaitFor(
                    [&] { return QDir(d).entryList({QStringLiteral("shot-*.png")}, QDir::Files).size() > seen; }, 2000);
                finished = QImage(d + "/" +
                                  QDir(d).entryList({QStringLiteral("shot-*.png")}, QDir::Files, QDir::Time).first());
            }
        }
        QFile(d + "/stop").open(QIODevice::WriteOnly);
        QVERIFY(x.waitForFinished(20000));
        QVERIFY2(!finished.isNull(), "the chart never finished its first sweep");
        finished.save(QDir(qEnvironmentVariable("REVO_BIN_DIR"))
                          .filePath(QStringLiteral("e2e-chart-%1x%2.png").arg(screen.width()).arg(screen.height())));

        const QRect chart(0, 0, chartRight, int(finished.height() * 0.75));
        const int area = chart.width() * chart.height();
        QVERIFY(count(finished, chart, is(0, 0, 0)) > area / 2);         // black scheme
        QVERIFY(count(finished, chart, is(255, 0, 0)) > area / 400);     // red
        QVERIFY(count(finished, chart, is(255, 255, 0)) > area / 400);   // yellow
        QVERIFY(count(finished, chart, is(0, 0, 255)) > area / 400);     // blue
        QVERIFY(count(finished, chart, is(255, 255, 255)) > area / 400); // average and axes
        // The panel: the birth date boxes, the chart date boxes, the grey readouts.
        const QRect panel(chartRight + 2, 0, screen.width() - chartRight - 2, chart.height());
        QVERIFY(count(finished, panel, is(128, 128, 0)) > 300);
        QVERIFY(count(finished, panel, is(128, 0, 128)) > 100);
        QVERIFY(count(finished, panel, is(128, 128, 128)) > 300);
        // The panel is not covered by the chart and keeps a light background.
        QVERIFY(count(finished, panel, [](QRgb p) { return qGray(p) > 200; }) > panel.width() * panel.height() / 3);
        for (const char *f : {"speed.txt", "music.txt", "manwoman.txt", "Pupilm.txt", "Pupilw.txt"})
            QVERIFY2(QFile::exists(d + "/" + f), f);
    }
};

QTEST_GUILESS_MAIN(TestE2eChart)
#include "test_e2e_chart.moc"
