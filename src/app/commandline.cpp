// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/commandline.h"

#include "app/context.h"
#include "app/programfolder.h"

namespace revo {

namespace {

// Qt's own options, which QApplication takes off the command line (with one
// dash or two).
bool qtOption(const QString &argument)
{
    // Built once, on first use.
    static const QStringList names =
        QStringLiteral("platform platformpluginpath platformtheme plugin qwindowgeometry qwindowtitle qwindowicon "
                       "display geometry style stylesheet session reverse widgetcount nograb dograb sync "
                       "qmljsdebugger name title visual ncols cmap")
            .split(u' ');
    // Only arguments that begin with "--" reach this function, so mid(2) drops both dashes. For
    // example, "--style=fusion" yields "style", the text before the first '='.
    return names.contains(argument.mid(2).section(u'=', 0, 0));
}

// The first fault of the options, in the program's words.
std::optional<QString> optionFault(const QStringList &arguments)
{
    // A blank folder value is reported before any unknown option is.
    if (const auto folder = folderArgument(arguments); folder && folder->trimmed().isEmpty())
        return QStringLiteral("--folder 后面要给出文件夹");
    // Index 0 is the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // The value after --folder is skipped, so a folder name that begins with "--" is never
        // judged as an option. Arguments without "--" are never faults.
        if (a == u"--folder")
            ++i; // its value
        else if (a.startsWith(u"--") && !a.startsWith(u"--folder=") && a != u"--help" && a != u"--version" &&
                 !qtOption(a))
            return QStringLiteral("不认识的选项：%1").arg(a);
    }
    return std::nullopt;
}

} // namespace

std::optional<int> answerInformationRequest(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const QStringList options = arguments.mid(1);
    // Help is checked before version and before faults. For example, "revo --bogus --help" prints
    // help and returns 0.
    if (options.contains(QLatin1String("--help"))) {
        out << QStringLiteral("用法：revo [--folder 目录]\n"
                              "律动通 %1：生物节律曲线、指数与日期查询。\n"
                              "\n"
                              "  --folder 目录  在此目录中读写登记表和设置文件\n"
                              "  --version      显示版本后退出\n"
                              "  --help         显示本说明后退出\n"
                              "\n"
                              "登记表、设置和农历表放在程序的文件夹里：从源码运行时是程序所在的\n"
                              "文件夹；安装的程序使用 ~/.local/share/revo/revo，第一次启动时把自带的\n"
                              "文件复制进去；给了 --folder 时用那个目录。\n"
                              "\n"
                              "使用说明：在程序里按“帮助”，或用浏览器打开安装目录下的\n"
                              "share/revo/guide/index.html；中文手册：man revo。\n"
                              "不开窗口计算指数、查询日期、换算农历：revo-calc（revo-calc --help）。\n")
                   .arg(ProgramContext::versionText());
        out.flush();
        return 0;
    }
    if (options.contains(QLatin1String("--version"))) {
        out << QStringLiteral("revo %1\n").arg(ProgramContext::versionText());
        out.flush();
        return 0;
    }
    // Only the first fault is reported.
    if (const auto fault = optionFault(arguments)) {
        err << QStringLiteral("revo：%1（用 --help 查看用法）\n").arg(*fault);
        err.flush();
        // Status 2 sets an option fault apart from the 0 returned for --help and --version.
        return 2;
    }
    // Nothing is returned, so main goes on to start the program.
    return std::nullopt;
}

std::optional<int> answerInformationRequest(int argc, char *argv[])
{
    QStringList arguments;
    // Arguments are decoded with the local 8-bit encoding, argv[0] included.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return answerInformationRequest(arguments, out, err);
}

} // namespace revo
