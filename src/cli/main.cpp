// SPDX-License-Identifier: GPL-3.0-or-later
// revo-calc: the program's calculations without its windows, for scripts.
#include "cli/calccommands.h"
#include "cli/calcoutput.h"
#include "storage/textfile.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStandardPaths>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Qt's own notes (fonts, platform) would mix with the answers on stderr.
void quietQt(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

void put(std::FILE *stream, const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietQt);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // Only drawing needs the GUI library's painting and fonts, and never a screen.
    std::unique_ptr<QCoreApplication> app;
    if (revo::calc::drawsPictures(arguments)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("revo"));
    QCoreApplication::setOrganizationName(QStringLiteral("revo"));

    revo::calc::Environment env;
    env.today = QDate::currentDate();
    env.executableFolder = QCoreApplication::applicationDirPath();
    env.userDataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // A streamed answer goes straight to the descriptor, each write checked as the collected one is.
    int streamError = 0;
    env.writeOut = [&](const QByteArray &part) {
        streamError = revo::writeAll(STDOUT_FILENO, part);
        return streamError == 0;
    };
    const int code = revo::calc::run(arguments, env);
    put(stderr, env.err);
    return revo::calc::flushStandardOutput(env.out, code, streamError);
}
