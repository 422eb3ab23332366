// SPDX-License-Identifier: GPL-3.0-or-later
// The commands about single days: match, critical, today, values.
#include "cli/calcshared.h"
#include "cli/notification.h"

#include "engines/icalendar.h"
#include "engines/searchengine.h"
#include "lunar/table/lunarlookup.h"
#include "model/calendar.h"
#include "model/cycles.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>

namespace revo::calc {

namespace {

// Cycle keys in the order the code uses for every three-element cycle array, intellectual,
// emotional, physical. Index i of such an array is reported under CycleKeys[i] in JSON fields and
// in the lists of crossed cycles.
const char *const CycleKeys[] = {"intellectual", "emotional", "physical"};

// Rule text shared by the help of critical, today and values, and used as the calendar
// description. Worked through the stated rule with P=23: for day u=11, 2u=22 ≤ 1·23 < 24, so day
// 11 is critical. With k=0 and u=0, 0 ≤ 0 < 2 holds, so the birth day itself is critical.
const QString CriticalRule =
    QStringLiteral("临界日：周期曲线穿过中线的那一天。出生后第 u 天覆盖 u 到 u+1，曲线在半周期的整数倍处穿过中线，"
                   "所以当某个整数 k 使 2u ≤ k·P < 2u+2 时第 u 天是临界日（P 为周期：智力33、情绪28、体力23）；"
                   "出生前没有临界日。");

// The weekday label is the fixed prefix plus weekdayName of weekdayNumber, so its numbering is
// whatever weekdayNumber uses, not QDate::dayOfWeek directly.
QString weekdayOf(const QDate &date)
{
    return QStringLiteral("星期") + weekdayName(weekdayNumber(date));
}


// Counts the ticked cycles, giving 0 to 3. Zero means the day is not critical; 1, 2 or 3 picks the
// single, double or triple kind.
int crossings(const std::array<bool, 3> &cycles)
{
    return int(cycles[0]) + int(cycles[1]) + int(cycles[2]);
}

// 单临界日, 双临界日, 三临界日.
QString criticalKind(int count)
{
    static const char16_t *const kinds[] = {u"单", u"双", u"三"};
    // The clamp keeps the index inside the three-entry table. Count 2 gives index 1, the double
    // kind. A count of 0 would still yield the single kind, so callers pass it only counts above
    // zero.
    return QString::fromUtf16(kinds[std::clamp(count, 1, 3) - 1]) + QStringLiteral("临界日");
}

// Lists the keys of the ticked cycles in fixed cycle order. For example {true, false, true} gives
// ["intellectual", "physical"]; no ticks gives an empty array.
QJsonArray cycleKeyList(const std::array<bool, 3> &cycles)
{
    QJsonArray list;
    for (size_t i = 0; i < cycles.size(); ++i) {
        if (cycles[i])
            list.append(QLatin1StringView(CycleKeys[i]));
    }
    return list;
}

// Built once on first call and returned by reference. Callers that add options (personDaysOptions,
// todayCommand) copy it first, so the shared list is never changed.
const std::vector<OptionDefinition> &onePersonOptions()
{
    static const std::vector<OptionDefinition> options{
        {QStringLiteral("birth"), QStringLiteral("Y-M-D"), QStringLiteral("这个出生日期的人（阳历）")},
        {QStringLiteral("name"), QStringLiteral("NAME"), QStringLiteral("和 --birth 一起：这个人的名字")},
        {QStringLiteral("man"), QStringLiteral("NAME"), QStringLiteral("会员资料（男）中的这个人")},
        {QStringLiteral("woman"), QStringLiteral("NAME"), QStringLiteral("会员资料（女）中的这个人")},
        FolderOption,
    };
    return options;
}

// One person and a range of days: --from and --to beside the person's options.
std::vector<OptionDefinition> personDaysOptions()
{
    // A copy, so the insert below extends only this command's list and leaves the static one from
    // onePersonOptions untouched.
    std::vector<OptionDefinition> definitions = onePersonOptions();
    definitions.insert(definitions.end(),
                       {{QStringLiteral("from"), QStringLiteral("Y-M-D"),
                         QStringLiteral("日期范围的开始（默认：今天；1000年到2989年）")},
                        {QStringLiteral("to"), QStringLiteral("Y-M-D"),
                         QStringLiteral("日期范围的结束，这一天本身不列（默认：2050-12-31）")}});
    return definitions;
}

// One person by --birth, --man or --woman, with a real birth date.
Checked<PersonInput> onePerson(const Options &o, Environment &env)
{
    // Exactly one of the three person selectors must be set. --name does not count, because it
    // only names a --birth person.
    const int given = int(o.isSet(QStringLiteral("birth"))) + int(o.isSet(QStringLiteral("man"))) +
        int(o.isSet(QStringLiteral("woman")));
    if (given != 1)
        return Bad{QStringLiteral("请用 --birth、--man 或 --woman 选一个人")};
    // Only --woman reads the woman's register. Every other case, --man or a bare --birth, goes
    // through the man's side, and the option names passed tell personInput which options to read.
    const bool woman = o.isSet(QStringLiteral("woman"));
    const auto person =
        personInput(woman ? Sex::Woman : Sex::Man, o, env, woman ? QStringLiteral("woman") : QStringLiteral("man"),
                    QStringLiteral("birth"), QStringLiteral("name"));
    if (const Bad *bad = badOf(person))
        return *bad;
    // Reached only after badOf found no refusal; with exactly one selector set, the optional is
    // taken as filled.
    const PersonInput &who = *std::get<std::optional<PersonInput>>(person);
    // A register entry can carry a birth date that is not a real date. It is refused here, before
    // any day counting uses it.
    if (!who.birth.isValid())
        return Bad{who.name + QStringLiteral("的生日不是有效的日期，请在会员资料中改正")};
    return who;
}

// A range of days held to the one-person search's years; the end day is not listed.
Checked<DateRange> dayRange(const Options &o, const Environment &env, const QDate &birth)
{
    // Defaults and parsing of --from and --to come from searchRange. Only birth, start and end of
    // the DaySearch are filled, so the other search rules keep their defaults while the years are
    // checked.
    const Checked<DateRange> range = searchRange(o, env);
    if (const Bad *bad = badOf(range))
        return *bad;
    DaySearch rules;
    rules.birth = birth;
    rules.start = std::get<DateRange>(range).start;
    rules.end = std::get<DateRange>(range).end;
    const revo::Checked<DaySearch> checked = checkDaySearch(rules);
    if (const QString *error = refusalOf(checked))
        return Bad{*error};
    // The end day is exclusive, so --from equal to --to would list nothing. It is refused together
    // with reversed ranges.
    if (rules.end <= rules.start)
        return Bad{QStringLiteral("终止日期要在起始日期之后")};
    return range;
}

// A checked person together with their checked day range, the common input of critical and values.
struct PersonDays
{
    PersonInput who;
    DateRange range;
};
// Runs onePerson, then dayRange with that person's birth date. The first refusal met is returned
// unchanged.
Checked<PersonDays> personDays(const Options &o, Environment &env)
{
    const Checked<PersonInput> person = onePerson(o, env);
    if (const Bad *bad = badOf(person))
        return *bad;
    const PersonInput &who = std::get<PersonInput>(person);
    const Checked<DateRange> range = dayRange(o, env, who.birth);
    if (const Bad *bad = badOf(range))
        return *bad;
    return PersonDays{who, std::get<DateRange>(range)};
}

// The person part of a JSON answer's query. The name is written even when empty, as it is for a
// bare --birth without --name.
JsonObject personQuery(const PersonInput &who)
{
    JsonObject q;
    q.text("name", who.name).date("birth", who.birth);
    return q;
}

// The person as a calendar names them: by name, else by birth date.
QString personCaption(const PersonInput &who)
{
    // Used as the calendar's summary and as each event's prefix.
    return who.name.isEmpty() ? longChineseDate(who.birth) + QStringLiteral("出生") : who.name;
}

} // namespace

// --- match ------------------------------------------------------------------------

int matchCommand(const QStringList &arguments, Environment &env)
{
    // Two ways to pick the pair: man and woman sides (by register name or birth date), or two
    // plain birth dates. The two ways cannot be mixed.
    const std::vector<OptionDefinition> definitions{
        ManOption,
        ManBirthOption,
        WomanOption,
        WomanBirthOption,
        {QStringLiteral("birth"), QStringLiteral("Y-M-D"), QStringLiteral("任意两个人：第一个人的出生日期")},
        {QStringLiteral("other-birth"), QStringLiteral("Y-M-D"), QStringLiteral("和 --birth 一起：第二个人的出生日期")},
        FolderOption,
    };
    const Parsed parsed = parseOrExit(
        arguments,
        {definitions,
         QStringLiteral("revo-calc match (--man NAME | --man-birth Y-M-D) (--woman NAME | --woman-birth Y-M-D) | "
                        "--birth Y-M-D --other-birth Y-M-D [选项]"),
         QStringLiteral("两人合拍度：每个周期 100·(1+cos(2π·d/P))/2 取整（d 为两人出生相差的天数，P 为周期），"
                        "和三项的平均。"),
         Answer::Table},
        env);
    const Options &o = parsed.options;

    std::array<PersonInput, 2> pair;
    // Either birth option alone switches to the any-two form, which then needs both options and no
    // side options.
    const bool anyTwo = o.isSet(QStringLiteral("birth")) || o.isSet(QStringLiteral("other-birth"));
    if (anyTwo) {
        if (o.isSet(QStringLiteral("man")) || o.isSet(QStringLiteral("man-birth")) ||
            o.isSet(QStringLiteral("woman")) || o.isSet(QStringLiteral("woman-birth")))
            return refuse(env, {QStringLiteral("--birth 和 --other-birth 不能和男方、女方一起用")});
        const QString options[] = {QStringLiteral("birth"), QStringLiteral("other-birth")};
        for (size_t i = 0; i < 2; ++i) {
            if (!o.isSet(options[i]))
                return refuse(env, {QStringLiteral("请用 --birth 和 --other-birth 给出两个出生日期")});
            // pair[0] is the --birth person and pair[1] the --other-birth person. take unwraps the
            // parsed date.
            pair[i].birth = take(parseDate(o.value(options[i]), QStringLiteral("出生日期不对")));
        }
    } else {
        // A small table so one loop reads the man (pair[0]) and then the woman (pair[1]). Each
        // side has its register option and birth option, and no name option.
        const struct
        {
            Sex sex;
            QString name, birth;
        } sides[] = {{Sex::Man, QStringLiteral("man"), QStringLiteral("man-birth")},
                     {Sex::Woman, QStringLiteral("woman"), QStringLiteral("woman-birth")}};
        for (size_t i = 0; i < 2; ++i) {
            const auto who = take(personInput(sides[i].sex, o, env, sides[i].name, sides[i].birth, QString()));
            // An empty result means this side gave neither its register option nor its birth
            // option.
            if (!who)
                return refuse(env, {QStringLiteral("请用 --man 或 --man-birth、--woman 或 --woman-birth 选两个人")});
            pair[i] = *who;
            if (!pair[i].birth.isValid())
                return refuse(env, {pair[i].name + QStringLiteral("的生日不是有效的日期，请在会员资料中改正")});
        }
    }

    // The help text gives each percent as 100·(1+cos(2π·d/P))/2, rounded. For d=0 every cycle is
    // 100. For P=28 and d=14, cos(π) = −1, so the emotional cycle is 0.
    const CycleMatch match = matchBirths(pair[0].birth, pair[1].birth);
    // The absolute value makes the order of the two people irrelevant to the reported gap.
    const int apart = std::abs(DayCount(pair[0].birth, pair[1].birth));
    QByteArray bytes;
    // Text gives one line per cycle plus the average. CSV gives a header and a single data row.
    // Any other format falls to JSON.
    switch (parsed.format) {
    case Format::Text: {
        QString text = QStringLiteral("两人出生相差%1天\n").arg(apart);
        for (size_t i = 0; i < 3; ++i)
            text += cycleCaption(AllCycles[i]) + QStringLiteral("\t%1%\n").arg(match.percents[i]);
        text += averageCaption() + QStringLiteral("\t%1%\n").arg(match.average);
        bytes = text.toUtf8();
        break;
    }
    case Format::Csv:
        bytes = "days_apart,intellectual,emotional,physical,average\n" + QByteArray::number(apart);
        for (const int percent : match.percents)
            bytes += ',' + QByteArray::number(percent);
        bytes += ',' + QByteArray::number(match.average) + '\n';
        break;
    default: {
        JsonObject query;
        // JSON names the two people first/second in the any-two form and man/woman otherwise,
        // matching how they were chosen.
        query.object(anyTwo ? "first" : "man", personQuery(pair[0]));
        query.object(anyTwo ? "second" : "woman", personQuery(pair[1]));
        JsonObject answer;
        answer.text("command", QStringLiteral("match")).object("query", query).number("days_apart", apart);
        for (size_t i = 0; i < 3; ++i)
            answer.number(CycleKeys[i], match.percents[i]);
        answer.number("average", match.average);
        bytes = answer.bytes() + '\n';
    }
    }
    return deliver(o, env, bytes);
}

// --- critical ------------------------------------------------------------------------

int criticalCommand(const QStringList &arguments, Environment &env)
{
    std::vector<OptionDefinition> definitions = personDaysOptions();
    definitions.push_back(formatOption(true));
    definitions.push_back(RemindOption);
    definitions.push_back(OutputOption);
    const Parsed parsed = parseOrExit(arguments,
                                      {definitions,
                                       QStringLiteral("revo-calc critical (--birth Y-M-D | --man NAME | --woman NAME) "
                                                      "[--from Y-M-D] [--to Y-M-D] [选项]"),
                                       QStringLiteral("临界日：列出日期范围内一个人的临界日，每天一行，"
                                                      "写出穿过中线的周期（单、双、三临界日）。\n") +
                                           CriticalRule},
                                      env);
    const Options &o = parsed.options;
    // The format is read with the calendar form allowed, and the reminder option is checked
    // against it, so remind is only meaningful for the calendar output.
    const Format format = take(formatOf(o, true));
    const std::optional<int> remind = take(remindOf(o, format));
    const PersonDays asked = take(personDays(o, env));
    const PersonInput &who = asked.who;
    const DateRange range = asked.range;

    std::vector<QDate> dates;
    std::vector<std::array<bool, 3>> crossing;
    // Every day from start up to, but not including, end is tested. dates and crossing grow
    // together, so index i in one matches index i in the other for all outputs below.
    for (QDate day = range.start; day < range.end; day = day.addDays(1)) {
        const std::array<bool, 3> c = criticalCycles(who.birth, day);
        if (crossings(c) == 0)
            continue;
        dates.push_back(day);
        crossing.push_back(c);
    }
    // The count goes to the command's notes and not into the answer bytes, so it never mixes with
    // the listed days.
    note(env, QStringLiteral("找到 %1 个临界日").arg(dates.size()));

    QByteArray bytes;
    switch (format) {
    case Format::Text:
        for (size_t i = 0; i < dates.size(); ++i)
            bytes += (QString::fromLatin1(isoDate(dates[i])) + u' ' + weekdayOf(dates[i]) + u'\t' +
                      criticalKind(crossings(crossing[i])) + u'\t' + tickedCaptions(crossing[i]) + u'\n')
                         .toUtf8();
        break;
    case Format::Csv:
        // One row per critical day, with a 0/1 column per cycle in key order and the crossing
        // count last.
        bytes = "date,intellectual,emotional,physical,crossings\n";
        for (size_t i = 0; i < dates.size(); ++i) {
            bytes += isoDate(dates[i]);
            for (const bool c : crossing[i])
                bytes += c ? ",1" : ",0";
            bytes += ',' + QByteArray::number(crossings(crossing[i])) + '\n';
        }
        break;
    case Format::Json: {
        JsonObject query = personQuery(who);
        query.date("from", range.start).date("to", range.end);
        JsonObject head;
        head.text("command", QStringLiteral("critical")).object("query", query);
        // The JSON is assembled by hand: the head ends inside an open results list, each day is
        // appended with a comma before all but the first, and the closing "]}" ends both the list
        // and the object.
        bytes = head.number("count", static_cast<int>(dates.size())).openList("results");
        for (size_t i = 0; i < dates.size(); ++i) {
            JsonObject day;
            day.date("date", dates[i])
                .value("cycles", cycleKeyList(crossing[i]))
                .number("crossings", crossings(crossing[i]));
            bytes += (i ? "," : "") + day.bytes();
        }
        bytes += "]}\n";
        break;
    }
    // Calendar output: one event per critical day. eventSummaries is filled in the same order as
    // dates, so icsBytes can pair them by position.
    case Format::Ics: {
        CalendarFile file;
        file.summary = personCaption(who) + QStringLiteral("：临界日");
        file.description = CriticalRule;
        file.search = QStringLiteral("critical");
        file.stamp = QDateTime::currentDateTime();
        file.remindDays = remind;
        for (const auto &c : crossing)
            file.eventSummaries.push_back(personCaption(who) + QStringLiteral("：") + tickedCaptions(c) +
                                          criticalKind(crossings(c)));
        bytes = icsBytes(file, dates);
        break;
    }
    }
    return deliver(o, env, bytes);
}

// --- today ------------------------------------------------------------------------

int todayCommand(const QStringList &arguments, Environment &env)
{
    std::vector<OptionDefinition> definitions = onePersonOptions();
    definitions.push_back(
        {QStringLiteral("date"), QStringLiteral("Y-M-D"), QStringLiteral("这一天（默认：今天；1000年到2989年）")});
    definitions.push_back(
        {QStringLiteral("notify"), QString(), QStringLiteral("不打印，作为桌面通知发出（需要桌面的通知服务）")});
    const Parsed parsed = parseOrExit(
        arguments,
        {definitions,
         QStringLiteral("revo-calc today (--birth Y-M-D | --man NAME | --woman NAME) [--date Y-M-D] [--notify]"),
         QStringLiteral("今日节律：三个周期的指数和状态、平均指数，以及今天起7天内的临界日。\n") + CriticalRule},
        env);
    const Options &o = parsed.options;
    const PersonInput who = take(onePerson(o, env));
    const QDate date =
        take(o.isSet(QStringLiteral("date")) ? parseDate(o.value(QStringLiteral("date")), QStringLiteral("日期不对"))
                                             : Checked<QDate>(env.today));
    // The date must lie within the day-search years, the same bounds the range commands check.
    if (!DaySearchYears.contains(date.year()))
        return refuse(env,
                      {QStringLiteral("日期要在%1年和%2年之间").arg(DaySearchYears.first).arg(DaySearchYears.last)});
    // selectionRefusal receives a caption for the person, the birth date split into text fields,
    // and the chosen day. Any non-empty message stops the command.
    const QString refusal =
        selectionRefusal(who.name.isEmpty() ? longChineseDate(who.birth) + QStringLiteral("出生的人") : who.name,
                         Person{who.name, QString::number(who.birth.year()), QString::number(who.birth.month()),
                                QString::number(who.birth.day())},
                         date);
    if (!refusal.isEmpty())
        return refuse(env, {refusal});

    // The reading gives the age in days, the per-cycle indices and the average. The indices may be
    // empty, and are shown as 0 below.
    const PersonReading reading = readPerson(who.birth, date);
    const QString title = (who.name.isEmpty() ? QString() : who.name + QStringLiteral("，")) + longChineseDate(date) +
        u' ' + weekdayOf(date);
    QStringList lines;
    for (size_t i = 0; i < 3; ++i) {
        // A cycle with no state on this day leaves the state part blank, while its index still
        // prints.
        const std::optional<CycleState> state = cycleStateOn(AllCycles[i], reading.ageDays);
        QString line = cycleCaption(AllCycles[i]) + u' ' + QString::number(reading.indices[i].value_or(0)) + u' ' +
            (state ? stateCaption(*state) : QString());
        if (isCriticalDay(AllCycles[i], reading.ageDays))
            line += QStringLiteral("（临界日）");
        lines << line;
    }
    lines << averageCaption() + u' ' + QString::number(reading.average.value_or(0));
    QStringList ahead;
    // k runs 0 to 6: the chosen day and the next six days. The day itself is shown as today, the
    // others by month and day.
    for (int k = 0; k < 7; ++k) {
        const QDate day = date.addDays(k);
        const std::array<bool, 3> c = criticalCycles(who.birth, day);
        if (crossings(c) > 0)
            ahead << (k == 0 ? QStringLiteral("今天") : QStringLiteral("%1月%2日").arg(day.month()).arg(day.day())) +
                    u' ' + tickedCaptions(c);
    }
    lines << (ahead.isEmpty() ? QStringLiteral("7天内没有临界日")
                              : QStringLiteral("7天内的临界日：") + ahead.join(QStringLiteral("；")));

    // With --notify nothing is printed. The same title and lines go to the desktop notification,
    // and a failed send exits with ExitFailed and the service's message.
    if (o.isSet(QStringLiteral("notify"))) {
        const std::optional<QString> failure = sendNotification(title, lines.join(u'\n'));
        if (failure)
            return refuse(env, {*failure, ExitFailed});
        return ExitOk;
    }
    env.out += (title + u'\n' + lines.join(u'\n') + u'\n').toUtf8();
    return ExitOk;
}

// --- values --------------------------------------------------------------------------

int valuesCommand(const QStringList &arguments, Environment &env)
{
    std::vector<OptionDefinition> definitions = personDaysOptions();
    const Parsed parsed = parseOrExit(
        arguments,
        {definitions,
         QStringLiteral("revo-calc values (--birth Y-M-D | --man NAME | --woman NAME) [--from Y-M-D] [--to Y-M-D] "
                        "[选项]"),
         QStringLiteral("每天的数值：日期范围内每一天的农历日期、智力、情绪、体力指数、平均指数和临界日"
                        "（出生前的指数为空）。\n") +
             CriticalRule,
         Answer::Table},
        env);
    const Options &o = parsed.options;
    const PersonDays asked = take(personDays(o, env));
    const PersonInput &who = asked.who;
    const DateRange range = asked.range;
    // The data folder must hold the lunar calendar file. Its path feeds the lunar lookup below.
    const QString folder = take(dataFolder(o, env, QLatin1String(CalendarFileName)));
    // One row per day, end excluded. The count is also the JSON "count" and the size expected of
    // the lunar vector.
    const int count = static_cast<int>(range.start.daysTo(range.end));
    // One entry per day from range.start, indexed by k below. An empty entry marks a day outside
    // the lunar table.
    const std::vector<std::optional<LunarDay>> lunar =
        lunarDaysOf(QDir(folder).filePath(QLatin1String(CalendarFileName)), range.start, count);

    QByteArray bytes;
    const Format format = parsed.format;
    // Headers are written before any row. Text has none, and JSON opens its results list here for
    // the rows to fill.
    if (format == Format::Csv)
        bytes = "date,weekday,lunar_year,lunar_month,lunar_day,lunar_leap,intellectual,emotional,physical,average,"
                "critical_intellectual,critical_emotional,critical_physical\n";
    else if (format == Format::Json) {
        JsonObject query = personQuery(who);
        query.date("from", range.start).date("to", range.end);
        JsonObject head;
        head.text("command", QStringLiteral("values")).object("query", query);
        bytes = head.number("count", count).openList("results");
    }
    // Turns a missing index or average into an empty CSV field rather than a number.
    const auto number = [](const std::optional<int> &n) { return n ? QByteArray::number(*n) : QByteArray(); };
    // Up to two thousand years of days: written a slice of days at a time.
    const auto rows = [&](const std::function<bool(const QByteArray &)> &write) {
        for (int k = 0; k < count; ++k) {
            if (k % 4096 == 0 && k > 0) {
                if (!write(bytes))
                    return false;
                bytes.clear();
            }
            const QDate day = range.start.addDays(k);
            const PersonReading r = readPerson(who.birth, day);
            const std::array<bool, 3> c = criticalCycles(who.birth, day);
            const std::optional<LunarDay> &l = lunar[static_cast<size_t>(k)];
            switch (format) {
            case Format::Text: {
                QString line = QString::fromLatin1(isoDate(day)) + u' ' + weekdayOf(day) + u'\t' +
                    (l ? lunarDayText(*l) : QStringLiteral("农历表外"));
                for (size_t i = 0; i < 3; ++i)
                    line += u'\t' + cycleCaption(AllCycles[i]) +
                        (r.indices[i] ? QString::number(*r.indices[i]) : QStringLiteral("XXX"));
                line += u'\t' + averageCaption() + (r.average ? QString::number(*r.average) : QStringLiteral("XXX"));
                if (crossings(c) > 0)
                    line += u'\t' + criticalKind(crossings(c)) + QStringLiteral("：") + tickedCaptions(c);
                bytes += line.toUtf8() + '\n';
                break;
            }
            case Format::Csv:
                // Qt's dayOfWeek runs 1 for Monday to 7 for Sunday.
                bytes += isoDate(day) + ',' + QByteArray::number(day.dayOfWeek()) + ',';
                // Without a lunar day, three commas follow the one already written, leaving four
                // empty fields. That keeps the year, month, day and leap columns in line with the
                // header.
                bytes += l ? QByteArray::number(l->year) + ',' + QByteArray::number(l->month) + ',' +
                        QByteArray::number(l->day) + (l->leap ? ",1" : ",0")
                           : QByteArray(",,,");
                for (size_t i = 0; i < 3; ++i)
                    bytes += ',' + number(r.indices[i]);
                bytes += ',' + number(r.average);
                for (const bool critical : c)
                    bytes += critical ? ",1" : ",0";
                bytes += '\n';
                break;
            default: {
                JsonObject entry;
                entry.date("date", day).number("weekday", day.dayOfWeek());
                if (l) {
                    JsonObject lunarDate;
                    lunarDate.number("year", l->year)
                        .number("month", l->month)
                        .number("day", l->day)
                        .flag("leap", l->leap);
                    lunarDate.text("text", lunarDayText(*l));
                    entry.object("lunar", lunarDate);
                } else {
                    // An explicit JSON null keeps the lunar key present on days outside the table.
                    entry.value("lunar", QJsonValue());
                }
                for (size_t i = 0; i < 3; ++i)
                    entry.number(CycleKeys[i], r.indices[i]);
                entry.number("average", r.average).value("critical", cycleKeyList(c));
                // The separator depends on k and not on what is left in bytes, so entries stay
                // comma-separated across the 4096-day slices.
                bytes += (k ? "," : "") + entry.bytes();
            }
            }
        }
        // The JSON list and object are closed only in the last slice, after every row.
        if (format == Format::Json)
            bytes += "]}\n";
        return write(bytes);
    };
    // deliverParts calls rows with the writer for the chosen destination and returns the command's
    // exit code.
    return deliverParts(o, env, rows);
}

} // namespace revo::calc
