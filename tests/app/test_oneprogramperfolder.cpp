// SPDX-License-Identifier: GPL-3.0-or-later
// The built program started more than once on one folder, in a real X server:
// the later start hands over to the running one and ends; a crash leaves
// nothing that blocks the next start.
#include "support/testfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestOneProgramPerFolder : public QObject
{
    Q_OBJECT

    QString m_revo;
    QTemporaryDir m_shots;

    void start(QProcess &program, const QString &folder)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(m_revo, {QStringLiteral("--folder"), folder});
        QVERIFY(program.waitForStarted());
    }

    // Which chart is in front: the black scheme's or the white one's.
    enum class Front { Black, White, Neither };
    Front front()
    {
        const QString shot = m_shots.filePath(QStringLiteral("s.png"));
        QFile::remove(shot);
        QProcess import;
        import.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});
        if (!import.waitForFinished(10000))
            return Front::Neither;
        const QImage img(shot);
        if (img.isNull())
            return Front::Neither;
        // The middle of the chart surface, left of the panel and above the web strip.
        const QRect middle(img.width() / 10, img.height() / 10, img.width() * 6 / 10, img.height() / 2);
        int black = 0, white = 0;
        for (int y = middle.top(); y <= middle.bottom(); y += 2) {
            for (int x = middle.left(); x <= middle.right(); x += 2) {
                const QRgb p = img.pixel(x, y);
                black += qRed(p) == 0 && qGreen(p) == 0 && qBlue(p) == 0;
                white += qRed(p) == 255 && qGreen(p) == 255 && qBlue(p) == 255;
            }
        }
        const int all = (middle.width() / 2) * (middle.height() / 2);
        // The bare root window is black too: a frame shows its light panel on the right.
        const QRect panel(img.width() * 82 / 100, img.height() / 10, img.width() * 16 / 100, img.height() / 2);
        int light = 0;
        for (int y = panel.top(); y <= panel.bottom(); y += 2)
            for (int x = panel.left(); x <= panel.right(); x += 2)
                light += qGray(img.pixel(x, y)) > 200;
        if (light < (panel.width() / 2) * (panel.height() / 2) / 3)
            return Front::Neither;
        return black > all / 2 ? Front::Black : white > all / 2 ? Front::White : Front::Neither;
    }
    bool waitForFront(Front wanted)
    {
        return QTest::qWaitFor([&] { return front() == wanted; }, 30000);
    }

private slots:
    void initTestCase()
    {
        m_revo = qEnvironmentVariable("REVO_BIN_DIR") + QStringLiteral("/revo");
        QVERIFY2(QFile::exists(m_revo), qPrintable(m_revo));
        QVERIFY(!qEnvironmentVariableIsEmpty("DISPLAY"));
    }

    void secondStartBringsTheFirstForward()
    {
        QTemporaryDir a, b;
        putBytes(b.filePath(QStringLiteral("speed.txt")), "1,3,0\r\n"); // b: the white scheme
        QProcess first, other;
        start(first, a.path());
        QVERIFY2(waitForFront(Front::Black), "the first program never showed its chart");
        // Shipped files come into a --folder that lacks them.
        QVERIFY(QFile::exists(a.filePath(QStringLiteral("FRNDSHIP.MID"))));
        QVERIFY(QFile::exists(a.filePath(QStringLiteral("Calendar.bin"))));
        start(other, b.path());
        QVERIFY2(waitForFront(Front::White), "a program on another folder did not start");

        // Another start on a's folder ends at once and a's frame comes forward.
        QProcess second;
        QElapsedTimer took;
        took.start();
        start(second, a.path());
        QVERIFY(second.waitForFinished(5000));
        qInfo("the second start ended after %lld ms", took.elapsed());
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(waitForFront(Front::Black), "the first program did not come forward");
        QCOMPARE(first.state(), QProcess::Running);

        // A crash (SIGKILL) leaves a lock behind that the next start takes over.
        first.kill();
        QVERIFY(first.waitForFinished(5000));
        QVERIFY(QFile::exists(a.filePath(QStringLiteral(".revo.lock"))));
        QVERIFY2(waitForFront(Front::White), "b did not show once a was gone");
        QProcess again;
        start(again, a.path());
        QVERIFY2(waitForFront(Front::Black), "a start after the crash did not show its chart");
        QCOMPARE(again.state(), QProcess::Running);

        for (QProcess *p : {&again, &other}) {
            p->terminate();
            if (!p->waitForFinished(5000))
                p->kill();
            p->waitForFinished(5000);
        }
    }

    // A lock that no running program answers for never keeps the user out:
    // the start takes it over and runs.
    void leftoverLockIsTakenOver_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("empty") << "empty";
        QTest::newRow("garbage") << "garbage";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("another machine's") << "foreign";
    }
    void leftoverLockIsTakenOver()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString lock = dir.filePath(QStringLiteral(".revo.lock"));
        if (kind == u"folder")
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral(".revo.lock")));
        else if (kind == u"garbage")
            putBytes(lock, "\x89PNG\r\n\x1A\nnot a lock at all");
        else if (kind == u"foreign")
            putBytes(lock, "4242\nrevo\nsome-other-machine\n");
        else
            putBytes(lock, "");
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(m_revo, {QStringLiteral("--folder"), dir.path()});
        QVERIFY(program.waitForStarted());
        const QByteArray pid = QByteArray::number(program.processId());
        QVERIFY2(QTest::qWaitFor([&] { return fileBytes(lock).startsWith(pid + '\n'); }, 20000),
                 "the start did not take the lock over");
        QCOMPARE(program.state(), QProcess::Running);
        program.terminate();
        if (!program.waitForFinished(5000))
            program.kill();
        program.waitForFinished(5000);
    }
};

QTEST_GUILESS_MAIN(TestOneProgramPerFolder)
#include "test_oneprogramperfolder.moc"
