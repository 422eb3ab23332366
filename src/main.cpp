#include "app/context.h"
#include "app/programfolder.h"
#include "model/clock.h"
#include "platform/qtdesktop.h"
#include "shell/mdimain.h"

#include <QApplication>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // Chromium refuses to run as root without this; the panels start it lazily.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("revo"));
    QApplication::setOrganizationName(QStringLiteral("revo"));

    revo::SystemClock clock;
    revo::QtDesktop desktop;
    const QString folder = revo::resolveProgramFolder(QApplication::arguments(), QApplication::applicationDirPath());
    revo::ProgramContext context(folder, clock, desktop);

    revo::MDImain frame(context);
    frame.startUp();
    frame.showMaximized();
    return QApplication::exec();
}
