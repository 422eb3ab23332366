// SPDX-License-Identifier: GPL-3.0-or-later
// Loaded into the built program by end-to-end tests (LD_PRELOAD), it stands
// in for the user: once the frame is up it opens the eight tool windows from
// the panel's buttons, prints each child window of the frame's area, and
// leaves by the frame's close box or by "&Q退出" (REVO_DRIVER_END=closebox or
// quit). It reaches the program only through Qt and the controls' names.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {

QWidget *frame()
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("MDImain") && top->isVisible())
            return top;
    }
    return nullptr;
}

void report(QWidget *main)
{
    const auto *area = main->findChild<QMdiArea *>(QStringLiteral("MDIClient"));
    if (!area)
        return;
    for (QMdiSubWindow *sub : area->subWindowList(QMdiArea::CreationOrder)) {
        if (sub->widget() && sub->isVisible())
            std::printf("child %s at %d,%d\n", qPrintable(sub->widget()->objectName()), sub->x(), sub->y());
    }
    std::fflush(stdout);
}

void leave(QWidget *main)
{
    report(main);
    if (qgetenv("REVO_DRIVER_END") == "quit") {
        if (auto *quit = main->findChild<QAbstractButton *>(QStringLiteral("Command2")))
            quit->click();
    } else if (QWindow *window = main->windowHandle()) {
        // The way the window system closes a window: its close box.
        window->close();
    }
}

void openNext(int index)
{
    static const char *const buttons[] = {"Command6", "Command8", "Command12", "Command10",
                                          "Command9", "Command5", "Command11", "Command3"};
    QWidget *main = frame();
    if (!main)
        return;
    if (index == int(std::size(buttons))) {
        QTimer::singleShot(500, main, [main] { leave(main); });
        return;
    }
    if (auto *button = main->findChild<QAbstractButton *>(QLatin1String(buttons[index])))
        button->click();
    QTimer::singleShot(200, main, [index] { openNext(index + 1); });
}

// Waits for the frame and its start-up (the name lists filled).
void waitForFrame()
{
    QWidget *main = frame();
    const auto *names = main ? main->findChild<QComboBox *>(QStringLiteral("Combo1")) : nullptr;
    if (names && names->count() > 0)
        QTimer::singleShot(500, qApp, [] { openNext(0); });
    else
        QTimer::singleShot(100, qApp, waitForFrame);
}

void start()
{
    QTimer::singleShot(0, qApp, waitForFrame);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
