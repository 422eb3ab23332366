// SPDX-License-Identifier: GPL-3.0-or-later
// revo-calc today --notify against a real notification daemon (dunst) on a private session
// bus: the summary it shows is read back from the daemon's history.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A session bus of our own that starts no service by itself.
const char BusConfig[] = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                         " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                         "<busconfig>\n"
                         "  <type>session</type>\n"
                         "  <listen>unix:tmpdir=/tmp</listen>\n"
                         "  <auth>EXTERNAL</auth>\n"
                         "  <policy context=\"default\">\n"
                         "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                         "    <allow eavesdrop=\"true\"/>\n"
                         "    <allow own=\"*\"/>\n"
                         "  </policy>\n"
                         "</busconfig>\n";

// The outcome of one script run on the private bus; code stays -1 when the bus config could not be
// written or the run did not end normally within the time limit, so a test that expects 0 or 1
// then fails.
struct Session
{
    int code = -1;
    QByteArray out;
    QString err;
};

// Runs a shell script on a private session bus; $CALC is revo-calc.
Session onPrivateBus(const QTemporaryDir &dir, const QString &script)
{
    // The config goes into the test's temporary folder so that dbus-run-session can read it
    // through --config-file; if it cannot be written, an empty Session with code -1 is returned
    // and no process is started.
    const QString config = dir.filePath(QStringLiteral("bus.conf"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly) || f.write(BusConfig) < 0)
        return {};
    f.close();
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The script reaches the calculator through $CALC, built from REVO_BIN_DIR, and puts its own
    // files (dunstrc, the daemon's log) under $WORK, the temporary folder.
    env.insert(QStringLiteral("CALC"), qEnvironmentVariable("REVO_BIN_DIR") + QStringLiteral("/revo-calc"));
    env.insert(QStringLiteral("WORK"), dir.path());
    p.setProcessEnvironment(env);
    // dbus-run-session starts a bus with this config, runs bash -c with the script as a client of
    // that bus, and ends the bus when the script ends, so no notification reaches the user's own
    // desktop.
    p.start(QStringLiteral("dbus-run-session"),
            {QStringLiteral("--config-file=") + config, QStringLiteral("--"), QStringLiteral("bash"),
             QStringLiteral("-c"), script});
    Session s;
    // On a timeout or crash, output is not read and code stays -1.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return s;
    s.code = p.exitCode();
    s.out = p.readAllStandardOutput();
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// dunstctl history gives each notification field as an object whose "data" member holds the value;
// a missing field yields an empty string, which makes the comparisons fail.
QString field(const QJsonObject &notification, const char *name)
{
    return notification[QLatin1String(name)].toObject()[QLatin1String("data")].toString();
}

} // namespace

class TestCalcNotify : public QObject
{
    Q_OBJECT

private slots:
    void shownByTheDaemon()
    {
        // The folder must outlive the whole bus session, because the script writes dunstrc and
        // dunst.log into it.
        QTemporaryDir dir;
        // The daemon is up once dunstctl reaches it; the notification is in the history once closed.
        const Session s = onPrivateBus(
            dir,
            QStringLiteral(
                "touch \"$WORK/dunstrc\"\n"
                "dunst -config \"$WORK/dunstrc\" 2>\"$WORK/dunst.log\" & daemon=$!\n"
                "for i in $(seq 100); do dunstctl is-paused >/dev/null 2>&1 && break; sleep 0.1; done\n"
                "\"$CALC\" today --birth 1979-04-26 --name 小明 --date 2006-01-01 --notify\n"
                "code=$?\n"
                "for i in $(seq 50); do [ \"$(dunstctl count displayed)\" -gt 0 ] && break; sleep 0.1; done\n"
                "dunstctl close-all\n"
                "for i in $(seq 50); do [ \"$(dunstctl count history)\" -gt 0 ] && break; sleep 0.1; done\n"
                "echo \"exit $code\"\n"
                "dunstctl history\n"
                "kill $daemon"));
        // The script's status is that of its last command, kill, so 0 also shows the daemon was
        // still running at the end.
        QVERIFY2(s.code == 0, qPrintable(s.err));
        // The first line of stdout is the script's "exit N" for revo-calc; everything after it is
        // the history JSON.
        const qsizetype split = s.out.indexOf('\n');
        QCOMPARE(s.out.left(split), QByteArray("exit 0"));
        // The history object's "data" array holds a list of notifications as its first element,
        // and it is that list that is read.
        const QJsonArray shown =
            QJsonDocument::fromJson(s.out.mid(split + 1)).object()["data"].toArray().at(0).toArray();
        // Exactly one notification: the close-all moved it into the history, and nothing else was
        // sent on this bus.
        QCOMPARE(shown.size(), 1);
        const QJsonObject n = shown.at(0).toObject();
        QCOMPARE(field(n, "appname"), QStringLiteral("律动通"));
        QCOMPARE(field(n, "summary"), QStringLiteral("小明，2006年1月1日 星期日"));
        QCOMPARE(field(n, "body"),
                 QStringLiteral("智力 77 高潮\n情绪 71 高潮\n体力 7 低潮\n平均 52\n"
                                "7天内的临界日：1月5日 智力；1月6日 体力"));
    }

    // Nobody answers on the bus: a message and exit 1, nothing on stdout.
    void noDaemon()
    {
        // This script starts no daemon, and the bus config starts no service on its own, so the
        // notify call gets no answer.
        QTemporaryDir dir;
        const Session s =
            onPrivateBus(dir, QStringLiteral("\"$CALC\" today --birth 1979-04-26 --date 2006-01-01 --notify"));
        // Exit 1 marks a failure at run time; the input itself was accepted.
        QCOMPARE(s.code, 1);
        QVERIFY(s.out.isEmpty());
        QVERIFY2(s.err.contains(QStringLiteral("无法发出桌面通知：没有通知服务回答")), qPrintable(s.err));
    }
};

// No widgets are needed here: the work is done in child processes.
QTEST_GUILESS_MAIN(TestCalcNotify)
#include "test_calcnotify.moc"
