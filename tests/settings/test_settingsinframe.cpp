// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window as the chart window's button opens it inside the running frame.
#include "app/settings.h"
#include "media/musicplayer.h"
#include "settings/settingswindow.h"
#include "shell/toolwindows.h"
#include "support/midifiles.h"
#include "support/named.h"
#include "support/runningprogram.h"
#include "support/testfiles.h"

#include <QFile>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace revo;

namespace {
// The program started in a folder with a five-second tune.
RunningProgram::Setup withTune()
{
    return {.before = [](const QDir &folder) { writeShortMidi(folder.filePath(DefaultMusicName), 5000); }};
}
} // namespace

class TestSettingsInFrame : public QObject
{
    Q_OBJECT

private slots:
    // Music from start-up to quit, the scheme applied to the running chart, and
    // the changes stored by "&Q退出".
    void changedInTheRunningFrameAndStoredAtQuit()
    {
        RunningProgram p(withTune());
        ProgramContext &context = p.context;
        MainFrame &frame = *p.frame;
        QVERIFY(context.player);
        QCOMPARE(context.player->status(), QStringLiteral("playing"));

        named<QPushButton>(frame.panel(), "Command11")->click();
        auto *w = qobject_cast<SettingsWindow *>(frame.toolWindows().window(ToolWindow::settings));
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(context.openToolWindowCount(), 1);
        const ChartSurface *curve = frame.surface();
        const QPoint curveCentre = curve->mapToGlobal(curve->rect().center());
        const QWidget *sub = frame.toolWindows().subWindow(ToolWindow::settings);
        QVERIFY((sub->mapToGlobal(sub->rect().center()) - curveCentre).manhattanLength() <= 2);

        QTest::mouseClick(named<QRadioButton>(w, "Option2"), Qt::LeftButton);
        QCOMPARE(curve->scene().scheme.background, QColor(Qt::white));
        QCOMPARE(named<QLabel>(frame.panel(), "LabelPingJun")->palette().color(QPalette::WindowText),
                 QColor(Qt::black));
        QTest::mouseClick(named<QPushButton>(w, "Command4"), Qt::LeftButton);
        QCOMPARE(context.player->status(), QString());
        named<Spinner>(w, "VScroll2")->setSpinValue(4);

        context.clearRedrawPending();
        QPointer<SettingsWindow> guard(w);
        named<QPushButton>(w, "Command1")->click();
        QVERIFY(context.redrawPending());
        QCOMPARE(context.openToolWindowCount(), 0);
        QTRY_VERIFY(guard.isNull());
        QVERIFY(!context.openFlag(ToolWindow::settings));

        named<QPushButton>(frame.panel(), "Command2")->click();
        QCOMPARE(fileBytes(p.file(SpeedFile)), QByteArray("4,3,0\r\n"));
        QVERIFY(fileBytes(p.file(MusicFile)).endsWith(",\"0\"\r\n"));
    }

    // Closing the frame by its close box stops the music and writes nothing.
    void closeBoxStopsTheMusic()
    {
        RunningProgram p(withTune());
        ProgramContext &context = p.context;
        MainFrame &frame = *p.frame;
        const QByteArray speedBefore = fileBytes(p.file(SpeedFile));
        QCOMPARE(context.player->status(), QStringLiteral("playing"));
        context.speed.speed = 9;
        frame.close();
        QCOMPARE(context.player->status(), QString());
        // Watching for a while: the loop must not bring it back, there is no event to wait for.
        QTest::qWait(1500);
        QCOMPARE(context.player->status(), QString());
        QCOMPARE(fileBytes(p.file(SpeedFile)), speedBefore);
    }
};

QTEST_MAIN(TestSettingsInFrame)
#include "test_settingsinframe.moc"
