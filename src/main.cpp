// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"
#include "app/context.h"
#include "app/folderlock.h"
#include "app/programfolder.h"
#include "model/clock.h"
#include "platform/qtdesktop.h"
#include "platform/qttranslations.h"
#include "shell/mainframe.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

#include <cstdio>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (const auto status = revo::answerInformationRequest(argc, argv))
        return *status;
    // Chromium refuses to run as root without this; the panels start it lazily.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // No Qt::AA_ShareOpenGLContexts: it would make an OpenGL context at start.
    // The browser engine gets the one it shares when the first panel loads it.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("revo"));
    QApplication::setOrganizationName(QStringLiteral("revo"));
    // The desktop entry's name: the task switcher shows its icon for the running window.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.lvdongtong.revo"));
    revo::installChineseQtTexts(app);

    revo::SystemClock clock;
    revo::QtDesktop desktop;
    const QString folder = revo::resolveProgramFolder(QApplication::arguments(), QApplication::applicationDirPath());
    revo::FolderLock folderLock(folder);
    if (!folderLock.acquire()) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(QStringLiteral("律动通已经在使用文件夹 %1，那个窗口已提到前面。")
                                    .arg(QDir::toNativeSeparators(folder))));
        return 0;
    }
    revo::ProgramContext context(folder, clock, desktop);

    revo::MainFrame frame(context);
    QObject::connect(&folderLock, &revo::FolderLock::comeForward, &frame, [&frame] {
        if (frame.isMinimized())
            frame.showMaximized();
        frame.raise();
        frame.activateWindow();
        QApplication::alert(&frame);
    });
    // Without a window manager "maximised" means nothing, so the frame also
    // takes the primary screen's free area itself.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        frame.setGeometry(screen->availableGeometry());
    frame.showMaximized();
    if (!folderLock.problem().isEmpty())
        desktop.message(&frame, revo::ProgramContext::caption(), folderLock.problem());
    frame.startUp();
    frame.activateWindow();
    return QApplication::exec();
}
