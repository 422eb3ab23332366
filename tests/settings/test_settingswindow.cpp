// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/context.h"
#include "app/settings.h"
#include "chart/chartsurface.h"
#include "media/musicplayer.h"
#include "platform/spinner.h"
#include "settings/backgroundmusic.h"
#include "settings/settingswindow.h"
#include "support/midifiles.h"
#include "support/named.h"
#include "support/scripteddesktop.h"
#include "support/testfiles.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace revo;

namespace {
// A program folder with its settings, the real player, and a chart surface.
struct Fixture
{
    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2006, 1, 2), QTime(10, 7))};
    ScriptedDesktop desktop;
    ProgramContext context{dir.path(), clock, desktop};
    std::unique_ptr<BackgroundMusic> music;
    ChartSurface surface{context};

    explicit Fixture(const QByteArray &speedLine = "1,3,255\r\n", bool playing = true)
    {
        QFile f(dir.filePath(SpeedFile));
        f.open(QIODevice::WriteOnly);
        f.write(speedLine);
        f.close();
        writeShortMidi(dir.filePath(DefaultMusicName), 3000);
        context.readSettings();
        context.music.playing = playing;
        music = std::make_unique<BackgroundMusic>(context);
        surface.setGeometry(100, 50, 800, 600);
    }
    SettingsWindow *open()
    {
        window = std::make_unique<SettingsWindow>(context, &surface);
        window->show();
        return window.get();
    }
    std::unique_ptr<SettingsWindow> window;
};
} // namespace

class TestSettingsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false); }

    void showsStoredValues_data()
    {
        QTest::addColumn<QByteArray>("speedLine");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<QString>("speedText");
        QTest::addColumn<QString>("thicknessText");
        QTest::addColumn<bool>("black");
        QTest::addColumn<QString>("musicCaption");
        QTest::addColumn<bool>("erases"); // the surface starts black
        QTest::newRow("defaults") << QByteArray("1,3,255") << true << "1"
                                  << "3" << true << "&S停止" << false;
        QTest::newRow("white, music off") << QByteArray("10,100,0") << false << "10"
                                          << "100" << false << "&P播放" << true;
        QTest::newRow("any other grey is white") << QByteArray("4,7,128") << true << "4"
                                                 << "7" << false << "&S停止" << true;
        QTest::newRow("out of range brought in") << QByteArray("0,500,255") << true << "1"
                                                 << "100" << true << "&S停止" << false;
    }
    void showsStoredValues()
    {
        QFETCH(QByteArray, speedLine);
        QFETCH(bool, playing);
        QFETCH(QString, speedText);
        QFETCH(QString, thicknessText);
        QFETCH(bool, black);
        QFETCH(QString, musicCaption);
        QFETCH(bool, erases);
        Fixture fx(speedLine + "\r\n", playing);
        fx.context.clearRedrawPending();
        SettingsWindow *w = fx.open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("设置"));
        QCOMPARE(named<QLineEdit>(w, "Text2")->text(), speedText);
        QCOMPARE(named<QLineEdit>(w, "Text1")->text(), thicknessText);
        QCOMPARE(named<Spinner>(w, "VScroll2")->spinValue(), speedText.toInt());
        QCOMPARE(named<Spinner>(w, "VScroll1")->spinValue(), thicknessText.toInt());
        QCOMPARE(fx.context.speed.speed, speedText.toInt());
        QCOMPARE(fx.context.speed.thickness, thicknessText.toInt());
        QCOMPARE(named<QRadioButton>(w, "Option1")->isChecked(), black);
        QCOMPARE(named<QRadioButton>(w, "Option2")->isChecked(), !black);
        // The shown option's scheme is in force; applying it anew (and so erasing
        // the curves) happens only when it was not.
        const ColourScheme shown = black ? ColourScheme::Black : ColourScheme::White;
        QCOMPARE(fx.surface.scene().scheme.kind, shown);
        QCOMPARE(fx.context.redrawPending(), erases);
        QCOMPARE(fx.context.speed.scheme, shown);
        QCOMPARE(named<QPushButton>(w, "Command4")->text(), musicCaption);
        QVERIFY(named<QLineEdit>(w, "Text1")->isReadOnly() && named<QLineEdit>(w, "Text2")->isReadOnly());
        for (const char *name :
             {"Frame1", "Frame2", "Frame3", "Command1", "Command3", "Label1_0", "Label1_11", "Label2"})
            QVERIFY2(w->findChild<QWidget *>(QLatin1String(name)), name);
    }

    // Spinners stop at their ends; the values change in memory, no file is written.
    void spinnersStopAtTheirEnds()
    {
        Fixture fx("9,99,255\r\n");
        SettingsWindow *w = fx.open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto clickArrow = [](Spinner *s, bool top, int times) {
            for (int i = 0; i < times; ++i)
                QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() / 2, top ? 3 : s->height() - 3));
        };
        clickArrow(named<Spinner>(w, "VScroll2"), true, 3);
        clickArrow(named<Spinner>(w, "VScroll1"), true, 3);
        QCOMPARE(named<QLineEdit>(w, "Text2")->text(), QStringLiteral("10"));
        QCOMPARE(named<QLineEdit>(w, "Text1")->text(), QStringLiteral("100"));
        QCOMPARE(fx.context.speed.speed, 10);
        QCOMPARE(fx.context.speed.thickness, 100);
        named<Spinner>(w, "VScroll2")->setSpinValue(2);
        named<Spinner>(w, "VScroll1")->setSpinValue(2);
        clickArrow(named<Spinner>(w, "VScroll2"), false, 3);
        clickArrow(named<Spinner>(w, "VScroll1"), false, 3);
        QCOMPARE(named<QLineEdit>(w, "Text2")->text(), QStringLiteral("1"));
        QCOMPARE(named<QLineEdit>(w, "Text1")->text(), QStringLiteral("1"));
        QCOMPARE(fx.context.speed.speed, 1);
        QCOMPARE(fx.context.speed.thickness, 1);
        QCOMPARE(fileBytes(fx.dir.filePath(SpeedFile)), QByteArray("9,99,255\r\n"));
    }

    void optionsApplySchemeAtOnce()
    {
        Fixture fx;
        SettingsWindow *w = fx.open();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTest::mouseClick(named<QRadioButton>(w, "Option2"), Qt::LeftButton);
        QCOMPARE(fx.context.speed.scheme, ColourScheme::White);
        QCOMPARE(fx.surface.scene().scheme.background, QColor(Qt::white));
        QTest::mouseClick(named<QRadioButton>(w, "Option1"), Qt::LeftButton);
        QCOMPARE(fx.context.speed.scheme, ColourScheme::Black);
        QCOMPARE(fx.surface.scene().scheme.background, QColor(Qt::black));
    }

    void toggleSwitchesMusic()
    {
        Fixture fx;
        fx.music->startUp();
        SettingsWindow *w = fx.open();
        QCOMPARE(fx.context.player->status(), QStringLiteral("playing"));
        QTest::mouseClick(named<QPushButton>(w, "Command4"), Qt::LeftButton);
        QCOMPARE(named<QPushButton>(w, "Command4")->text(), QStringLiteral("&P播放"));
        QVERIFY(!fx.context.music.playing);
        QCOMPARE(fx.context.player->status(), QString()); // closed
        QTest::mouseClick(named<QPushButton>(w, "Command4"), Qt::LeftButton);
        QCOMPARE(named<QPushButton>(w, "Command4")->text(), QStringLiteral("&S停止"));
        QVERIFY(fx.context.music.playing);
        QCOMPARE(fx.context.player->status(), QStringLiteral("playing"));
        // Switching does not write music.txt; only a new file or quitting does.
        QVERIFY(!fileBytes(fx.dir.filePath(MusicFile)).contains("\"0\""));
    }

    void chosenFileIsWrittenAndPlayed_data()
    {
        QTest::addColumn<bool>("playingBefore");
        QTest::newRow("music on") << true;
        QTest::newRow("music switched off before") << false;
    }
    void chosenFileIsWrittenAndPlayed()
    {
        QFETCH(bool, playingBefore);
        Fixture fx("1,3,255\r\n", playingBefore);
        const QString chosen = fx.dir.filePath(QStringLiteral("我的 歌.mid"));
        QVERIFY(writeShortMidi(chosen, 2000));
        SettingsWindow *w = fx.open();
        fx.desktop.fileAnswers << chosen + QStringLiteral("  ");
        fx.context.clearRedrawPending();
        QTest::mouseClick(named<QPushButton>(w, "Command3"), Qt::LeftButton);

        const auto opens = fx.desktop.callsOf(QStringLiteral("open"));
        QCOMPARE(opens.size(), 1);
        QCOMPARE(opens[0].title, QStringLiteral("选择MID文件"));
        QCOMPARE(opens[0].text, QStringLiteral("MID Files (*.mid);;AVI Files (*.avi);;WAV Files (*.wav)"));
        QCOMPARE(fx.desktop.lastStartFolder, fx.dir.path());
        QVERIFY(fx.context.redrawPending());
        QCOMPARE(fileBytes(fx.dir.filePath(MusicFile)), *encodeGbk(QStringLiteral("\"%1\",\"1\"\r\n").arg(chosen)));
        QCOMPARE(fx.context.music.file, chosen);
        QVERIFY(fx.context.music.playing);
        QCOMPARE(named<QPushButton>(w, "Command4")->text(), QStringLiteral("&S停止"));
        QCOMPARE(fx.context.player->status(), QStringLiteral("playing"));
    }

    void cancelledOrUnwritableChoice()
    {
        Fixture fx;
        const QByteArray before = fileBytes(fx.dir.filePath(MusicFile));
        SettingsWindow *w = fx.open();
        fx.context.clearRedrawPending();
        QTest::mouseClick(named<QPushButton>(w, "Command3"), Qt::LeftButton); // cancelled: only the pending redraw
        QVERIFY(fx.context.redrawPending());
        QCOMPARE(fileBytes(fx.dir.filePath(MusicFile)), before);
        QVERIFY(fx.desktop.callsOf(QStringLiteral("message")).isEmpty());
    }

    // A path music.txt cannot hold is refused when chosen: the old file stays
    // whole, the music plays on and the user is told.
    void unstorableChoiceIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("outside GBK") << QStringLiteral("\U0001F3B5.mid");
        QTest::newRow("double quote") << QStringLiteral("\"best\".mid");
    }
    void unstorableChoiceIsRefused()
    {
        QFETCH(QString, name);
        Fixture fx;
        fx.music->startUp();
        const QByteArray before = fileBytes(fx.dir.filePath(MusicFile));
        const QString playing = fx.context.music.file;
        SettingsWindow *w = fx.open();
        const QString chosen = fx.dir.filePath(name);
        QVERIFY(writeShortMidi(chosen, 2000));
        fx.desktop.fileAnswers << chosen;
        QTest::mouseClick(named<QPushButton>(w, "Command3"), Qt::LeftButton);
        QCOMPARE(fileBytes(fx.dir.filePath(MusicFile)), before);
        QCOMPARE(fx.context.music.file, playing);
        QCOMPARE(fx.context.player->status(), QStringLiteral("playing"));
        const auto messages = fx.desktop.callsOf(QStringLiteral("message"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, QStringLiteral("输入错误"));
        QCOMPARE(messages[0].text,
                 QStringLiteral("音乐文件的路径 %1 含有不能保存的字符（如双引号），请换一个文件").arg(chosen));
    }

    void returnCloses()
    {
        Fixture fx;
        SettingsWindow *w = fx.open();
        QTest::mouseClick(named<QPushButton>(w, "Command1"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "test_settingswindow.moc"
