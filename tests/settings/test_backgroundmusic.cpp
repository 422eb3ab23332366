// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/context.h"
#include "app/settings.h"
#include "media/musicplayer.h"
#include "settings/backgroundmusic.h"
#include "support/midifiles.h"
#include "support/scripteddesktop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace revo;

class TestBackgroundMusic : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        QTemporaryDir dir;
        FixedClock clock{QDateTime(QDate(2006, 1, 2), QTime(10, 7))};
        ScriptedDesktop desktop;
        ProgramContext context{dir.path(), clock, desktop};
        explicit Fixture(int musicMs, bool playing)
        {
            writeShortMidi(dir.filePath(DefaultMusicName), musicMs);
            context.readSettings();
            context.music.playing = playing;
        }
    };

private slots:
    void startsOnlyWhenSwitchedOn_data()
    {
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("status");
        QTest::newRow("on") << true << "playing";
        QTest::newRow("off") << false << "";
    }
    void startsOnlyWhenSwitchedOn()
    {
        QFETCH(bool, playing);
        QFETCH(QString, status);
        Fixture fx(5000, playing);
        BackgroundMusic music(fx.context);
        QCOMPARE(fx.context.player, &music.player());
        music.startUp();
        QCOMPARE(music.player().status(), status);
        music.shutDown();
        QCOMPARE(music.player().status(), QString());
    }

    // A stored path from another system falls back to the file of that name here.
    void playsStoredWindowsPath()
    {
        Fixture fx(5000, true);
        fx.context.music.file = QStringLiteral("C:\\Program Files\\revO\\") + DefaultMusicName;
        BackgroundMusic music(fx.context);
        music.startUp();
        QCOMPARE(music.player().status(), QStringLiteral("playing"));
    }

    // A short piece ends, is seen stopped, and starts again from the beginning.
    void restartsAfterTheEnd()
    {
        Fixture fx(300, true);
        BackgroundMusic music(fx.context);
        music.startUp();
        QTRY_COMPARE_WITH_TIMEOUT(music.player().status(), QStringLiteral("stopped"), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(music.player().status(), QStringLiteral("playing"),
                                  BackgroundMusic::LoopIntervalMs * 3);
    }

    void noRestartOnceSwitchedOff()
    {
        Fixture fx(300, true);
        BackgroundMusic music(fx.context);
        music.startUp();
        fx.context.music.playing = false;
        QTRY_COMPARE_WITH_TIMEOUT(music.player().status(), QStringLiteral("stopped"), 5000);
        // Two rounds of the loop must not restart it: watching for them shows it.
        QTest::qWait(BackgroundMusic::LoopIntervalMs * 2);
        QCOMPARE(music.player().status(), QStringLiteral("stopped"));
    }

    void leavesContextWithoutPlayer()
    {
        Fixture fx(5000, true);
        {
            BackgroundMusic music(fx.context);
            music.startUp();
        }
        QCOMPARE(fx.context.player, nullptr);
    }
};

QTEST_MAIN(TestBackgroundMusic)
#include "test_backgroundmusic.moc"
