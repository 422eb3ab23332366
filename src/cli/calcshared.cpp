// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/calcshared.h"

#include <QDir>

namespace revo::calc {

// Joins entries with commas, inserting key and json unescaped: raw("a","1") then raw("b","null")
// leave "a":1,"b":null.
JsonObject &JsonObject::raw(const char *key, const QByteArray &json)
{
    if (!m_body.isEmpty())
        m_body += ',';
    m_body += '"' + QByteArray(key) + "\":" + json;
    return *this;
}

JsonObject &JsonObject::number(const char *key, const std::optional<int> &value)
{
    return raw(key, value ? QByteArray::number(*value) : QByteArray("null"));
}

JsonObject &JsonObject::date(const char *key, const QDate &value)
{
    // An invalid date is written as null, a valid one as a quoted isoDate.
    return raw(key, value.isValid() ? '"' + isoDate(value) + '"' : QByteArray("null"));
}

QString stateName(CycleState state)
{
    switch (state) {
    case CycleState::High:
        return QStringLiteral("high");
    case CycleState::Low:
        return QStringLiteral("low");
    case CycleState::Critical:
        // Critical shares the return after the switch, which also catches any value outside the
        // three cases.
        break;
    }
    return QStringLiteral("critical");
}

QString cycleLetters(const std::array<bool, 3> &cycles)
{
    QString letters;
    for (size_t i = 0; i < cycles.size(); ++i) {
        // Position i picks Cycles[i]'s letter in lower case, so {true, false, true} gives the
        // first and third letters.
        if (cycles[i])
            letters += QChar::fromLatin1(Cycles[i].letter).toLower();
    }
    return letters;
}

const OptionDefinition RemindOption{QStringLiteral("remind"), QStringLiteral("N"),
                                    QStringLiteral("ics：每个日子提前 N 天提醒（0 到 30，0 为当天）")};

Checked<std::optional<int>> remindOf(const Options &o, Format format)
{
    // Without --remind there is no reminder and no refusal, whatever the format; with it only ics
    // is accepted, and " 7 " passes through the trim.
    if (!o.isSet(QStringLiteral("remind")))
        return std::optional<int>{};
    if (format != Format::Ics)
        return Bad{QStringLiteral("--remind 只用于 ics 格式")};
    bool ok = false;
    const int days = o.value(QStringLiteral("remind")).trimmed().toInt(&ok);
    if (!ok || days < 0 || days > 30)
        return Bad{QStringLiteral("提前提醒的天数要在0和30之间")};
    return std::optional<int>(days);
}

Checked<LunarDates> lunarDates(const QString &typed, bool leap, const QString &folder)
{
    const DateFields fields = dateFields(typed);
    LunarDates out;
    out.key = lunarKey(fields.year, fields.month, fields.day);
    const LunarLookup found = lookupLunarDate(QDir(folder).filePath(QLatin1String(CalendarFileName)), out.key);
    const LunarAnswer answer = answerFor(found);
    // An empty first date means the lookup failed: bad input when the table was read, ExitFailed
    // when it could not be.
    if (found.first.isEmpty())
        return Bad{answer.line1.trimmed() + u'\n' + answer.line2.trimmed(),
                   found.tableRead ? ExitBadInput : ExitFailed};
    if (leap) {
        if (found.second.isEmpty())
            return Bad{QStringLiteral("农历%1年没有闰%2月")
                           .arg(fields.year.trimmed())
                           .arg(out.key.mid(out.key.size() - 5, 2).toInt())};
        out.dates = {{found.second, true}};
        return out;
    }
    // Without leap the regular date comes first, then any leap one, and the hint only when the
    // converter would show it.
    out.dates = {{found.first, false}};
    if (!found.second.isEmpty()) {
        out.dates.push_back({found.second, true});
        if (answer.showHint)
            out.hint = answer.hint;
    }
    return out;
}

namespace {

const QLatin1String BirthSuffix("birth");
const QLatin1String LunarBirthSuffix("lunar-birth");
const QLatin1String LeapOption("leap");

// "--man-birth" -> "man-lunar-birth".
QString lunarNameOf(const QString &birthName)
{
    // Drops the five letters of "birth" and appends "lunar-birth": "man-birth" gives
    // "man-lunar-birth"; the name must end with "birth".
    return birthName.left(birthName.size() - BirthSuffix.size()) + LunarBirthSuffix;
}

bool isBirthOption(const OptionDefinition &d)
{
    // Excludes lunar options and flags, so only a value-taking "--X-birth" gets a lunar twin.
    return d.name.endsWith(BirthSuffix) && !d.name.endsWith(LunarBirthSuffix) && !d.valueName.isEmpty();
}

} // namespace

std::vector<OptionDefinition> withLunarBirths(std::vector<OptionDefinition> definitions)
{
    std::vector<OptionDefinition> out;
    bool any = false;
    for (const OptionDefinition &d : definitions) {
        out.push_back(d);
        if (!isBirthOption(d))
            continue;
        any = true;
        out.push_back({lunarNameOf(d.name), QStringLiteral("Y-M-D"),
                       QStringLiteral("代替 --%1：农历生日，经农历表换成阳历（1901年到2099年）").arg(d.name)});
    }
    const bool hasLeap =
        std::any_of(out.begin(), out.end(), [](const OptionDefinition &d) { return d.name == LeapOption; });
    // --leap is added once, only when some birth option exists and the table has none by that
    // name.
    if (any && !hasLeap)
        out.push_back({LeapOption, QString(), QStringLiteral("农历生日的月份是闰月")});
    return out;
}

std::optional<Bad> resolveLunarBirths(Options &o, const Environment &env)
{
    // The options of this command line that name a solar birth date.
    QStringList births;
    for (const QString &name : o.names()) {
        if (name.endsWith(LunarBirthSuffix))
            births << name.left(name.size() - LunarBirthSuffix.size()) + BirthSuffix;
    }
    births.sort(); // one order of messages, whatever the command line's
    if (births.isEmpty()) {
        if (o.isSet(LeapOption))
            return Bad{QStringLiteral("--leap 要和农历生日一起用")};
        return std::nullopt;
    }
    for (const QString &birth : births) {
        const QString lunar = lunarNameOf(birth);
        // Solar and lunar forms of the same birth are refused together.
        if (o.isSet(birth))
            return Bad{QStringLiteral("--%1 和 --%2 只能用一个").arg(birth, lunar)};
        const Checked<QString> folder = dataFolder(o, env, QLatin1String(CalendarFileName));
        if (const Bad *bad = badOf(folder))
            return *bad;
        // The one --leap applies to every lunar birthday on the line.
        const Checked<LunarDates> found = lunarDates(o.value(lunar), o.isSet(LeapOption), std::get<QString>(folder));
        if (const Bad *bad = badOf(found))
            return *bad;
        // Never empty: lunarDates refused a missing first date and, with leap, a missing second;
        // front() is the leap date with leap, else the regular one.
        const SolarFields &solar = std::get<LunarDates>(found).dates.front().solar;
        // Each field is trimmed before joining, so padded table fields still read as "Y-M-D".
        o.set(birth, solar.year.trimmed() + u'-' + solar.month.trimmed() + u'-' + solar.day.trimmed());
    }
    return std::nullopt;
}

} // namespace revo::calc
