// SPDX-License-Identifier: GPL-3.0-or-later
// The user guide's pictures, taken from the program itself: the main frame
// and each tool window, in a folder of example people, on a pinned day.
// guideshots OUTPUT-FOLDER SHIPPED-FOLDER (where Calendar.bin was built)
#include "app/context.h"
#include "chart/chartpanel.h"
#include "chart/chartsurface.h"
#include "model/clock.h"
#include "platform/desktop.h"
#include "platform/qttranslations.h"
#include "shell/mainframe.h"
#include "shell/toolwindows.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cstdio>

using namespace revo;

namespace {

// Nobody sits in front of a build: a message would be a scene gone wrong, so
// it is printed and fails the run; every question gets its default.
class HeadlessDesktop final : public Desktop
{
public:
    // Marks the run failed instead of showing anything, so main returns 1.
    void message(QWidget *, const QString &title, const QString &text) override
    {
        std::fprintf(stderr, "guideshots: unexpected message %s: %s\n", qPrintable(title), qPrintable(text));
        failed = true;
    }
    // Answers every question with its default so a scene never waits.
    bool question(QWidget *, const QString &, const QString &, bool defaultYes, QuestionIcon) override
    {
        return defaultYes;
    }
    // No file dialogs or browser: names come back empty and openUrl reports failure.
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &, QString *) override
    {
        return {};
    }
    bool openUrl(const QUrl &) override { return false; }
    // A fixed 1024x768 screen, so the program sees the same screen size on every machine.
    QSize screenSize() const override { return {1024, 768}; }
    bool isForeground(const QWidget *) const override { return true; }
    bool keyDown(KeyState) const override { return false; }
    void beep() override {}

    bool failed = false;
};

// Writes the text as GBK bytes; false if the file cannot be opened or the write returns -1.
bool writeGbk(const QString &path, const QString &text)
{
    QStringEncoder gbk("GBK");
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(gbk.encode(text)) >= 0;
}

// Pending events run first so layout and painting are done before the window is grabbed; the
// picture goes to name.png in out, and a failure is reported.
bool save(QWidget *window, const QDir &out, const QString &name)
{
    QCoreApplication::processEvents();
    const bool saved = window->grab().save(out.filePath(name + QStringLiteral(".png")));
    if (!saved)
        std::fprintf(stderr, "guideshots: cannot write %s.png\n", qPrintable(name));
    return saved;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Wrong argument count exits with 2, other failures with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: guideshots OUTPUT-FOLDER SHIPPED-FOLDER\n");
        return 2;
    }
    installChineseQtTexts(app);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QDir shipped(QString::fromLocal8Bit(argv[2]));
    // The output folder is created if missing.
    QDir().mkpath(out.path());

    // The example folder lives in a temporary folder removed when main returns, so a build leaves
    // nothing behind.
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // The people of the guide's examples; music off, so a build plays nothing.
    const bool written =
        writeGbk(folder.filePath(QStringLiteral("Pupilm.txt")),
                 QStringLiteral("\"张伟\",\"1979\",\"04\",\"26\"\r\n\"李强\",\"1985\",\"10\",\"03\"\r\n")) &&
        writeGbk(folder.filePath(QStringLiteral("Pupilw.txt")),
                 QStringLiteral("\"王芳\",\"1981\",\"02\",\"14\"\r\n\"刘丽\",\"1990\",\"07\",\"19\"\r\n")) &&
        writeGbk(folder.filePath(QStringLiteral("music.txt")),
                 QStringLiteral("\"%1\",\"0\"\r\n").arg(folder.filePath(QStringLiteral("FRNDSHIP.MID")))) &&
        QFile::copy(shipped.filePath(QStringLiteral("Calendar.bin")), folder.filePath(QStringLiteral("Calendar.bin")));
    // The run stops with 1 before any window is built if any file could not be prepared.
    if (!written) {
        std::fprintf(stderr, "guideshots: cannot prepare the example folder\n");
        return 1;
    }

    // A pinned day and hour so dates in the pictures are the same on every run.
    FixedClock clock(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    HeadlessDesktop desktop;
    ProgramContext context(folder.path(), clock, desktop);
    MainFrame frame(context);
    frame.setGeometry(0, 0, 1024, 740);
    frame.show();
    // startUp is called after show, on the visible frame.
    frame.startUp();
    // Start-up's timers run their first round before the chart is drawn at once.
    for (QDeadlineTimer settle(300); !settle.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // Command1 is clicked on the panel, then the surface's sweep is finished so the picture is not
    // taken mid-way.
    frame.panel()->findChild<QPushButton *>(QStringLiteral("Command1"))->click();
    frame.surface()->finishSweep();

    bool ok = save(&frame, out, QStringLiteral("main-window"));
    ToolWindows &tools = frame.toolWindows();
    // shoot opens a tool window, lets scene set it up, saves its sub-window under the tool's name
    // and closes it; a window that does not open is reported and skipped, and save runs before &&
    // ok so one failed shot does not stop later pictures.
    const auto shoot = [&](ToolWindow w, const std::function<void(QWidget *)> &scene = {}) {
        QWidget *window = tools.open(w);
        if (!window) {
            std::fprintf(stderr, "guideshots: %s did not open\n", qPrintable(toolWindowName(w)));
            ok = false;
            return;
        }
        if (scene)
            scene(window);
        ok = save(tools.subWindow(w), out, toolWindowName(w)) && ok;
        window->close();
        QCoreApplication::processEvents();
    };
    shoot(ToolWindow::manEditor);
    // The windows are driven as automation would, by their controls' objectNames.
    const auto press = [](QWidget *w, const char *button) {
        w->findChild<QPushButton *>(QLatin1String(button))->click();
    };
    const auto type = [](QWidget *w, const char *field, const QString &text) {
        w->findChild<QLineEdit *>(QLatin1String(field))->setText(text);
    };
    // Both searches are shown after pressing Command2.
    shoot(ToolWindow::daySearch, [&](QWidget *w) { press(w, "Command2"); });
    shoot(ToolWindow::coupleSearch, [&](QWidget *w) { press(w, "Command2"); });
    shoot(ToolWindow::partnerSearch);
    // The converter gets 1979, 3 and 1 in its three fields before Command2 is pressed.
    shoot(ToolWindow::lunarConverter, [&](QWidget *w) {
        type(w, "Text1", QStringLiteral("1979"));
        type(w, "Text2", QStringLiteral("3"));
        type(w, "Text3", QStringLiteral("1"));
        press(w, "Command2");
    });
    shoot(ToolWindow::settings);
    shoot(ToolWindow::about);
    shoot(ToolWindow::match);
    frame.hide();
    // Exit 0 only when every picture was saved and no message appeared.
    return ok && !desktop.failed ? 0 : 1;
}
