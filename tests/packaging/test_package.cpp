// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The Debian package built from this tree, unpacked with dpkg -x into a
// temporary root and run from there, with a fresh home folder.
class TestPackage : public QObject
{
    Q_OBJECT

private:
    // Owns the scratch tree that holds the cpack output in "out", the unpacked package in "root"
    // and the home folders the started programs get. It is removed when the test object is
    // destroyed.
    QTemporaryDir m_work;
    QString m_root;
    // The package's Version field as dpkg-deb reports it. The later cases compare it against the
    // package file name, the --version output and the window title.
    QString m_version;

    // Starts the program with the given environment and waits up to `timeout` milliseconds,
    // killing it if it has not finished by then. Only standard output is returned; standard error
    // goes to the test's own stderr so failures show in the log. When `exitCode` is given, it
    // receives the exit code after a normal exit and -1 otherwise.
    static QString run(const QString &program, const QStringList &arguments, int *exitCode = nullptr,
                       const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(), int timeout = 60000)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(program, arguments);
        if (!p.waitForFinished(timeout))
            p.kill();
        if (exitCode)
            *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // A user's environment: a home of their own and no display unless one is given.
    QProcessEnvironment userEnvironment(const QString &home) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Removing these keeps the program off the test runner's display and out of its data and
        // config folders. It also hides any REVO_ locations the runner sets, so only the unpacked
        // files can serve it.
        for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                 "XDG_RUNTIME_DIR", "REVO_BIN_DIR", "REVO_SOURCE_DIR"})
            env.remove(QString::fromLatin1(name));
        // With XDG_DATA_HOME gone, per-user data falls back to HOME/.local/share. The later cases
        // look for the program's folder there.
        env.insert(QStringLiteral("HOME"), home);
        return env;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_work.isValid());
        // The build tree must hold the CPackConfig.cmake that cpack reads below.
        const QString build = qEnvironmentVariable("REVO_BUILD_DIR");
        const QString out = m_work.filePath(QStringLiteral("out"));
        int status = 0;
        const QString log = run(QStringLiteral("cpack"),
                                {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"), out,
                                 QStringLiteral("--config"), build + QStringLiteral("/CPackConfig.cmake")},
                                &status);
        // cpack's own output becomes the failure message, so a broken packaging run explains
        // itself.
        QVERIFY2(status == 0, qPrintable(log));
        // Exactly one amd64 package must come out. A second match would leave it unclear which one
        // is being tested.
        const QStringList debs = QDir(out).entryList({QStringLiteral("revo_*_amd64.deb")}, QDir::Files);
        QCOMPARE(debs.size(), 1);
        const QString deb = QDir(out).filePath(debs.first());
        // dpkg-deb -f prints the value of the named control field followed by a newline, which
        // trimmed() drops.
        m_version = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, QStringLiteral("Version")}).trimmed();
        QCOMPARE(debs.first(), QStringLiteral("revo_%1_amd64.deb").arg(m_version));
        m_root = m_work.filePath(QStringLiteral("root"));
        // dpkg -x only extracts the files into m_root: nothing is installed, no maintainer scripts
        // run and no root rights are needed.
        run(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb, m_root}, &status);
        QCOMPARE(status, 0);
    }

    // The user guide with every picture it shows, and the manual pages in both languages.
    void documentationInstalled()
    {
        const QDir guide(m_root + QStringLiteral("/usr/share/revo/guide"));
        QFile page(guide.filePath(QStringLiteral("index.html")));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
        const QString html = QString::fromUtf8(page.readAll());
        QVERIFY(guide.exists(QStringLiteral("guide.css")));
        // Only double-quoted src attributes directly after "<img " are picked up.
        static const QRegularExpression picture(QStringLiteral("<img src=\"([^\"]+)\""));
        int pictures = 0;
        for (const QRegularExpressionMatch &m : picture.globalMatch(html)) {
            // A relative src resolves against the guide folder, as the browser would resolve it
            // from index.html.
            QVERIFY2(guide.exists(m.captured(1)), qPrintable(m.captured(1)));
            ++pictures;
        }
        // A guide with no pictures at all would otherwise pass the loop above.
        QVERIFY(pictures > 0);
        for (const char *manual :
             {"man1/revo.1.gz", "man1/revo-calc.1.gz", "zh_CN/man1/revo.1.gz", "zh_CN/man1/revo-calc.1.gz"})
            QVERIFY2(QFile::exists(m_root + QStringLiteral("/usr/share/man/") + QLatin1String(manual)), manual);
    }

    // The browser engine's plugin lies where the installed program looks for
    // it, and the program offers every symbol of ours the plugin takes from it.
    void browserEngineInstalled()
    {
        const QString plugin = m_root + QStringLiteral("/usr/lib/revo/plugins/revo-webengine.so");
        QVERIFY(QFile::exists(plugin));
        int status = -1;
        // Each line of nm's undefined-only output ends in the symbol's name after spaces. The
        // plugin's path must exist, or nm fails and the status check below catches it.
        const QStringList taken =
            run(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--undefined-only"), plugin}, &status)
                .split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(status, 0);
        const QString offered =
            run(QStringLiteral("nm"),
                {QStringLiteral("-D"), QStringLiteral("--defined-only"), m_root + QStringLiteral("/usr/bin/revo")});
        int ours = 0;
        for (const QString &line : taken) {
            // The last space-separated field is the symbol name, whatever address or type columns
            // come before it.
            const QString symbol = line.section(u' ', -1);
            // "4revo" is the length-prefixed namespace name inside mangled C++ symbols, so this
            // keeps only symbols from namespace revo.
            if (!symbol.contains(QLatin1String("4revo")))
                continue;
            ++ours;
            // In the defined-only listing each name sits between a space and a newline. Searching
            // for " name\n" therefore matches the whole name, not a longer symbol that merely
            // starts with it.
            QVERIFY2(offered.contains(u' ' + symbol + u'\n'), qPrintable(symbol));
        }
        // At least one of our symbols must be taken, or the check above proved nothing.
        QVERIFY(ours > 0);
    }

    // Both print and end without a display, as in a terminal on another machine.
    void versionAndHelpWithoutDisplay()
    {
        const QString revo = m_root + QStringLiteral("/usr/bin/revo");
        const QProcessEnvironment env = userEnvironment(m_work.filePath(QStringLiteral("home-terminal")));
        int status = -1;
        // The output must be exactly "revo ", the package version and one newline.
        QCOMPARE(run(revo, {QStringLiteral("--version")}, &status, env), QStringLiteral("revo %1\n").arg(m_version));
        QCOMPARE(status, 0);
        const QString help = run(revo, {QStringLiteral("--help")}, &status, env);
        QCOMPARE(status, 0);
        // Only the first line of the help is compared.
        QCOMPARE(help.section('\n', 0, 0), QStringLiteral("用法：revo [--folder 目录]"));
        // Neither started the program: no data folder was made.
        QVERIFY(!QDir(m_work.filePath(QStringLiteral("home-terminal/.local/share/revo"))).exists());
    }

    // The program starts from the unpacked root in a real X window and seeds
    // a fresh per-user folder from the package's own shipped files.
    void startsWithItsOwnDataFiles()
    {
        const QString home = m_work.filePath(QStringLiteral("home"));
        QVERIFY(QDir().mkpath(home));
        // Starts revo in the background, then waits up to 60 seconds for a visible window whose
        // whole title is "revO" plus the version, echoing "shown" only if one appears. It then
        // polls up to 100 times at 0.2 s, about 20 s, for the five files the program makes.
        // Finally it kills the program and ends with true, so the script's exit status never
        // decides the result.
        const QString script =
            QStringLiteral("'%1/usr/bin/revo' & pid=$!; "
                           "timeout 60 xdotool search --sync --onlyvisible --name '^revO%2$' >/dev/null && echo shown; "
                           // The files made at start may land just after the window shows.
                           "d=$HOME/.local/share/revo/revo; for i in $(seq 100); do "
                           "[ -f $d/Pupilm.txt ] && [ -f $d/Pupilw.txt ] && [ -f $d/speed.txt ] && "
                           "[ -f $d/music.txt ] && [ -f $d/manwoman.txt ] && break; sleep 0.2; done; "
                           "kill $pid; wait $pid 2>/dev/null; true")
                .arg(m_root, QString(m_version).replace('.', QStringLiteral("\\.")));
        // -a picks a free display number and -s hands the screen size to the X server. The 120 s
        // limit covers the 60 s window wait plus the file polling.
        const QString said = run(QStringLiteral("xvfb-run"),
                                 {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                                  QStringLiteral("sh"), QStringLiteral("-c"), script},
                                 nullptr, userEnvironment(home), 120000);
        // xdotool's own output goes to /dev/null, so standard output holds only the echo.
        QCOMPARE(said.trimmed(), QStringLiteral("shown"));

        const QDir user(home + QStringLiteral("/.local/share/revo/revo"));
        // These files ship in /usr/share/revo and must reach the user folder byte for byte.
        for (const char *shipped : {"FRNDSHIP.MID", "Calendar.bin"}) {
            const QByteArray bytes = fileBytes(user.filePath(QString::fromLatin1(shipped)));
            // A non-empty read is required so that two failed or empty reads cannot pass as equal.
            QVERIFY2(!bytes.isEmpty(), shipped);
            QVERIFY2(bytes == fileBytes(m_root + QStringLiteral("/usr/share/revo/") + QString::fromLatin1(shipped)),
                     shipped);
        }
        // These files are not shipped; the program makes them at start.
        for (const char *created : {"Pupilm.txt", "Pupilw.txt", "speed.txt", "music.txt", "manwoman.txt"})
            QVERIFY2(QFile::exists(user.filePath(QString::fromLatin1(created))), created);
        // Nothing lands beside the installed programs.
        const QStringList bin = QDir(m_root + QStringLiteral("/usr/bin")).entryList(QDir::Files | QDir::Hidden);
        // Every file in usr/bin, hidden ones included, must be one of the package's programs, so a
        // file the program wrote next to itself fails here.
        for (const QString &name : bin)
            QVERIFY2(name.startsWith(QLatin1String("revo")), qPrintable(name));
    }
};

// A core application is enough: every program under test runs as a child process with its own
// display.
QTEST_GUILESS_MAIN(TestPackage)
#include "test_package.moc"
