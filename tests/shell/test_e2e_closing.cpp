// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The built program in a real X window, every tool window open: leaving it by
// the frame's close box or by "&Q退出" ends the process.
class TestE2eClosing : public QObject
{
    Q_OBJECT

private slots:
    void endsWithEveryToolWindowOpen_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("close box") << "closebox";
        QTest::newRow("quit button") << "quit";
    }

    void endsWithEveryToolWindowOpen()
    {
        QFETCH(QString, way);
        const QString revo = qEnvironmentVariable("REVO_BIN_DIR") + "/revo";
        const QString driver = qEnvironmentVariable("REVO_FRAME_DRIVER");
        QVERIFY2(QFile::exists(revo), qPrintable(revo));
        QVERIFY2(QFile::exists(driver), qPrintable(driver));
        QTemporaryDir dir;
        QProcess x;
        // timeout: a program that does not end is stopped, and the test sees its code.
        x.start(QStringLiteral("xvfb-run"),
                {"-a", "-s", "-screen 0 1280x1024x24", "timeout", "60", "env", "LD_PRELOAD=" + driver,
                 "REVO_DRIVER_END=" + way, "QT_QPA_PLATFORM=xcb", revo, "--folder", dir.path()});
        QVERIFY(x.waitForStarted());
        QVERIFY(x.waitForFinished(90000));
        const QString out = QString::fromUtf8(x.readAllStandardOutput());
        QCOMPARE(x.exitStatus(), QProcess::NormalExit);
        QVERIFY2(x.exitCode() == 0,
                 qPrintable(QStringLiteral("exit code %1\n%2%3")
                                .arg(x.exitCode())
                                .arg(out, QString::fromUtf8(x.readAllStandardError()))));

        // All eight were open as children of the frame, the editors and searches at its corner.
        for (const char *corner : {"addm", "addw", "okdate3", "baby4", "friends5"})
            QVERIFY2(out.contains(QStringLiteral("child %1 at 0,0\n").arg(QLatin1String(corner))), qPrintable(out));
        for (const char *centred : {"calendar", "setting", "about"})
            QVERIFY2(out.contains(QStringLiteral("child %1 at ").arg(QLatin1String(centred))), qPrintable(out));
        // Only the quit button writes the settings back (the start-up created them).
        QVERIFY(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("speed.txt"))));
    }
};

QTEST_GUILESS_MAIN(TestE2eClosing)
#include "test_e2e_closing.moc"
