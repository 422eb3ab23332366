// SPDX-License-Identifier: GPL-3.0-or-later
// revo-calc's commands by name, and the general help.
#include "cli/calccommands.h"

#include "cli/calcshared.h"
#include "model/version.h"

namespace revo::calc {

namespace {

const QString GeneralHelp = QStringLiteral("用法：revo-calc 命令 [选项]\n"
                                           "\n"
                                           "律动通的计算，不开窗口：结果与窗口里的完全相同。\n"
                                           "\n"
                                           "命令：\n"
                                           "  indices   当前指数（智力、情绪、体力、平均）\n"
                                           "  days      查询综合指数较高的日期\n"
                                           "  couple    优生、婚姻：两个人的日期\n"
                                           "  partner   找对象：和您同步的出生日期\n"
                                           "  lunar     阴阳转阳历\n"
                                           "  chart     把曲线画成图片（PNG、SVG、PDF）\n"
                                           "  match     两人合拍度\n"
                                           "  critical  临界日\n"
                                           "  today     今日节律（--notify：桌面通知）\n"
                                           "  values    每天的数值（农历、指数、临界日）\n"
                                           "\n"
                                           "每个命令都有 --help。日期写成 年-月-日，例如 1979-04-26；\n"
                                           "要出生日期的地方都可以用农历生日（--lunar-birth 等，闰月加 --leap）。\n"
                                           "输入有错时在标准错误上给出说明，退出码为 2；无法读写文件时退出码为 1。\n");

} // namespace

// True only when the command word itself is chart. Options after it do not matter, and an empty
// command line draws nothing.
bool drawsPictures(const QStringList &arguments)
{
    return !arguments.isEmpty() && arguments.first() == u"chart";
}

int run(const QStringList &arguments, Environment &env)
{
    // Help words count only in first place. After a command name, --help is left to that command's
    // own option parsing.
    if (arguments.isEmpty() || arguments.first() == u"--help" || arguments.first() == u"-h" ||
        arguments.first() == u"help") {
        // Without a command the usage is a complaint, not an answer.
        (arguments.isEmpty() ? env.err : env.out) += GeneralHelp.toUtf8();
        // An empty command line writes the usage to stderr and exits 2. Asked-for help writes it
        // to stdout and exits 0.
        return arguments.isEmpty() ? ExitBadInput : ExitOk;
    }
    if (arguments.first() == u"--version") {
        // The same words as revo --version and the manual pages.
        env.out += QStringLiteral("revo %1\n").arg(versionText()).toUtf8();
        return ExitOk;
    }
    const QString command = arguments.first();
    // Each name maps to its command function. The table is built once and scanned in order, so the
    // first entry whose name equals the command wins.
    static const std::pair<QStringView, int (*)(const QStringList &, Environment &)> commands[] = {
        {u"indices", indicesCommand}, {u"days", daysCommand},         {u"couple", coupleCommand},
        {u"partner", partnerCommand}, {u"lunar", lunarCommand},       {u"chart", chartCommand},
        {u"match", matchCommand},     {u"critical", criticalCommand}, {u"today", todayCommand},
        {u"values", valuesCommand},
    };
    for (const auto &[name, commandFunction] : commands) {
        if (command != name)
            continue;
        try {
            // The command gets its arguments without its own name. For example, "days --from
            // 2024-01-01" passes only "--from" and "2024-01-01".
            return commandFunction(arguments.mid(1), env);
        } catch (const Bad &bad) {
            return refuse(env, bad);
        } catch (const Finished &finished) {
            return finished.code;
        }
    }
    // Reached only when no name in the table equals the first argument.
    return refuse(env, {QStringLiteral("不认识的命令：%1（用 --help 查看用法）").arg(command)});
}

} // namespace revo::calc
