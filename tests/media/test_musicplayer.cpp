// SPDX-License-Identifier: GPL-3.0-or-later
#include "media/musicplayer.h"
#include "model/clock.h"
#include "support/recordingmediacommands.h"

#include <QTest>

using namespace revo;

namespace {

// Runs one operation written as "verb [argument]" on the player.
void run(MusicPlayer &player, const QString &operation)
{
    // The verb is the text before the first blank. With no blank the whole operation is the verb
    // and the argument comes back empty, which suits "play", "pause", "stop" and "close".
    const QString verb = operation.section(QLatin1Char(' '), 0, 0);
    // The argument is everything after the first blank, kept whole. That way a path with spaces
    // such as "/home/u/My Music/tune.mid" reaches open intact.
    const QString argument = operation.section(QLatin1Char(' '), 1);
    // Verbs are matched exactly and with case. "wait" turns on only for the argument "on". "seek"
    // and "position" parse with toFloat, which gives 0 for text that is not a number.
    if (verb == QLatin1String("open"))
        player.open(argument);
    else if (verb == QLatin1String("filename"))
        player.setFileName(argument);
    else if (verb == QLatin1String("play"))
        player.play();
    else if (verb == QLatin1String("wait"))
        player.setWaits(argument == QLatin1String("on"));
    else if (verb == QLatin1String("pause"))
        player.pause();
    else if (verb == QLatin1String("stop"))
        player.stop();
    else if (verb == QLatin1String("seek"))
        player.seek(argument.toFloat());
    else if (verb == QLatin1String("position"))
        player.setPosition(argument.toFloat());
    else if (verb == QLatin1String("close"))
        player.close();
    else
        QFAIL(qPrintable(QStringLiteral("unknown operation ") + operation));
}

} // namespace

// Each test builds a MusicPlayer on a FixedClock and a RecordingMediaCommands. It then checks the
// exact command strings the player sends and what it makes of the replies recorded for them, so no
// real device is needed.
class TestMusicPlayer : public QObject
{
    Q_OBJECT

private slots:
    // A row gives the clock's minute, the operations for run, and every command expected, in
    // order. The alias is the file extension followed by the minute, so ".mid" at minute 7 gives
    // "mid7".
    void commandStrings_data()
    {
        QTest::addColumn<int>("minute");
        QTest::addColumn<QStringList>("operations");
        QTest::addColumn<QStringList>("expected");

        // The device type follows the extension: these rows expect mid as Sequencer, wav as
        // Waveaudio and avi as AviVideo. Each Open ends in " wait".
        QTest::newRow("open midi") << 7 << QStringList{"open /opt/revo/FRNDSHIP.MID"}
                                   << QStringList{"Open /opt/revo/FRNDSHIP.MID ALIAS MID7 TYPE Sequencer wait"};
        // The alias copies the extension's case ("WaV7"), yet the type is still Waveaudio. So the
        // type is chosen without regard to case.
        QTest::newRow("alias keeps the case as written")
            << 7 << QStringList{"open /m/song.WaV"} << QStringList{"Open /m/song.WaV ALIAS WaV7 TYPE Waveaudio wait"};
        QTest::newRow("video, minute 0") << 0 << QStringList{"open /m/clip.avi"}
                                         << QStringList{"Open /m/clip.avi ALIAS avi0 TYPE AviVideo wait"};
        QTest::newRow("minute 59") << 59 << QStringList{"open /m/a.mid"}
                                   << QStringList{"Open /m/a.mid ALIAS mid59 TYPE Sequencer wait"};
        // A path with a blank is wrapped in double quotes in the Open command only. The alias
        // never contains the path.
        QTest::newRow("path with a space is quoted")
            << 7 << QStringList{"open /home/u/My Music/tune.mid"}
            << QStringList{"Open \"/home/u/My Music/tune.mid\" ALIAS mid7 TYPE Sequencer wait"};
        // setFileName sends the same Open as open does.
        QTest::newRow("Filename write opens")
            << 7 << QStringList{"filename /m/a.mid"} << QStringList{"Open /m/a.mid ALIAS mid7 TYPE Sequencer wait"};
        // position and seek both send "Seek ... to". The number is printed without a needless
        // fraction: 1500 stays "1500" while 2.5 keeps ".5".
        QTest::newRow("every operation on an open device")
            << 7 << QStringList{"open /m/a.mid", "play", "pause", "stop", "seek 1500", "position 2.5", "close"}
            << QStringList{"Open /m/a.mid ALIAS mid7 TYPE Sequencer wait",
                           "Play mid7",
                           "Pause mid7",
                           "Stop mid7",
                           "Seek mid7 to 1500",
                           "Seek mid7 to 2.5",
                           "Close mid7"};
        // The wait flag adds " wait" to Play only while it is on. Open carries " wait" whatever
        // the flag says.
        QTest::newRow("play and wait") << 7 << QStringList{"open /m/a.wav", "wait on", "play", "wait off", "play"}
                                       << QStringList{"Open /m/a.wav ALIAS wav7 TYPE Waveaudio wait", "Play wav7 wait",
                                                      "Play wav7"};
        // A second open first closes the alias that is already open, then opens the new file under
        // its own alias.
        QTest::newRow("opening again closes the old device first")
            << 7 << QStringList{"open /m/a.mid", "open /m/b.wav", "play"}
            << QStringList{"Open /m/a.mid ALIAS mid7 TYPE Sequencer wait", "Close mid7",
                           "Open /m/b.wav ALIAS wav7 TYPE Waveaudio wait", "Play wav7"};
        // An unsupported extension still closes the old device but opens nothing. The later play,
        // stop and close are then dropped.
        QTest::newRow("unsupported extension closes and opens nothing")
            << 7 << QStringList{"open /m/a.mid", "open /m/b.mp3", "play", "stop", "close"}
            << QStringList{"Open /m/a.mid ALIAS mid7 TYPE Sequencer wait", "Close mid7"};
        // A name with no extension sends no command at all, not even a Close.
        QTest::newRow("short name without extension") << 7 << QStringList{"open ab"} << QStringList{};
        QTest::newRow("closed player sends nothing")
            << 7 << QStringList{"play", "pause", "stop", "seek 10", "position 10", "close"} << QStringList{};
        // Once closed, the player drops commands again, and a second close sends no second
        // "Close".
        QTest::newRow("closed after close")
            << 7 << QStringList{"open /m/a.mid", "close", "play", "close"}
            << QStringList{"Open /m/a.mid ALIAS mid7 TYPE Sequencer wait", "Close mid7"};
    }
    void commandStrings()
    {
        QFETCH(int, minute);
        QFETCH(QStringList, operations);
        QFETCH(QStringList, expected);
        // Only the minute varies between rows; the seconds (30) never show up in the expected
        // strings.
        FixedClock clock(QDateTime(QDate(2006, 3, 25), QTime(10, minute, 30)));
        RecordingMediaCommands commands;
        MusicPlayer player(clock, commands);
        for (const QString &operation : operations)
            run(player, operation);
        // The whole list is compared, so an extra, missing or reordered command fails the row.
        QCOMPARE(commands.sent, expected);
    }

    // One reply is recorded for length, position and mode alike. "number" is what length and
    // position should parse from it (0 when it has no leading number), and "text" is what status
    // should return.
    void statusReplies_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<float>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("number") << "40125" << 40125.0f << "40125";
        QTest::newRow("fraction and unit") << " 12.5ms" << 12.5f << " 12.5ms";
        QTest::newRow("not a number") << "playing" << 0.0f << "playing";
        QTest::newRow("empty after a failed command") << "" << 0.0f << "";
        // The seven-character QString holds a NUL after "300". Status stops at the NUL, and the
        // number parsed is 300.
        QTest::newRow("text ends at the first NUL") << QString::fromUtf8("300\0"
                                                                         "999",
                                                                         7)
                                                    << 300.0f << "300";
        // A 300-character reply comes back from status cut to 254 characters, and it parses as 0
        // because it holds no digits.
        QTest::newRow("reply longer than the buffer")
            << QString(300, QLatin1Char('x')) << 0.0f << QString(254, QLatin1Char('x'));
    }
    void statusReplies()
    {
        QFETCH(QString, reply);
        FixedClock clock(QDateTime(QDate(2006, 3, 25), QTime(10, 7)));
        RecordingMediaCommands commands;
        // Replies are keyed by the full command text, so the keys must use "mid7", the alias open
        // derives from minute 7 and ".mid".
        for (const char *item : {"length", "position", "mode"})
            commands.replies.insert(QStringLiteral("Status mid7 ") + QLatin1String(item), reply);
        MusicPlayer player(clock, commands);
        player.open(QStringLiteral("/m/a.mid"));
        QTEST(player.length(), "number");
        QTEST(player.position(), "number");
        QTEST(player.status(), "text");
        // mid(1) skips the Open. Each getter then sends exactly one Status query, in the order the
        // getters were called.
        QCOMPARE(commands.sent.mid(1), (QStringList{"Status mid7 length", "Status mid7 position", "Status mid7 mode"}));
    }

    // An mp3 opens no device, so every getter answers 0 or a null string without sending a query.
    void closedPlayerAnswersEmpty()
    {
        FixedClock clock(QDateTime(QDate(2006, 3, 25), QTime(10, 7)));
        RecordingMediaCommands commands;
        MusicPlayer player(clock, commands);
        player.open(QStringLiteral("/m/a.mp3"));
        QCOMPARE(player.length(), 0.0f);
        QCOMPARE(player.position(), 0.0f);
        QCOMPARE(player.status(), QString());
        QCOMPARE(player.fileName(), QString());
        QVERIFY(commands.sent.isEmpty());
    }

    void filenameFollowsTheOpenFile()
    {
        FixedClock clock(QDateTime(QDate(2006, 3, 25), QTime(10, 7)));
        RecordingMediaCommands commands;
        MusicPlayer player(clock, commands);
        // waits starts false. fileName returns the name as set, blank included, and close clears
        // it to a null string.
        QVERIFY(!player.waits());
        player.setFileName(QStringLiteral("/m/a b.mid"));
        QCOMPARE(player.fileName(), QStringLiteral("/m/a b.mid"));
        player.close();
        QCOMPARE(player.fileName(), QString());
    }

    // The rows expect the number at the start of the text after blanks: a sign, a fraction without
    // a leading digit and an exponent are all read, trailing letters are ignored, and text with no
    // number gives 0.
    void leadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << "42" << 42.0;
        QTest::newRow("leading blanks") << "  42" << 42.0;
        QTest::newRow("sign and fraction") << "-1.5x" << -1.5;
        QTest::newRow("fraction only") << ".25" << 0.25;
        QTest::newRow("exponent") << "1e3" << 1000.0;
        QTest::newRow("word") << "stopped" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    void leadingNumber()
    {
        QFETCH(QString, text);
        QTEST(revo::leadingNumber(text), "value");
    }
};

QTEST_GUILESS_MAIN(TestMusicPlayer)
#include "test_musicplayer.moc"
