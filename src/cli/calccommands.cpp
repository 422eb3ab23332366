// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/calccommands.h"

#include "chart/chartpicture.h"
#include "cli/calcoptions.h"
#include "cli/calcoutput.h"
#include "cli/calcshared.h"
#include "engines/icalendar.h"
#include "engines/partnersearch.h"
#include "engines/resultexport.h"
#include "engines/resultlistmodel.h"
#include "engines/searchengine.h"
#include "engines/searchoutcome.h"
#include "lunar/lunarlookup.h"
#include "model/calendar.h"
#include "model/cycles.h"
#include "model/version.h"
#include "registers/register.h"
#include "storage/textfile.h"
#include "web/siteconfig.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QRegularExpression>

#include <climits>
#include <variant>

namespace revo::calc {

void note(Environment &env, const QString &text)
{
    env.err += text.toUtf8() + '\n';
}

int refuse(Environment &env, const Bad &bad)
{
    note(env, bad.message);
    return bad.code;
}

// --- Options every command shares -------------------------------------------

const OptionDefinition FolderOption{
    QStringLiteral("folder"), QStringLiteral("DIR"),
    QStringLiteral("会员资料、农历表 Calendar.bin 和 site.txt 所在的文件夹（默认：程序的文件夹）")};
const OptionDefinition OutputOption{QStringLiteral("output"), QStringLiteral("FILE"),
                                    QStringLiteral("写入这个文件，不写到标准输出；出错时不留下半截文件"),
                                    QStringLiteral("o")};
const OptionDefinition EncodingOption{QStringLiteral("encoding"), QStringLiteral("utf-8|gbk"),
                                      QStringLiteral("gbk：写出窗口“保存结果”所存的文件（GBK、CRLF，含说明和结尾）")};

OptionDefinition formatOption(bool withCalendar)
{
    return {QStringLiteral("format"),
            withCalendar ? QStringLiteral("text|csv|json|ics") : QStringLiteral("text|csv|json"),
            withCalendar ? QStringLiteral("输出格式（默认 text：与窗口列出的行相同；ics：日历文件）")
                         : QStringLiteral("输出格式（默认 text）")};
}

Checked<Format> formatOf(const Options &o, bool withCalendar)
{
    const QString f = o.value(QStringLiteral("format"), QStringLiteral("text")).toLower();
    if (f == u"text")
        return Format::Text;
    if (f == u"csv")
        return Format::Csv;
    if (f == u"json")
        return Format::Json;
    if (f == u"ics" && withCalendar)
        return Format::Ics;
    return Bad{withCalendar ? QStringLiteral("输出格式要是 text、csv、json 或 ics")
                            : QStringLiteral("输出格式要是 text、csv 或 json")};
}

// Whether the window's saved file is asked for.
Checked<bool> gbkOf(const Options &o, Format format)
{
    const QString e = o.value(QStringLiteral("encoding"), QStringLiteral("utf-8")).toLower();
    if (e == u"utf-8" || e == u"utf8")
        return false;
    if (e != u"gbk")
        return Bad{QStringLiteral("编码要是 utf-8 或 gbk")};
    if (format != Format::Text)
        return Bad{QStringLiteral("gbk 编码只用于 text 格式")};
    return true;
}

// The folder that holds a file the command reads: --folder, else the first of
// the program's folder, the per-user data folder and the installed data folder
// that has it.
Checked<QString> dataFolder(const Options &o, const Environment &env, const QString &file)
{
    if (o.isSet(QStringLiteral("folder"))) {
        const QString folder = o.value(QStringLiteral("folder"));
        if (!QFileInfo(folder).isDir())
            return Bad{QStringLiteral("找不到文件夹 %1").arg(QDir::toNativeSeparators(folder))};
        return QDir(folder).absolutePath();
    }
    const QStringList candidates{env.executableFolder, env.userDataFolder,
                                 QDir(env.executableFolder).filePath(QStringLiteral("../share/revo"))};
    for (const QString &folder : candidates) {
        if (!folder.isEmpty() && QFileInfo::exists(QDir(folder).filePath(file)))
            return QDir(folder).absolutePath();
    }
    return env.executableFolder;
}

// --- Dates, people and numbers as typed --------------------------------------

// "1979-04-26" as the three fields a window's boxes would hold.
DateFields dateFields(const QString &text)
{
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
    return {QString::number(date.year()), QString::number(date.month()), QString::number(date.day())};
}

Checked<int> parseNumber(const QString &text, int lowest, int highest, const QString &wrong)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < lowest || n > highest)
        return Bad{wrong};
    return n;
}

Checked<CycleState> parseState(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"high" || t == u"高潮")
        return CycleState::High;
    if (t == u"low" || t == u"低潮")
        return CycleState::Low;
    if (t == u"critical" || t == u"临界")
        return CycleState::Critical;
    return Bad{QStringLiteral("状态要是 high、low 或 critical（高潮、低潮、临界）")};
}

// "zqt": the ticked cycle boxes (Z intellectual, Q emotional, T physical); "none" or "" for none.
Checked<std::array<bool, 3>> parseCycles(const QString &text)
{
    std::array<bool, 3> ticked{};
    const QString t = text.trimmed().toLower();
    if (t == u"none")
        return ticked;
    for (const QChar c : t) {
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
    const int lower = m.captured(1).toInt(), upper = m.captured(2).toInt();
    if (!m.hasMatch() || upper > 10 || lower > upper)
        return Bad{QStringLiteral("状态范围要在0和10之间")};
    return std::pair{lower, upper};
}

Checked<Person> registerPerson(Sex sex, const QString &name, const Options &o, Environment &env)
{
    const QString file = Register::fileName(sex);
    const Checked<QString> folder = dataFolder(o, env, file);
    if (const Bad *bad = badOf(folder))
        return *bad;
    const QString path = QDir(std::get<QString>(folder)).filePath(file);
    if (!QFileInfo::exists(path))
        return Bad{QStringLiteral("找不到会员资料 %1").arg(QDir::toNativeSeparators(path))};
    Register reg(sex);
    const Register::LoadResult loaded = reg.load(std::get<QString>(folder), true);
    if (!loaded.ok)
        return Bad{loaded.error, ExitFailed};
    if (!loaded.unreadableLines.isEmpty())
        note(env,
             QStringLiteral("会员资料 %1 的%2无法读取，已略过这些行")
                 .arg(QDir::toNativeSeparators(path), lineNumbers(loaded.unreadableLines)));
    if (name.trimmed().isEmpty())
        return Bad{QStringLiteral("请给出会员的名字")};
    const int position = reg.find(name);
    if (position <= 0 || position >= reg.count())
        return Bad{QStringLiteral("会员资料中没有%1").arg(name)};
    return reg.at(position);
}

// nameOption names a register entry, birthOption gives the date itself.
Checked<std::optional<PersonInput>> personInput(Sex sex, const Options &o, Environment &env, const QString &nameOption,
                                                const QString &birthOption, const QString &labelOption)
{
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
        p.fields = {p.person.year, p.person.month, p.person.day};
    } else {
        const Checked<QDate> birth = parseDate(o.value(birthOption), QStringLiteral("出生日期不对"));
        if (const Bad *bad = badOf(birth))
            return *bad;
        p.birth = std::get<QDate>(birth);
        p.fields = dateFields(o.value(birthOption));
        p.name = o.value(labelOption);
    }
    return std::optional<PersonInput>(p);
}

// A birth typed as a date: the years the chart panel's spinners hold.
Bad birthYearsBad()
{
    return {QStringLiteral("出生日期要在%1年和%2年之间").arg(PanelBirthYears.first).arg(PanelBirthYears.last)};
}

// The chart panel's people: by name the panel's selection rules apply; by
// date the panel's spinners' range does.
Checked<std::optional<PersonInput>> panelPerson(Sex sex, const Options &o, Environment &env, const QDate &chartDate,
                                                const QString &nameOption, const QString &birthOption,
                                                const QString &labelOption)
{
    Checked<std::optional<PersonInput>> p = personInput(sex, o, env, nameOption, birthOption, labelOption);
    if (badOf(p) || !std::get<std::optional<PersonInput>>(p))
        return p;
    const PersonInput &who = *std::get<std::optional<PersonInput>>(p);
    if (who.fromRegister) {
        const QString refusal = selectionRefusal(who.name, who.person, chartDate);
        if (!refusal.isEmpty())
            return Bad{refusal};
    } else if (!PanelBirthYears.contains(who.birth.year())) {
        return birthYearsBad();
    }
    return p;
}

struct Couple
{
    std::optional<PersonInput> man;
    std::optional<PersonInput> woman;
};

// The man (--man or manBirth), then the woman; with a chart date, as the chart panel takes them.
Checked<Couple> coupleInput(const Options &o, Environment &env, const QString &manBirth,
                            const std::optional<QDate> &chartDate)
{
    const auto read = [&](Sex sex, const QString &nameOption, const QString &birthOption, const QString &labelOption) {
        return chartDate ? panelPerson(sex, o, env, *chartDate, nameOption, birthOption, labelOption)
                         : personInput(sex, o, env, nameOption, birthOption, labelOption);
    };
    const auto man = read(Sex::Man, QStringLiteral("man"), manBirth, QStringLiteral("man-name"));
    if (const Bad *bad = badOf(man))
        return *bad;
    const auto woman =
        read(Sex::Woman, QStringLiteral("woman"), QStringLiteral("woman-birth"), QStringLiteral("woman-name"));
    if (const Bad *bad = badOf(woman))
        return *bad;
    return Couple{std::get<std::optional<PersonInput>>(man), std::get<std::optional<PersonInput>>(woman)};
}

// --- Result lists ------------------------------------------------------------

QByteArray jsonString(const QString &text)
{
    QByteArray out = "\"";
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'"':
            out += "\\\"";
            break;
        case u'\\':
            out += "\\\\";
            break;
        case u'\n':
            out += "\\n";
            break;
        case u'\r':
            out += "\\r";
            break;
        case u'\t':
            out += "\\t";
            break;
        default:
            if (c.unicode() < 0x20)
                out += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
            else
                out += QString(c).toUtf8();
        }
    }
    return out + '"';
}

QByteArray isoDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

// How the window ends a search, as the text of its status and verdict fields.
struct ListNotes
{
    QString status;
    QString verdict;  // baby4's two verdict labels on one line, when shown
    QByteArray query; // what was asked, as a JSON object
};

// How a search's list is written, from --format and --encoding.
struct ListOutput
{
    QString command;
    Format format = Format::Text;
    bool gbk = false;
    bool withAuthor = true; // the saved file's footer
    std::optional<int> remind;
};

Checked<ListOutput> listOutputOf(const Options &o, const QString &command)
{
    const Checked<Format> format = formatOf(o, true);
    if (const Bad *bad = badOf(format))
        return *bad;
    const Checked<bool> gbk = gbkOf(o, std::get<Format>(format));
    if (const Bad *bad = badOf(gbk))
        return *bad;
    const Checked<std::optional<int>> remind = remindOf(o, std::get<Format>(format));
    if (const Bad *bad = badOf(remind))
        return *bad;
    return ListOutput{command, std::get<Format>(format), std::get<bool>(gbk), true,
                      std::get<std::optional<int>>(remind)};
}

ResultFooter footerOf(const Options &o, const Environment &env, bool withAuthor)
{
    const Checked<QString> folder = dataFolder(o, env, SiteFileName);
    const SiteConfig site =
        readSiteConfig(std::holds_alternative<QString>(folder) ? std::get<QString>(folder) : QString());
    ResultFooter footer{programCaption(), site.author, site.makerPage()};
    footer.withAuthor = withAuthor;
    return footer;
}

// The window's saved file and calendar file are laid out from the search's export.
template<typename Export>
int emitList(const Options &o, Environment &env, const ListOutput &how, const ResultListModel &results,
             const ListNotes &notes, const Export &e,
             QStringList (*fileLayout)(const Export &, const QStringList &, const ResultFooter &),
             CalendarFile (*calendar)(const Export &, const QDateTime &))
{
    const ResultFooter footer = footerOf(o, env, how.withAuthor);
    note(env, notes.status);
    if (!notes.verdict.isEmpty())
        note(env, notes.verdict);
    QByteArray bytes;
    switch (how.format) {
    case Format::Text:
        if (how.gbk) {
            // The window refuses to save an empty list.
            if (results.count() == 0)
                return refuse(env, {QStringLiteral("没有结果需要保存"), ExitFailed});
            const WriteResult encoded = encodeTextLines(fileLayout(e, results.lines(), footer), bytes);
            if (!encoded.ok)
                return refuse(env, {encoded.error, ExitFailed});
        } else {
            bytes = results.text().toUtf8();
        }
        break;
    case Format::Csv:
        bytes = "number,date\n";
        for (int row = 0; row < results.count(); ++row)
            bytes += QByteArray::number(row + 1) + ',' + isoDate(results.dateAt(row)) + '\n';
        break;
    case Format::Json:
        bytes = "{\"command\":" + jsonString(how.command) + ",\"query\":" + notes.query +
            ",\"status\":" + jsonString(notes.status);
        if (!notes.verdict.isEmpty())
            bytes += ",\"verdict\":" + jsonString(notes.verdict);
        bytes += ",\"count\":" + QByteArray::number(results.count()) + ",\"results\":[";
        for (int row = 0; row < results.count(); ++row) {
            if (row > 0)
                bytes += ',';
            bytes +=
                "{\"number\":" + QByteArray::number(row + 1) + ",\"date\":\"" + isoDate(results.dateAt(row)) + "\"}";
        }
        bytes += "]}\n";
        break;
    case Format::Ics: {
        CalendarFile file = calendar(e, QDateTime::currentDateTime());
        file.remindDays = how.remind;
        bytes = icsBytes(file, results.dates());
        break;
    }
    }
    return deliver(o, env, bytes);
}

Parsed parseCommand(const QStringList &arguments, const std::vector<OptionDefinition> &definitions, int maxPositional,
                    const QString &usage, const QString &purpose, Environment &env)
{
    Parsed p;
    const std::vector<OptionDefinition> offered = withLunarBirths(definitions);
    if (const auto fault = p.options.parse(arguments, offered, maxPositional)) {
        p.exit = refuse(env, {*fault + QStringLiteral("（用 --help 查看用法）")});
    } else if (p.options.helpAsked()) {
        env.out += helpText(usage, purpose, offered).toUtf8();
        p.exit = ExitOk;
    } else if (p.options.isSet(QStringLiteral("folder")) &&
               !QFileInfo(p.options.value(QStringLiteral("folder"))).isDir()) {
        p.exit = refuse(env,
                        {QStringLiteral("找不到文件夹 %1")
                             .arg(QDir::toNativeSeparators(p.options.value(QStringLiteral("folder"))))});
    } else if (offered.size() != definitions.size()) {
        if (const std::optional<Bad> bad = resolveLunarBirths(p.options, env))
            p.exit = refuse(env, *bad);
    }
    return p;
}

// A command that writes a small table: its own options, then --format and
// --output; a wrong format ends it too.
Parsed parseTableCommand(const QStringList &arguments, std::vector<OptionDefinition> definitions, int maxPositional,
                         const QString &usage, const QString &purpose, Environment &env)
{
    definitions.push_back(formatOption(false));
    definitions.push_back(OutputOption);
    Parsed p = parseCommand(arguments, definitions, maxPositional, usage, purpose, env);
    if (p.exit)
        return p;
    const Checked<Format> format = formatOf(p.options, false);
    if (const Bad *bad = badOf(format))
        p.exit = refuse(env, *bad);
    else
        p.format = std::get<Format>(format);
    return p;
}

// A command that lists dates: its own options, then how the list is written.
Parsed parseListCommand(const QStringList &arguments, std::vector<OptionDefinition> definitions, const QString &usage,
                        const QString &purpose, Environment &env)
{
    definitions.push_back(formatOption(true));
    definitions.push_back(EncodingOption);
    definitions.push_back(RemindOption);
    definitions.push_back(OutputOption);
    return parseCommand(arguments, definitions, 0, usage, purpose, env);
}

Checked<DateRange> searchRange(const Options &o, const Environment &env)
{
    const Checked<QDate> start = o.isSet(QStringLiteral("from"))
        ? parseDate(o.value(QStringLiteral("from")), QStringLiteral("起始日期不对"))
        : Checked<QDate>(env.today);
    if (const Bad *bad = badOf(start))
        return *bad;
    const Checked<QDate> end =
        parseDate(o.value(QStringLiteral("to"), QStringLiteral("2050-12-31")), QStringLiteral("终止日期不对"));
    if (const Bad *bad = badOf(end))
        return *bad;
    if (std::get<QDate>(end) < std::get<QDate>(start))
        return Bad{QStringLiteral("终止日期早于起始日期")};
    return DateRange{std::get<QDate>(start), std::get<QDate>(end)};
}

namespace {

// --- days: okdate3 -----------------------------------------------------------

int daysCommand(const QStringList &arguments, Environment &env)
{
    const std::vector<OptionDefinition> definitions{
        {QStringLiteral("birth"), QStringLiteral("Y-M-D"), QStringLiteral("查询这个出生日期的人")},
        {QStringLiteral("name"), QStringLiteral("NAME"), QStringLiteral("和 --birth 一起：结果文件里这个人的名字")},
        {QStringLiteral("man"), QStringLiteral("NAME"), QStringLiteral("查询会员资料（男）中的这个人")},
        {QStringLiteral("woman"), QStringLiteral("NAME"), QStringLiteral("查询会员资料（女）中的这个人")},
        FolderOption,
        {QStringLiteral("from"), QStringLiteral("Y-M-D"),
         QStringLiteral("查询日期范围的开始（默认：今天；1000年到2989年）")},
        {QStringLiteral("to"), QStringLiteral("Y-M-D"),
         QStringLiteral("查询日期范围的结束，这一天本身不查（默认：2050-12-31）")},
        {QStringLiteral("mode"), QStringLiteral("a|b"),
         QStringLiteral("A方式：所选周期都处于状态（默认）；B方式：三项中至少 N 项处于状态")},
        {QStringLiteral("cycles"), QStringLiteral("zqt"),
         QStringLiteral("A方式的周期：z 智力、q 情绪、t 体力（默认 zqt）")},
        {QStringLiteral("state"), QStringLiteral("high|low|critical"),
         QStringLiteral("状态：高潮、低潮、临界（默认 high）")},
        {QStringLiteral("at-least"), QStringLiteral("N"), QStringLiteral("B方式的 N：1 或 2（默认 2）")},
    };
    Parsed parsed = parseListCommand(
        arguments, definitions, QStringLiteral("revo-calc days (--birth Y-M-D | --man NAME | --woman NAME) [选项]"),
        QStringLiteral("查询综合指数较高的日期：列出日期范围内一个人所选周期处于所选状态的日子，与窗口“查询综合指数较高"
                       "的日期”相同。"),
        env);
    if (parsed.exit)
        return *parsed.exit;
    const Options &o = parsed.options;

    const int given = int(o.isSet(QStringLiteral("birth"))) + int(o.isSet(QStringLiteral("man"))) +
        int(o.isSet(QStringLiteral("woman")));
    if (given != 1)
        return refuse(env, {QStringLiteral("请用 --birth、--man 或 --woman 选一个人")});
    const Checked<ListOutput> how = listOutputOf(o, QStringLiteral("days"));
    if (const Bad *bad = badOf(how))
        return refuse(env, *bad);

    const Sex sex = o.isSet(QStringLiteral("woman")) ? Sex::Woman : Sex::Man;
    const auto person = o.isSet(QStringLiteral("birth"))
        ? personInput(sex, o, env, QStringLiteral("man"), QStringLiteral("birth"), QStringLiteral("name"))
        : personInput(sex, o, env, sex == Sex::Man ? QStringLiteral("man") : QStringLiteral("woman"),
                      QStringLiteral("birth"), QStringLiteral("name"));
    if (const Bad *bad = badOf(person))
        return refuse(env, *bad);
    const PersonInput &who = *std::get<std::optional<PersonInput>>(person);
    if (!who.fromRegister && !PanelBirthYears.contains(who.birth.year()))
        return refuse(env, birthYearsBad());

    const Checked<DateRange> range = searchRange(o, env);
    if (const Bad *bad = badOf(range))
        return refuse(env, *bad);
    const QString mode = o.value(QStringLiteral("mode"), QStringLiteral("a")).toLower();
    if (mode != u"a" && mode != u"b")
        return refuse(env, {QStringLiteral("查询方式要是 a 或 b")});
    const bool modeB = mode == u"b";
    const Checked<std::array<bool, 3>> cycles = parseCycles(o.value(QStringLiteral("cycles"), QStringLiteral("zqt")));
    if (const Bad *bad = badOf(cycles))
        return refuse(env, *bad);
    const Checked<CycleState> state = parseState(o.value(QStringLiteral("state"), QStringLiteral("high")));
    if (const Bad *bad = badOf(state))
        return refuse(env, *bad);
    const Checked<int> atLeast = parseNumber(o.value(QStringLiteral("at-least"), QStringLiteral("2")), INT_MIN, INT_MAX,
                                             QStringLiteral("项数要在1和2之间"));
    if (const Bad *bad = badOf(atLeast))
        return refuse(env, *bad);

    // As the window holds it: mode B clears the cycle boxes.
    OkdateSearch s;
    s.birth = who.birth;
    s.start = std::get<DateRange>(range).start;
    s.end = std::get<DateRange>(range).end;
    const CycleBand band = bandOf(std::get<CycleState>(state));
    s.lowerN = static_cast<int>(band.lowerN);
    s.upperN = static_cast<int>(band.upperN);
    s.cycles = modeB ? std::array<bool, 3>{} : std::get<std::array<bool, 3>>(cycles);
    s.modeB = modeB;
    s.atLeast = std::get<int>(atLeast);
    const revo::Checked<OkdateSearch> checked = checkOkdateSearch(s);
    if (const QString *error = refusalOf(checked))
        return refuse(env, {*error});

    const std::vector<int> offsets = runOkdateSearch(s).offsets;
    const QString status = foundDaysStatus(static_cast<int>(offsets.size()));
    const ListOutput &output = std::get<ListOutput>(how);
    if (output.format == Format::Text && !output.gbk) {
        // The widest searches find several hundred thousand days: their lines go straight to bytes.
        note(env, status);
        return deliverParts(o, env, [&](const std::function<bool(const QByteArray &)> &write) {
            return resultLineSlices(s.start, offsets, write);
        });
    }
    ResultListModel results;
    results.setDays(s.start, offsets);

    OkdateExport e;
    e.name = who.name;
    e.birth = who.fields;
    e.start = spinnerFields(s.start);
    e.end = spinnerFields(s.end);
    e.modeB = s.modeB;
    e.atLeast = s.atLeast;
    e.cycles = s.cycles;
    e.state = std::get<CycleState>(state);
    JsonObject query;
    query.text("name", who.name).date("birth", who.birth).date("from", s.start).date("to", s.end);
    query.text("mode", modeB ? QStringLiteral("b") : QStringLiteral("a"));
    if (modeB)
        query.number("at_least", s.atLeast);
    else
        query.text("cycles", cycleLetters(s.cycles));
    query.text("state", stateName(*e.state));
    return emitList(o, env, output, results, {status, {}, query.bytes()}, e, okdate3Layout, okdate3Calendar);
}

// --- couple: baby4 -------------------------------------------------------------

int coupleCommand(const QStringList &arguments, Environment &env)
{
    const std::vector<OptionDefinition> definitions{
        {QStringLiteral("man"), QStringLiteral("NAME"), QStringLiteral("会员资料（男）中的男方")},
        {QStringLiteral("man-birth"), QStringLiteral("Y-M-D"), QStringLiteral("男方的出生日期（代替 --man）")},
        {QStringLiteral("man-name"), QStringLiteral("NAME"),
         QStringLiteral("和 --man-birth 一起：男方的名字（默认“男”）")},
        {QStringLiteral("woman"), QStringLiteral("NAME"), QStringLiteral("会员资料（女）中的女方")},
        {QStringLiteral("woman-birth"), QStringLiteral("Y-M-D"), QStringLiteral("女方的出生日期（代替 --woman）")},
        {QStringLiteral("woman-name"), QStringLiteral("NAME"),
         QStringLiteral("和 --woman-birth 一起：女方的名字（默认“女”）")},
        FolderOption,
        {QStringLiteral("from"), QStringLiteral("Y-M-D"),
         QStringLiteral("日期范围的开始（默认：今天；1901年到2050年）")},
        {QStringLiteral("to"), QStringLiteral("Y-M-D"),
         QStringLiteral("日期范围的结束，这一天本身不查（默认：2050-12-31）")},
        {QStringLiteral("mode"), QStringLiteral("a|b|c"),
         QStringLiteral("A方式：所选周期都处于状态（默认）；B方式：两人共有 N 项；C方式：两人各有 N 项")},
        {QStringLiteral("man-cycles"), QStringLiteral("zqt"),
         QStringLiteral("A方式男方的周期：z 智力、q 情绪、t 体力（给了男方时默认 zqt）")},
        {QStringLiteral("woman-cycles"), QStringLiteral("zqt"),
         QStringLiteral("A方式女方的周期（给了女方时默认 zqt）")},
        {QStringLiteral("man-state"), QStringLiteral("high|low|critical"), QStringLiteral("男方的状态（默认 high）")},
        {QStringLiteral("woman-state"), QStringLiteral("high|low|critical"), QStringLiteral("女方的状态（默认 high）")},
        {QStringLiteral("man-band"), QStringLiteral("L-U"),
         QStringLiteral("男方状态的范围，0到10（默认：状态的范围）")},
        {QStringLiteral("woman-band"), QStringLiteral("L-U"), QStringLiteral("女方状态的范围，0到10")},
        {QStringLiteral("together"), QStringLiteral("N"), QStringLiteral("B方式的 N：3 到 5（默认 3）")},
        {QStringLiteral("each"), QStringLiteral("N"), QStringLiteral("C方式的 N：1 或 2（默认 1）")},
    };
    Parsed parsed = parseListCommand(
        arguments, definitions,
        QStringLiteral("revo-calc couple (--man NAME | --man-birth Y-M-D) (--woman NAME | --woman-birth Y-M-D) [选项]"),
        QStringLiteral(
            "优生、婚姻：列出两个人所选周期处于所选状态的日子，与窗口“优生、婚姻”相同；六项都查且状态相同时给出评语。"),
        env);
    if (parsed.exit)
        return *parsed.exit;
    const Options &o = parsed.options;

    const Checked<ListOutput> how = listOutputOf(o, QStringLiteral("couple"));
    if (const Bad *bad = badOf(how))
        return refuse(env, *bad);
    const Checked<Couple> people = coupleInput(o, env, QStringLiteral("man-birth"), std::nullopt);
    if (const Bad *bad = badOf(people))
        return refuse(env, *bad);
    const std::optional<PersonInput> &his = std::get<Couple>(people).man;
    const std::optional<PersonInput> &hers = std::get<Couple>(people).woman;
    if (!his && !hers)
        return refuse(env, {QStringLiteral("请用 --man 或 --man-birth、--woman 或 --woman-birth 选人")});

    const Checked<DateRange> range = searchRange(o, env);
    if (const Bad *bad = badOf(range))
        return refuse(env, *bad);
    const QString mode = o.value(QStringLiteral("mode"), QStringLiteral("a")).toLower();
    if (mode != u"a" && mode != u"b" && mode != u"c")
        return refuse(env, {QStringLiteral("组合方式要是 a、b 或 c")});
    const Checked<std::array<bool, 3>> manCycles =
        parseCycles(o.value(QStringLiteral("man-cycles"), his ? QStringLiteral("zqt") : QStringLiteral("none")));
    if (const Bad *bad = badOf(manCycles))
        return refuse(env, *bad);
    const Checked<std::array<bool, 3>> womanCycles =
        parseCycles(o.value(QStringLiteral("woman-cycles"), hers ? QStringLiteral("zqt") : QStringLiteral("none")));
    if (const Bad *bad = badOf(womanCycles))
        return refuse(env, *bad);
    const Checked<CycleState> manState = parseState(o.value(QStringLiteral("man-state"), QStringLiteral("high")));
    if (const Bad *bad = badOf(manState))
        return refuse(env, *bad);
    const Checked<CycleState> womanState = parseState(o.value(QStringLiteral("woman-state"), QStringLiteral("high")));
    if (const Bad *bad = badOf(womanState))
        return refuse(env, *bad);
    auto band = [&](const QString &option, CycleState state) -> Checked<std::pair<int, int>> {
        if (o.isSet(option))
            return parseBand(o.value(option));
        const CycleBand b = bandOf(state);
        return std::pair{static_cast<int>(b.lowerN), static_cast<int>(b.upperN)};
    };
    const Checked<std::pair<int, int>> manBand = band(QStringLiteral("man-band"), std::get<CycleState>(manState));
    if (const Bad *bad = badOf(manBand))
        return refuse(env, *bad);
    const Checked<std::pair<int, int>> womanBand = band(QStringLiteral("woman-band"), std::get<CycleState>(womanState));
    if (const Bad *bad = badOf(womanBand))
        return refuse(env, *bad);
    const Checked<int> together = parseNumber(o.value(QStringLiteral("together"), QStringLiteral("3")), INT_MIN,
                                              INT_MAX, QStringLiteral("两人共有的项数要在3和5之间"));
    if (const Bad *bad = badOf(together))
        return refuse(env, *bad);
    const Checked<int> each = parseNumber(o.value(QStringLiteral("each"), QStringLiteral("1")), INT_MIN, INT_MAX,
                                          QStringLiteral("两人各有的项数要在1和2之间"));
    if (const Bad *bad = badOf(each))
        return refuse(env, *bad);

    // As the window holds it: modes B and C clear every cycle box and tick both people.
    const bool byMode = mode != u"a";
    CoupleSearch s;
    s.man = {his ? his->birth : QDate(), std::get<std::pair<int, int>>(manBand).first,
             std::get<std::pair<int, int>>(manBand).second,
             byMode ? std::array<bool, 3>{} : std::get<std::array<bool, 3>>(manCycles)};
    s.woman = {hers ? hers->birth : QDate(), std::get<std::pair<int, int>>(womanBand).first,
               std::get<std::pair<int, int>>(womanBand).second,
               byMode ? std::array<bool, 3>{} : std::get<std::array<bool, 3>>(womanCycles)};
    s.start = std::get<DateRange>(range).start;
    s.end = std::get<DateRange>(range).end;
    s.modeB = mode == u"b";
    s.modeC = mode == u"c";
    s.togetherAtLeast = std::get<int>(together);
    s.eachAtLeast = std::get<int>(each);
    const revo::Checked<CoupleSearch> checked = checkCoupleSearch(s);
    if (const QString *error = refusalOf(checked))
        return refuse(env, {*error});

    const SearchResult r = runCoupleSearch(std::get<CoupleSearch>(checked));
    ResultListModel results;
    results.setDays(s.start, r.offsets);

    const auto anyOf = [](const std::array<bool, 3> &c) { return c[0] || c[1] || c[2]; };
    CoupleExport e;
    e.manBox = byMode || anyOf(s.man.cycles);
    e.womanBox = byMode || anyOf(s.woman.cycles);
    e.manName =
        his ? (his->fromRegister || o.isSet(QStringLiteral("man-name")) ? his->name : QStringLiteral("男")) : QString();
    e.womanName = hers
        ? (hers->fromRegister || o.isSet(QStringLiteral("woman-name")) ? hers->name : QStringLiteral("女"))
        : QString();
    e.start = spinnerFields(s.start);
    e.end = spinnerFields(s.end);
    e.modeB = s.modeB;
    e.modeC = s.modeC;
    e.together = s.togetherAtLeast;
    e.each = s.eachAtLeast;
    e.manCycles = s.man.cycles;
    e.womanCycles = s.woman.cycles;
    e.manState = std::get<CycleState>(manState);
    e.womanState = std::get<CycleState>(womanState);

    // The window's status and verdict.
    const CoupleOutcome outcome = coupleOutcome(r, e.manState, e.womanState);
    ListNotes notes;
    notes.status = outcome.status;
    if (outcome.verdict)
        notes.verdict = coupleNames(e.manName, e.womanName) + QStringLiteral("：") + *outcome.verdict;
    const auto personQuery = [&](const std::optional<PersonInput> &who, const CouplePerson &p, const QString &name,
                                 CycleState state) {
        JsonObject q;
        q.text("name", name).date("birth", who->birth);
        if (!byMode)
            q.text("cycles", cycleLetters(p.cycles));
        q.text("state", stateName(state));
        q.raw("band", '[' + QByteArray::number(p.lowerN) + ',' + QByteArray::number(p.upperN) + ']');
        return q.bytes();
    };
    JsonObject query;
    if (his)
        query.raw("man", personQuery(his, s.man, e.manName, *e.manState));
    if (hers)
        query.raw("woman", personQuery(hers, s.woman, e.womanName, *e.womanState));
    query.date("from", s.start).date("to", s.end).text("mode", mode);
    if (s.modeB)
        query.number("together", s.togetherAtLeast);
    if (s.modeC)
        query.number("each", s.eachAtLeast);
    notes.query = query.bytes();
    return emitList(o, env, std::get<ListOutput>(how), results, notes, e, baby4Layout, baby4Calendar);
}

// --- partner: friends5 ----------------------------------------------------------

int partnerCommand(const QStringList &arguments, Environment &env)
{
    const std::vector<OptionDefinition> definitions{
        {QStringLiteral("birth"), QStringLiteral("Y-M-D"), QStringLiteral("您的出生日期（阳历）")},
        {QStringLiteral("from"), QStringLiteral("Y-M-D"), QStringLiteral("对方生日范围的开始")},
        {QStringLiteral("to"), QStringLiteral("Y-M-D"), QStringLiteral("对方生日范围的结束（含这一天）")},
        {QStringLiteral("wish"), QStringLiteral("1|2|3"),
         QStringLiteral("1 轰轰烈烈，死去活来（默认）；2 甜甜蜜蜜，吵吵闹闹；3 平平淡淡过日子")},
        FolderOption,
    };
    Parsed parsed = parseListCommand(
        arguments, definitions,
        QStringLiteral("revo-calc partner --birth Y-M-D --from Y-M-D --to Y-M-D [--wish 1|2|3] [选项]"),
        QStringLiteral("找对象：列出生日范围内和您的智力、体力、情绪较为同步的出生日期，与窗口“找对象”相同。"), env);
    if (parsed.exit)
        return *parsed.exit;
    const Options &o = parsed.options;

    const Checked<ListOutput> checkedHow = listOutputOf(o, QStringLiteral("partner"));
    if (const Bad *bad = badOf(checkedHow))
        return refuse(env, *bad);
    const Checked<int> wish =
        parseNumber(o.value(QStringLiteral("wish"), QStringLiteral("1")), 1, 3, QStringLiteral("希望要是 1、2 或 3"));
    if (const Bad *bad = badOf(wish))
        return refuse(env, *bad);

    // The nine fields as the window's boxes would hold them; the window's rules check them.
    PartnerExport e;
    e.wish = static_cast<PartnerWish>(std::get<int>(wish) - 1);
    const QString dateOptions[] = {QStringLiteral("birth"), QStringLiteral("from"), QStringLiteral("to")};
    for (size_t i = 0; i < 3; ++i) {
        const DateFields f = dateFields(o.value(dateOptions[i]));
        e.fields.year[i] = f.year;
        e.fields.month[i] = f.month;
        e.fields.day[i] = f.day;
    }
    const revo::Checked<PartnerDates> checked = checkPartnerFields(e.fields);
    if (const QString *error = refusalOf(checked))
        return refuse(env, {*error});

    ResultListModel results;
    results.append(runPartnerSearch(std::get<PartnerDates>(checked), e.wish));
    const QString summary = partnerSummary(results.count());
    ListOutput how = std::get<ListOutput>(checkedHow);
    how.withAuthor = false; // the window's saved file names no author
    const auto checkedDates = std::get<PartnerDates>(checked);
    JsonObject query;
    query.date("birth", checkedDates.user).date("from", checkedDates.first).date("to", checkedDates.last);
    query.number("wish", std::get<int>(wish));
    return emitList(o, env, how, results, {summary, {}, query.bytes()}, e, friends5Layout, friends5Calendar);
}

// --- indices: the panel's readouts ---------------------------------------------

const QString NobodyForThePanel = QStringLiteral("请用 --birth、--man 或 --woman 选人");

struct PanelPeople
{
    QDate chartDate;
    std::optional<PersonInput> man;
    std::optional<PersonInput> woman;
};

Checked<PanelPeople> panelPeople(const Options &o, Environment &env)
{
    PanelPeople people;
    const Checked<QDate> date = o.isSet(QStringLiteral("date"))
        ? parseDate(o.value(QStringLiteral("date")), QStringLiteral("当前日期不对"))
        : Checked<QDate>(env.today);
    if (const Bad *bad = badOf(date))
        return *bad;
    people.chartDate = std::get<QDate>(date);
    if (!PanelChartYears.contains(people.chartDate.year()))
        return Bad{QStringLiteral("当前日期要在%1年和%2年之间").arg(PanelChartYears.first).arg(PanelChartYears.last)};
    if (o.isSet(QStringLiteral("birth")) && o.isSet(QStringLiteral("man-birth")))
        return Bad{QStringLiteral("--birth 和 --man-birth 只能用一个")};
    const QString manBirth = o.isSet(QStringLiteral("birth")) ? QStringLiteral("birth") : QStringLiteral("man-birth");
    const Checked<Couple> both = coupleInput(o, env, manBirth, people.chartDate);
    if (const Bad *bad = badOf(both))
        return *bad;
    people.man = std::get<Couple>(both).man;
    people.woman = std::get<Couple>(both).woman;
    return people;
}

std::vector<OptionDefinition> panelPeopleOptions()
{
    return {
        {QStringLiteral("birth"), QStringLiteral("Y-M-D"), QStringLiteral("出生日期（男方的一行，同 --man-birth）")},
        {QStringLiteral("man"), QStringLiteral("NAME"), QStringLiteral("会员资料（男）中的人")},
        {QStringLiteral("man-birth"), QStringLiteral("Y-M-D"), QStringLiteral("男方的出生日期（1000年到2989年）")},
        {QStringLiteral("man-name"), QStringLiteral("NAME"), QStringLiteral("和出生日期一起：男方的名字")},
        {QStringLiteral("woman"), QStringLiteral("NAME"), QStringLiteral("会员资料（女）中的人")},
        {QStringLiteral("woman-birth"), QStringLiteral("Y-M-D"), QStringLiteral("女方的出生日期")},
        {QStringLiteral("woman-name"), QStringLiteral("NAME"), QStringLiteral("和出生日期一起：女方的名字")},
        {QStringLiteral("date"), QStringLiteral("Y-M-D"), QStringLiteral("当前日期（默认：今天；1901年到2050年）")},
        FolderOption,
    };
}

int indicesCommand(const QStringList &arguments, Environment &env)
{
    Parsed parsed = parseTableCommand(
        arguments, panelPeopleOptions(), 0,
        QStringLiteral("revo-calc indices (--birth Y-M-D | --man NAME | --woman NAME ...) [--date Y-M-D] [选项]"),
        QStringLiteral("当前指数：智力、情绪、体力和平均指数，与画曲线时面板上的读数相同（画不出的人是 XXX）。"), env);
    if (parsed.exit)
        return *parsed.exit;
    const Options &o = parsed.options;
    const Checked<PanelPeople> people = panelPeople(o, env);
    if (const Bad *bad = badOf(people))
        return refuse(env, *bad);
    const PanelPeople &p = std::get<PanelPeople>(people);
    if (!p.man && !p.woman)
        return refuse(env, {NobodyForThePanel});

    struct Row
    {
        QString key, label, name;
        std::array<QString, 4> readouts;
        QDate birth;
    };
    std::vector<Row> rows;
    auto add = [&](const std::optional<PersonInput> &who, const QString &key, const QString &label) {
        if (!who)
            return;
        Row row{key, label, who->name, {}, who->birth};
        row.readouts.fill(QStringLiteral("XXX"));
        if (const std::optional<PersonReading> reading = chartReading(who->birth, p.chartDate)) {
            for (size_t i = 0; i < 3; ++i) {
                if (reading->indices[i])
                    row.readouts[i] = QString::number(*reading->indices[i]);
            }
            if (reading->average)
                row.readouts[3] = QString::number(*reading->average);
        }
        rows.push_back(row);
    };
    add(p.man, QStringLiteral("man"), QStringLiteral("男"));
    add(p.woman, QStringLiteral("woman"), QStringLiteral("女"));

    QByteArray bytes;
    switch (parsed.format) {
    case Format::Text:
        bytes = QStringLiteral("\t智力\t情绪\t体力\t平均\n").toUtf8();
        for (const Row &r : rows)
            bytes += (r.label + u'\t' + QStringList(r.readouts.begin(), r.readouts.end()).join(u'\t') + u'\n').toUtf8();
        break;
    case Format::Csv:
        bytes = "person,intellectual,emotional,physical,average\n";
        for (const Row &r : rows)
            bytes += (r.key + u',' + QStringList(r.readouts.begin(), r.readouts.end()).join(u',') + u'\n').toUtf8();
        break;
    default: {
        JsonObject answer;
        answer.text("command", QStringLiteral("indices")).date("date", p.chartDate);
        static const char *const keys[] = {"intellectual", "emotional", "physical", "average"};
        for (const Row &r : rows) {
            JsonObject person;
            person.text("name", r.name).date("birth", r.birth);
            // A readout not computed (a person born later) is no number.
            for (size_t i = 0; i < 4; ++i)
                person.raw(keys[i], r.readouts[i] == u"XXX" ? QByteArray("null") : r.readouts[i].toLatin1());
            answer.raw(r.key == u"man" ? "man" : "woman", person.bytes());
        }
        bytes = answer.bytes() + '\n';
    }
    }
    return deliver(o, env, bytes);
}

// --- lunar: the converter ----------------------------------------------------------

int lunarCommand(const QStringList &arguments, Environment &env)
{
    const std::vector<OptionDefinition> definitions{
        {QStringLiteral("leap"), QString(), QStringLiteral("农历的月份是闰月：只给出闰月那一天")},
        FolderOption,
    };
    Parsed parsed = parseTableCommand(
        arguments, definitions, 1, QStringLiteral("revo-calc lunar Y-M-D [--leap] [选项]"),
        QStringLiteral("阴阳转阳历：农历日期所在的阳历日期，查程序的农历表 Calendar.bin，与窗口“阴阳转阳历”相同。"),
        env);
    if (parsed.exit)
        return *parsed.exit;
    const Options &o = parsed.options;
    if (o.positional().isEmpty())
        return refuse(env, {QStringLiteral("请给出农历日期，例如 1984-10-01")});
    const Checked<QString> folder = dataFolder(o, env, QLatin1String(CalendarFileName));
    if (const Bad *bad = badOf(folder))
        return refuse(env, *bad);

    const bool leap = o.isSet(QStringLiteral("leap"));
    const Checked<LunarDates> found = lunarDates(o.positional().first(), leap, std::get<QString>(folder));
    if (const Bad *bad = badOf(found))
        return refuse(env, *bad);
    const LunarDates &answer = std::get<LunarDates>(found);
    if (!answer.hint.isEmpty())
        note(env, answer.hint);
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
        bytes = "{\"command\":\"lunar\",\"query\":{\"lunar\":" + jsonString(o.positional().first().trimmed()) +
            ",\"leap\":" + (leap ? "true" : "false") + "},\"lunar\":" + jsonString(answer.key) + ",\"solar\":[";
        for (size_t i = 0; i < answer.dates.size(); ++i)
            bytes += (i ? ",{\"date\":" : "{\"date\":") + jsonString(iso(answer.dates[i].solar)) +
                ",\"leap\":" + (answer.dates[i].leap ? "true}" : "false}");
        bytes += "]}\n";
    }
    return deliver(o, env, bytes);
}

// --- chart: a picture -----------------------------------------------------------

int chartCommand(const QStringList &arguments, Environment &env)
{
    std::vector<OptionDefinition> definitions = panelPeopleOptions();
    definitions.push_back(
        {QStringLiteral("size"), QStringLiteral("WxH"), QStringLiteral("曲线图的大小，像素（默认 1024x600）")});
    definitions.push_back({QStringLiteral("white"), QString(), QStringLiteral("白色背景（默认黑色）")});
    definitions.push_back({QStringLiteral("caption"), QString(), QStringLiteral("在曲线下面加上打印时的说明文字")});
    definitions.push_back(
        {QStringLiteral("speed"), QStringLiteral("N"), QStringLiteral("画曲线的速度 1 到 10，越大点越稀（默认 1）")});
    definitions.push_back(
        {QStringLiteral("thickness"), QStringLiteral("N"), QStringLiteral("曲线的粗细 1 到 100（默认 3）")});
    definitions.push_back({QStringLiteral("output"), QStringLiteral("FILE"),
                           QStringLiteral("图片文件：.png、.svg 或 .pdf"), QStringLiteral("o")});
    Parsed parsed = parseCommand(
        arguments, definitions, 0,
        QStringLiteral("revo-calc chart (--birth Y-M-D | --man NAME | --woman NAME ...) -o FILE.png|.svg|.pdf [选项]"),
        QStringLiteral("曲线图：用与屏幕和打印机相同的画法把曲线画成图片。"), env);
    if (parsed.exit)
        return *parsed.exit;
    const Options &o = parsed.options;
    const QString path = o.value(QStringLiteral("output"));
    const std::optional<PictureType> type = pictureTypeOf(path);
    if (path.trimmed().isEmpty() || !type)
        return refuse(env, {QStringLiteral("请用 -o 给出图片文件，名字以 .png、.svg 或 .pdf 结尾")});
    static const QRegularExpression sizeForm(QStringLiteral("^\\s*(\\d{1,5})[xX×](\\d{1,5})\\s*$"));
    const QRegularExpressionMatch size = sizeForm.match(o.value(QStringLiteral("size"), QStringLiteral("1024x600")));
    const QSize pixels(size.captured(1).toInt(), size.captured(2).toInt());
    if (!size.hasMatch() || pixels.width() < 82 || pixels.height() < 42 || pixels.width() > 10000 ||
        pixels.height() > 10000)
        return refuse(env, {QStringLiteral("图片大小要像 1024x600，宽82到10000，高42到10000")});
    const Checked<int> speed =
        parseNumber(o.value(QStringLiteral("speed"), QStringLiteral("1")), 1, 10, QStringLiteral("速度要在1和10之间"));
    if (const Bad *bad = badOf(speed))
        return refuse(env, *bad);
    const Checked<int> thickness = parseNumber(o.value(QStringLiteral("thickness"), QStringLiteral("3")), 1, 100,
                                               QStringLiteral("粗细要在1和100之间"));
    if (const Bad *bad = badOf(thickness))
        return refuse(env, *bad);
    const Checked<PanelPeople> people = panelPeople(o, env);
    if (const Bad *bad = badOf(people))
        return refuse(env, *bad);
    const PanelPeople &p = std::get<PanelPeople>(people);
    if (!p.man && !p.woman)
        return refuse(env, {NobodyForThePanel});

    auto chartPerson = [](const std::optional<PersonInput> &who) -> std::optional<ChartPerson> {
        if (!who)
            return std::nullopt;
        return ChartPerson{who->name, who->birth};
    };
    const ChartScheme scheme = o.isSet(QStringLiteral("white")) ? whiteScheme(QPalette()) : blackScheme(QPalette());
    const ChartScene scene = chartSceneFor(QSizeF(pixels), scheme, p.chartDate, chartPerson(p.man),
                                           chartPerson(p.woman), std::get<int>(speed), std::get<int>(thickness));
    ChartPicture picture{scene, {}, 0};
    if (o.isSet(QStringLiteral("caption"))) {
        const Checked<QString> folder = dataFolder(o, env, SiteFileName);
        if (const Bad *bad = badOf(folder))
            return refuse(env, *bad);
        const QString page = readSiteConfig(std::get<QString>(folder)).makerPage();
        const DateFields shown = spinnerFields(p.chartDate);
        picture = captionedPicture(scene,
                                   {printChartDateLine(shown.year, shown.month, shown.day), printDateLine(env.today),
                                    PrintColourLegend, programCaption(), printSiteLine(page), PrintStudioName});
    }
    const WriteResult written = writeChartPicture(path, *type, picture, picture.frame().toSize());
    if (!written.ok)
        return refuse(env, {written.error, ExitFailed});
    return ExitOk;
}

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

bool drawsPictures(const QStringList &arguments)
{
    return !arguments.isEmpty() && arguments.first() == u"chart";
}

int run(const QStringList &arguments, Environment &env)
{
    if (arguments.isEmpty() || arguments.first() == u"--help" || arguments.first() == u"-h" ||
        arguments.first() == u"help") {
        // Without a command the usage is a complaint, not an answer.
        (arguments.isEmpty() ? env.err : env.out) += GeneralHelp.toUtf8();
        return arguments.isEmpty() ? ExitBadInput : ExitOk;
    }
    if (arguments.first() == u"--version") {
        // The same words as revo --version and the manual pages.
        env.out += QStringLiteral("revo %1\n").arg(versionText()).toUtf8();
        return ExitOk;
    }
    const QString command = arguments.first();
    static const std::pair<QStringView, int (*)(const QStringList &, Environment &)> commands[] = {
        {u"indices", indicesCommand}, {u"days", daysCommand},         {u"couple", coupleCommand},
        {u"partner", partnerCommand}, {u"lunar", lunarCommand},       {u"chart", chartCommand},
        {u"match", matchCommand},     {u"critical", criticalCommand}, {u"today", todayCommand},
        {u"values", valuesCommand},
    };
    for (const auto &[name, commandFunction] : commands) {
        if (command == name)
            return commandFunction(arguments.mid(1), env);
    }
    return refuse(env, {QStringLiteral("不认识的命令：%1（用 --help 查看用法）").arg(command)});
}

} // namespace revo::calc
