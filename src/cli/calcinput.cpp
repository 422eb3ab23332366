// SPDX-License-Identifier: GPL-3.0-or-later
// revo-calc's input: the options every command shares, dates, numbers and people as
// typed, register lookups and lunar birthdays.
#include "cli/calcshared.h"

#include "lunar/table/lunarlookup.h"
#include "model/calendar.h"
#include "registers/data/register.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace revo::calc {

// Every note ends with a newline, so the messages collected in err stay one per line.
void note(Environment &env, const QString &text)
{
    env.err += text.toUtf8() + '\n';
}

// Writes the message to stderr and returns the Bad's own exit code, so a caller can simply return
// refuse(...).
int refuse(Environment &env, const Bad &bad)
{
    note(env, bad.message);
    return bad.code;
}

// --- Options every command shares -------------------------------------------

// The couple's two sides, by register or by birth date (couple, match).
const OptionDefinition ManOption{QStringLiteral("man"), QStringLiteral("NAME"),
                                 QStringLiteral("会员资料（男）中的男方")};
// A "-birth" option that has a value name also gets a "-lunar-birth" twin when withLunarBirths
// builds a command's offered options.
const OptionDefinition ManBirthOption{QStringLiteral("man-birth"), QStringLiteral("Y-M-D"),
                                      QStringLiteral("男方的出生日期（代替 --man）")};
const OptionDefinition WomanOption{QStringLiteral("woman"), QStringLiteral("NAME"),
                                   QStringLiteral("会员资料（女）中的女方")};
const OptionDefinition WomanBirthOption{QStringLiteral("woman-birth"), QStringLiteral("Y-M-D"),
                                        QStringLiteral("女方的出生日期（代替 --woman）")};
const OptionDefinition FolderOption{
    QStringLiteral("folder"), QStringLiteral("DIR"),
    QStringLiteral("会员资料、农历表 Calendar.bin 和 site.txt 所在的文件夹（默认：程序的文件夹）")};
const OptionDefinition OutputOption{QStringLiteral("output"), QStringLiteral("FILE"),
                                    QStringLiteral("写入这个文件，不写到标准输出；出错时不留下半截文件"),
                                    QStringLiteral("o")};
const OptionDefinition EncodingOption{QStringLiteral("encoding"), QStringLiteral("utf-8|gbk"),
                                      QStringLiteral("gbk：写出窗口“保存结果”所存的文件（GBK、CRLF，含说明和结尾）")};


// The folder that holds a file the command reads: --folder, else the first of
// the program's folder, the per-user data folder and the installed data folder
// that has it.
Checked<QString> dataFolder(const Options &o, const Environment &env, const QString &file)
{
    // An explicit --folder must be an existing folder. It wins even when the file is not in it,
    // and the search below runs only without it.
    if (o.isSet(QStringLiteral("folder"))) {
        const QString folder = o.value(QStringLiteral("folder"));
        if (!QFileInfo(folder).isDir())
            return Bad{QStringLiteral("找不到文件夹 %1").arg(QDir::toNativeSeparators(folder))};
        return QDir(folder).absolutePath();
    }
    // The order matters: the program's own folder comes before the per-user one, and that comes
    // before ../share/revo beside the executable. Empty entries are skipped.
    const QStringList candidates{env.executableFolder, env.userDataFolder,
                                 QDir(env.executableFolder).filePath(QStringLiteral("../share/revo"))};
    for (const QString &folder : candidates) {
        if (!folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(file)))
            return QDir(folder).absolutePath();
    }
    // When no candidate has the file, the program's folder is returned anyway. Callers such as
    // registerPerson then report the missing file under that path.
    return env.executableFolder;
}

// --- Dates, people and numbers as typed --------------------------------------

// "1979-04-26" as the three fields a window's boxes would hold.
DateFields dateFields(const QString &text)
{
    // Nothing is checked here. "1979-4-26" gives "1979", "4" and "26", and missing parts come back
    // empty, so "1979" leaves month and day empty.
    const QStringList parts = text.trimmed().split(u'-');
    DateFields f;
    f.year = parts.value(0);
    f.month = parts.value(1);
    f.day = parts.value(2);
    return f;
}

// A real date from "Y-M-D" with whole numbers, or the message.
Checked<QDate> parseDate(const QString &text, const QString &wrong)
{
    // The pattern admits a 1–4 digit year and a 1–2 digit month and day, separated by single
    // dashes. dateFromFields then rejects impossible days such as 2023-02-30, and both failures
    // give the caller's message.
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,4})-(\\d{1,2})-(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    const QDate date = m.hasMatch() ? dateFromFields(m.captured(1), m.captured(2), m.captured(3)) : QDate();
    if (!date.isValid())
        return Bad{wrong};
    return date;
}

// The fields a spinner row shows for a date: numbers without leading zeros.
DateFields spinnerFields(const QDate &date)
{
    // For example, 1979-04-26 gives "1979", "4" and "26".
    return {QString::number(date.year()), QString::number(date.month()), QString::number(date.day())};
}

Checked<int> parseNumber(const QString &text, int lowest, int highest, const QString &wrong)
{
    bool ok = false;
    // toInt fails on blank or non-numeric text. Both bounds are inclusive, so remind's range of 0
    // to 30 accepts 0 and 30.
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < lowest || n > highest)
        return Bad{wrong};
    return n;
}

Checked<CycleState> parseState(const QString &text)
{
    const QString t = text.trimmed().toLower();
    // The text is trimmed and lowered, then compared with each state's name and caption. The first
    // state that matches is returned.
    for (const CycleState state : {CycleState::High, CycleState::Low, CycleState::Critical}) {
        if (t == stateName(state) || t == stateCaption(state))
            return state;
    }
    return Bad{QStringLiteral("状态要是 high、low 或 critical（高潮、低潮、临界）")};
}

// "zqt": the ticked cycle boxes (Z intellectual, Q emotional, T physical); "none" or "" for none.
Checked<std::array<bool, 3>> parseCycles(const QString &text)
{
    std::array<bool, 3> ticked{};
    const QString t = text.trimmed().toLower();
    // "none" and an empty text both tick nothing. Letters may repeat or come in any order, so "tz"
    // and "ztz" both tick the first and third cycles.
    if (t == u"none")
        return ticked;
    for (const QChar c : t) {
        // The letter's position in "zqt" is its cycle's index. Any other character, including an
        // inner space, refuses the whole text.
        const qsizetype k = QStringLiteral("zqt").indexOf(c);
        if (k < 0)
            return Bad{QStringLiteral("周期要用字母 z（智力）、q（情绪）、t（体力）表示")};
        ticked[static_cast<size_t>(k)] = true;
    }
    return ticked;
}

// A band "L-U" on the ten-point scale.
Checked<std::pair<int, int>> parseBand(const QString &text)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\d{1,2})-(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    // Read before the match check. With no match, both captures are empty and become 0, but the
    // refusal below fires anyway. The pattern allows only digits, so lower is never negative. For
    // example, "3-7" gives (3,7), while "7-3" and "3-11" are refused.
    const int lower = m.captured(1).toInt(), upper = m.captured(2).toInt();
    if (!m.hasMatch() || upper > 10 || lower > upper)
        return Bad{QStringLiteral("状态范围要在0和10之间")};
    return std::pair{lower, upper};
}

Checked<Person> registerPerson(Sex sex, const QString &name, const Options &o, Environment &env)
{
    // dataFolder finds the register file, so --folder or the search order decides which file is
    // read.
    const QString file = Register::fileName(sex);
    const Checked<QString> folder = dataFolder(o, env, file);
    if (const Bad *bad = badOf(folder))
        return *bad;
    const QString path = QDir(std::get<QString>(folder)).filePath(file);
    if (!QFileInfo::exists(path))
        return Bad{QStringLiteral("找不到会员资料 %1").arg(QDir::toNativeSeparators(path))};
    Register reg(sex);
    // A missing file is refused as bad input before load. A load that fails counts as a machine
    // failure and exits 1.
    const Register::LoadResult loaded = reg.load(std::get<QString>(folder), true);
    if (!loaded.ok)
        return Bad{loaded.error, ExitFailed};
    // Lines that cannot be read do not stop the lookup. Their numbers go to stderr as a note.
    if (!loaded.unreadableLines.isEmpty())
        note(env,
             QStringLiteral("会员资料 %1 的%2无法读取，已略过这些行")
                 .arg(QDir::toNativeSeparators(path), lineNumbers(loaded.unreadableLines)));
    if (name.trimmed().isEmpty())
        return Bad{QStringLiteral("请给出会员的名字")};
    // Only positions from 1 to count()-1 are accepted. Any other result of find, including 0, is
    // reported as not in the register.
    const int position = reg.find(name);
    if (position <= 0 || position >= reg.count())
        return Bad{QStringLiteral("会员资料中没有%1").arg(name)};
    return reg.at(position);
}

// nameOption names a register entry, birthOption gives the date itself.
Checked<std::optional<PersonInput>> personInput(Sex sex, const Options &o, Environment &env, const QString &nameOption,
                                                const QString &birthOption, const QString &labelOption)
{
    // At most one of the two options may be given. With neither, the result is an empty optional
    // rather than a refusal, so each command decides whether the person is required.
    const bool byName = o.isSet(nameOption);
    const bool byBirth = o.isSet(birthOption);
    if (byName && byBirth)
        return Bad{QStringLiteral("--%1 和 --%2 只能用一个").arg(nameOption, birthOption)};
    if (!byName && !byBirth)
        return std::optional<PersonInput>{};
    PersonInput p;
    if (byName) {
        const Checked<Person> found = registerPerson(sex, o.value(nameOption), o, env);
        if (const Bad *bad = badOf(found))
            return *bad;
        p.person = std::get<Person>(found);
        p.fromRegister = true;
        p.name = p.person.name;
        p.birth = p.person.birthDate();
        // A register person keeps the register's own year, month and day texts as the fields. A
        // typed birth keeps its text split as typed.
        p.fields = {p.person.year, p.person.month, p.person.day};
    } else {
        const Checked<QDate> birth = parseDate(o.value(birthOption), QStringLiteral("出生日期不对"));
        if (const Bad *bad = badOf(birth))
            return *bad;
        p.birth = std::get<QDate>(birth);
        p.fields = dateFields(o.value(birthOption));
        // A typed birth takes its name from the value of labelOption.
        p.name = o.value(labelOption);
    }
    return std::optional<PersonInput>(p);
}

Bad birthYearsBad()
{
    // The message is built from PanelBirthYears' first and last year, so it follows that range.
    return {QStringLiteral("出生日期要在%1年和%2年之间").arg(PanelBirthYears.first).arg(PanelBirthYears.last)};
}

Checked<std::optional<PersonInput>> panelPerson(Sex sex, const Options &o, Environment &env, const QDate &chartDate,
                                                const QString &nameOption, const QString &birthOption,
                                                const QString &labelOption)
{
    Checked<std::optional<PersonInput>> p = personInput(sex, o, env, nameOption, birthOption, labelOption);
    // A refusal or an absent person passes through unchanged. Only a found person is checked
    // against the panel's rules.
    if (badOf(p) || !std::get<std::optional<PersonInput>>(p))
        return p;
    const PersonInput &who = *std::get<std::optional<PersonInput>>(p);
    // Register entries are judged by selectionRefusal for the chart date. Typed births only need a
    // year inside PanelBirthYears.
    if (who.fromRegister) {
        const QString refusal = selectionRefusal(who.name, who.person, chartDate);
        if (!refusal.isEmpty())
            return Bad{refusal};
    } else if (!PanelBirthYears.contains(who.birth.year())) {
        return birthYearsBad();
    }
    return p;
}

Checked<Couple> coupleInput(const Options &o, Environment &env, const QString &manBirth,
                            const std::optional<QDate> &chartDate)
{
    // With a chart date, each side must meet the panel's rules (panelPerson). Without one, any
    // valid birth date is taken.
    const auto read = [&](Sex sex, const QString &nameOption, const QString &birthOption, const QString &labelOption) {
        return chartDate ? panelPerson(sex, o, env, *chartDate, nameOption, birthOption, labelOption)
                         : personInput(sex, o, env, nameOption, birthOption, labelOption);
    };
    // The man's birth option name is a parameter, while the woman's is fixed. The man is read
    // first, so when both sides are wrong his refusal is the one reported.
    const auto man = read(Sex::Man, QStringLiteral("man"), manBirth, QStringLiteral("man-name"));
    if (const Bad *bad = badOf(man))
        return *bad;
    const auto woman =
        read(Sex::Woman, QStringLiteral("woman"), QStringLiteral("woman-birth"), QStringLiteral("woman-name"));
    if (const Bad *bad = badOf(woman))
        return *bad;
    return Couple{std::get<std::optional<PersonInput>>(man), std::get<std::optional<PersonInput>>(woman)};
}

Parsed parseOrExit(const QStringList &arguments, CommandLine line, Environment &env)
{
    // The answer kind decides which shared options are appended to the command's own. Tables get
    // format and output, lists also get encoding and remind, and Own gets none.
    switch (line.answer) {
    case Answer::Own:
        break;
    case Answer::Table:
        line.options.insert(line.options.end(), {formatOption(false), OutputOption});
        break;
    case Answer::List:
        line.options.insert(line.options.end(), {formatOption(true), EncodingOption, RemindOption, OutputOption});
        break;
    }
    Parsed p;
    // offered is longer than line.options exactly when lunar twins or --leap were added. That size
    // difference later tells whether lunar births need resolving.
    const std::vector<OptionDefinition> offered = withLunarBirths(line.options);
    // Parse faults are thrown, not returned. run catches the Bad and turns it into the message and
    // the exit code.
    if (const auto fault = p.options.parse(arguments, offered, line.maxPositional))
        throw Bad{*fault + QStringLiteral("（用 --help 查看用法）")};
    // Help is answered before --folder and the lunar births are checked, so --help works even with
    // a wrong folder.
    if (p.options.helpAsked()) {
        env.out += helpText(line.usage, line.purpose, offered).toUtf8();
        throw Finished{ExitOk};
    }
    const QString folder = p.options.value(QStringLiteral("folder"));
    if (p.options.isSet(QStringLiteral("folder")) && !QFileInfo(folder).isDir())
        throw Bad{QStringLiteral("找不到文件夹 %1").arg(QDir::toNativeSeparators(folder))};
    // Resolving lunar birthdays writes their solar dates into p.options. Every later read of a
    // "-birth" option then sees the converted date.
    if (offered.size() != line.options.size()) {
        if (const std::optional<Bad> bad = resolveLunarBirths(p.options, env))
            throw *bad;
    }
    // Only table answers have their format read here. List answers read theirs through
    // listOutputOf.
    if (line.answer == Answer::Table)
        p.format = take(formatOf(p.options, false));
    return p;
}

Checked<DateRange> searchRange(const Options &o, const Environment &env)
{
    // Without --from, the search starts at env.today. Without --to, it ends at 2050-12-31.
    const Checked<QDate> start = o.isSet(QStringLiteral("from"))
        ? parseDate(o.value(QStringLiteral("from")), QStringLiteral("起始日期不对"))
        : Checked<QDate>(env.today);
    if (const Bad *bad = badOf(start))
        return *bad;
    const Checked<QDate> end =
        parseDate(o.value(QStringLiteral("to"), QStringLiteral("2050-12-31")), QStringLiteral("终止日期不对"));
    if (const Bad *bad = badOf(end))
        return *bad;
    // An equal start and end is allowed and gives a one-day range.
    if (std::get<QDate>(end) < std::get<QDate>(start))
        return Bad{QStringLiteral("终止日期早于起始日期")};
    return DateRange{std::get<QDate>(start), std::get<QDate>(end)};
}

QString stateName(CycleState state)
{
    // Critical leaves the switch and reaches the final return, so every state gets a name.
    switch (state) {
    case CycleState::High:
        return QStringLiteral("high");
    case CycleState::Low:
        return QStringLiteral("low");
    case CycleState::Critical:
        break;
    }
    return QStringLiteral("critical");
}

QString cycleLetters(const std::array<bool, 3> &cycles)
{
    QString letters;
    for (size_t i = 0; i < cycles.size(); ++i) {
        // Letters follow the order of Cycles and are lowered, and unticked cycles add nothing. All
        // three false gives an empty text.
        if (cycles[i])
            letters += QChar::fromLatin1(Cycles[i].letter).toLower();
    }
    return letters;
}

const OptionDefinition RemindOption{QStringLiteral("remind"), QStringLiteral("N"),
                                    QStringLiteral("ics：每个日子提前 N 天提醒（0 到 30，0 为当天）")};

Checked<std::optional<int>> remindOf(const Options &o, Format format)
{
    // Without --remind there is no reminder, whatever the format. If it is set with a non-ics
    // format, it is refused before its number is read.
    if (!o.isSet(QStringLiteral("remind")))
        return std::optional<int>{};
    if (format != Format::Ics)
        return Bad{QStringLiteral("--remind 只用于 ics 格式")};
    const Checked<int> days =
        parseNumber(o.value(QStringLiteral("remind")), 0, 30, QStringLiteral("提前提醒的天数要在0和30之间"));
    if (const Bad *bad = badOf(days))
        return *bad;
    return std::optional<int>(std::get<int>(days));
}

Checked<LunarDates> lunarDates(const QString &typed, bool leap, const QString &folder)
{
    const DateFields fields = dateFields(typed);
    LunarDates out;
    // The typed fields become the lookup key, and Calendar.bin is read from the given folder.
    // first holds the ordinary month's solar date, and second the leap month's when the year has
    // one.
    out.key = lunarKey(fields.year, fields.month, fields.day);
    const LunarLookup found = lookupLunarDate(QDir(folder).filePath(QLatin1String(CalendarFileName)), out.key);
    const LunarAnswer answer = answerFor(found);
    // An empty first date means the lookup failed. The message is answerFor's two lines, with exit
    // 2 when the table was read and 1 when it was not.
    if (found.first.isEmpty())
        return Bad{answer.line1.trimmed() + u'\n' + answer.line2.trimmed(),
                   found.tableRead ? ExitBadInput : ExitFailed};
    // With --leap, only the leap month's date is returned, and a year without that leap month is
    // refused.
    if (leap) {
        if (found.second.isEmpty())
            return Bad{QStringLiteral("农历%1年没有闰%2月")
                           .arg(fields.year.trimmed())
                           .arg(out.key.mid(out.key.size() - 5, 2).toInt())};
        out.dates = {{found.second, true}};
        return out;
    }
    // Without --leap, the ordinary month's date comes first. The leap month's date, if any,
    // follows, along with the hint when answerFor asks for it. resolveLunarBirths uses only the
    // front entry.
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
    // birthName must end in "birth", which isBirthOption and resolveLunarBirths ensure before
    // calling.
    return birthName.left(birthName.size() - BirthSuffix.size()) + LunarBirthSuffix;
}

bool isBirthOption(const OptionDefinition &d)
{
    // Flags without a value name, such as --leap, and the lunar options themselves are excluded,
    // so no twin gets a twin of its own.
    return d.name.endsWith(BirthSuffix) && !d.name.endsWith(LunarBirthSuffix) && !d.valueName.isEmpty();
}

} // namespace

std::vector<OptionDefinition> withLunarBirths(std::vector<OptionDefinition> definitions)
{
    std::vector<OptionDefinition> out;
    bool any = false;
    for (const OptionDefinition &d : definitions) {
        // Each twin is placed right after its solar option, so the help text lists them together.
        out.push_back(d);
        if (!isBirthOption(d))
            continue;
        any = true;
        out.push_back({lunarNameOf(d.name), QStringLiteral("Y-M-D"),
                       QStringLiteral("代替 --%1：农历生日，经农历表换成阳历（1901年到2099年）").arg(d.name)});
    }
    const bool hasLeap =
        std::any_of(out.begin(), out.end(), [](const OptionDefinition &d) { return d.name == LeapOption; });
    // --leap is added only once: when some twin exists and the command does not already offer it.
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
    // With several lunar options, the sort fixes which one is checked first, and so which refusal
    // is reported.
    births.sort(); // one order of messages, whatever the command line's
    // --leap without any lunar birthday is refused.
    if (births.isEmpty()) {
        if (o.isSet(LeapOption))
            return Bad{QStringLiteral("--leap 要和农历生日一起用")};
        return std::nullopt;
    }
    for (const QString &birth : births) {
        const QString lunar = lunarNameOf(birth);
        // One person may not be given both a solar and a lunar birth date.
        if (o.isSet(birth))
            return Bad{QStringLiteral("--%1 和 --%2 只能用一个").arg(birth, lunar)};
        const Checked<QString> folder = dataFolder(o, env, QLatin1String(CalendarFileName));
        if (const Bad *bad = badOf(folder))
            return *bad;
        const Checked<LunarDates> found = lunarDates(o.value(lunar), o.isSet(LeapOption), std::get<QString>(folder));
        if (const Bad *bad = badOf(found))
            return *bad;
        const SolarFields &solar = std::get<LunarDates>(found).dates.front().solar;
        // The converted date is written back as "Y-M-D" into the solar option, so later parsing
        // with parseDate and dateFields treats it like a typed birth.
        o.set(birth, solar.year.trimmed() + u'-' + solar.month.trimmed() + u'-' + solar.day.trimmed());
    }
    return std::nullopt;
}

} // namespace revo::calc
