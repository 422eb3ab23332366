// SPDX-License-Identifier: GPL-3.0-or-later
// The lunar converter's command.
#include "cli/calcshared.h"

namespace revo::calc {

// --- lunar: the converter ----------------------------------------------------------

int lunarCommand(const QStringList &arguments, Environment &env)
{
    const std::vector<OptionDefinition> definitions{
        {QStringLiteral("leap"), QString(), QStringLiteral("农历的月份是闰月：只给出闰月那一天")},
        FolderOption,
    };
    const Parsed parsed = parseOrExit(
        arguments,
        {definitions, QStringLiteral("revo-calc lunar Y-M-D [--leap] [选项]"),
         QStringLiteral("阴阳转阳历：农历日期所在的阳历日期，查程序的农历表 Calendar.bin，与窗口“阴阳转阳历”相同。"),
         Answer::Table, 1},
        env);
    const Options &o = parsed.options;
    // The lunar date is the first positional argument; without one the command refuses before any
    // table is read.
    if (o.positional().isEmpty())
        return refuse(env, {QStringLiteral("请给出农历日期，例如 1984-10-01")});
    const QString folder = take(dataFolder(o, env, QLatin1String(CalendarFileName)));

    const bool leap = o.isSet(QStringLiteral("leap"));
    // The lookup needs the folder holding the calendar file. The leap flag restricts the answer to
    // the leap-month day.
    const LunarDates answer = take(lunarDates(o.positional().first(), leap, folder));
    if (!answer.hint.isEmpty())
        note(env, answer.hint);
    // Joins the trimmed solar fields with hyphens. The fields are used as given, with no padding
    // added.
    auto iso = [](const SolarFields &f) {
        return f.year.trimmed() + u'-' + f.month.trimmed() + u'-' + f.day.trimmed();
    };
    QByteArray bytes;
    switch (parsed.format) {
    case Format::Text:
        for (const LunarDates::Found &f : answer.dates)
            bytes += iso(f.solar).toUtf8() + '\n';
        break;
    case Format::Csv:
        bytes = "lunar,solar,leap\n";
        for (const LunarDates::Found &f : answer.dates)
            bytes += answer.key.toUtf8() + ',' + iso(f.solar).toUtf8() + (f.leap ? ",1\n" : ",0\n");
        break;
    default:
        JsonObject query;
        query.value("lunar", o.positional().first().trimmed()).flag("leap", leap);
        JsonObject head;
        // The query holds the trimmed input as typed. The top-level "lunar" is the answer's key
        // for the date.
        head.text("command", QStringLiteral("lunar")).object("query", query).value("lunar", answer.key);
        bytes = head.openList("solar");
        for (size_t i = 0; i < answer.dates.size(); ++i) {
            JsonObject solar;
            solar.value("date", iso(answer.dates[i].solar)).flag("leap", answer.dates[i].leap);
            bytes += (i ? "," : "") + solar.bytes();
        }
        bytes += "]}\n";
    }
    return deliver(o, env, bytes);
}

} // namespace revo::calc
