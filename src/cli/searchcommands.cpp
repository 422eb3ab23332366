// SPDX-License-Identifier: GPL-3.0-or-later
// The search commands: the windows' three searches, their lists in every format.
#include "cli/calcshared.h"

#include "engines/icalendar.h"
#include "engines/partnersearch.h"
#include "engines/resultexport.h"
#include "engines/resultlistmodel.h"
#include "engines/searchengine.h"
#include "engines/searchoutcome.h"

#include <QJsonArray>

#include <climits>

namespace revo::calc {

// --- days -------------------------------------------------------------------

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
    const Parsed parsed = parseOrExit(
        arguments,
        {definitions, QStringLiteral("revo-calc days (--birth Y-M-D | --man NAME | --woman NAME) [选项]"),
         QStringLiteral(
             "查询综合指数较高的日期：列出日期范围内一个人所选周期处于所选状态的日子，与窗口“查询综合指数较高"
             "的日期”相同。"),
         Answer::List},
        env);
    const Options &o = parsed.options;

    // Exactly one person selector must be given. --name alone does not count.
    const int given = int(o.isSet(QStringLiteral("birth"))) + int(o.isSet(QStringLiteral("man"))) +
        int(o.isSet(QStringLiteral("woman")));
    if (given != 1)
        return refuse(env, {QStringLiteral("请用 --birth、--man 或 --woman 选一个人")});
    // The list output settles the format, GBK encoding and author footer, and is read before the
    // person and the search.
    const ListOutput how = take(listOutputOf(o, QStringLiteral("days")));

    const Sex sex = o.isSet(QStringLiteral("woman")) ? Sex::Woman : Sex::Man;
    const auto person = take(personInput(sex, o, env, sex == Sex::Man ? QStringLiteral("man") : QStringLiteral("woman"),
                                         QStringLiteral("birth"), QStringLiteral("name")));
    const PersonInput &who = *person;
    // Only a date typed with --birth must lie in the panel's birth years. Register entries are
    // taken as stored.
    if (!who.fromRegister && !PanelBirthYears.contains(who.birth.year()))
        return refuse(env, birthYearsBad());

    const DateRange range = take(searchRange(o, env));
    // Case-insensitive: A and B are accepted as a and b.
    const QString mode = o.value(QStringLiteral("mode"), QStringLiteral("a")).toLower();
    if (mode != u"a" && mode != u"b")
        return refuse(env, {QStringLiteral("查询方式要是 a 或 b")});
    const bool modeB = mode == u"b";
    const std::array<bool, 3> cycles = take(parseCycles(o.value(QStringLiteral("cycles"), QStringLiteral("zqt"))));
    const CycleState state = take(parseState(o.value(QStringLiteral("state"), QStringLiteral("high"))));
    const int atLeast = take(parseNumber(o.value(QStringLiteral("at-least"), QStringLiteral("2")), INT_MIN, INT_MAX,
                                         QStringLiteral("项数要在1和2之间")));

    // As the window holds it: mode B clears the cycle boxes.
    DaySearch s;
    s.birth = who.birth;
    s.start = range.start;
    s.end = range.end;
    // The chosen state fixes the band's lower and upper bounds, copied into the search as
    // integers.
    const CycleBand band = bandOf(state);
    s.lowerN = static_cast<int>(band.lowerN);
    s.upperN = static_cast<int>(band.upperN);
    s.cycles = modeB ? std::array<bool, 3>{} : cycles;
    s.modeB = modeB;
    s.atLeast = atLeast;
    // Only the check's refusal matters here; the search runs on s itself.
    take(checkDaySearch(s));

    // Each offset counts days from s.start, which is why s.start goes with them to every writer
    // below.
    const std::vector<int> offsets = runDaySearch(s).offsets;
    const QString status = foundDaysStatus(static_cast<int>(offsets.size()));
    // Plain UTF-8 text is streamed slice by slice. The status goes to the notes, not the listed
    // bytes.
    if (how.format == Format::Text && !how.gbk) {
        // The widest searches find several hundred thousand days: their lines go straight to bytes.
        note(env, status);
        return deliverParts(o, env, [&](const std::function<bool(const QByteArray &)> &write) {
            return resultLineSlices(s.start, offsets, write);
        });
    }

    DayExport e;
    e.name = who.name;
    e.birth = who.fields;
    e.start = spinnerFields(s.start);
    e.end = spinnerFields(s.end);
    e.modeB = s.modeB;
    e.atLeast = s.atLeast;
    e.cycles = s.cycles;
    e.state = state;
    if (how.format == Format::Text && how.gbk && !offsets.empty()) {
        // The window's saved file: its description and footer encoded once, the result
        // lines streamed in GBK between them. A description or footer that GBK cannot hold
        // is left to the general writer, which names the line.
        const ResultFooter footer = footerOf(o, env, how.withAuthor);
        const QStringList tail = footerLines(footer);
        // The head is the saved file's layout with no result rows and its footer lines removed. It
        // is written before the streamed lines, and the footer after them.
        const QStringList head = withoutFooter(dayExportLayout(e, {}, footer), footer);
        QByteArray headBytes, tailBytes;
        // If either part cannot be encoded, this branch is skipped and the general emitList path
        // below writes the whole file.
        if (encodeTextLines(head, headBytes).ok && encodeTextLines(tail, tailBytes).ok) {
            note(env, status);
            return deliverParts(o, env, [&](const std::function<bool(const QByteArray &)> &write) {
                return write(headBytes) && resultLineSlices(s.start, offsets, write, LineBytes::GbkCrLf) &&
                    write(tailBytes);
            });
        }
    }
    JsonObject query;
    query.text("name", who.name).date("birth", who.birth).date("from", s.start).date("to", s.end);
    query.text("mode", modeB ? QStringLiteral("b") : QStringLiteral("a"));
    if (modeB)
        query.number("at_least", s.atLeast);
    else
        query.text("cycles", cycleLetters(s.cycles));
    // e.state was set just above, so dereferencing it here is fine.
    query.text("state", stateName(*e.state));
    ResultListModel results;
    results.setDays(s.start, offsets);
    return emitList(o, env, how, results, {status, {}, query}, layoutsOf(e, dayExportLayout, dayCalendarFile));
}

// --- couple -----------------------------------------------------------------

int coupleCommand(const QStringList &arguments, Environment &env)
{
    const std::vector<OptionDefinition> definitions{
        ManOption,
        ManBirthOption,
        {QStringLiteral("man-name"), QStringLiteral("NAME"),
         QStringLiteral("和 --man-birth 一起：男方的名字（默认“男”）")},
        WomanOption,
        WomanBirthOption,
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
    const Parsed parsed = parseOrExit(
        arguments,
        {definitions,
         QStringLiteral(
             "revo-calc couple (--man NAME | --man-birth Y-M-D) (--woman NAME | --woman-birth Y-M-D) [选项]"),
         QStringLiteral("优生、婚姻：列出两个人所选周期处于所选状态的日子，与窗口“优生、婚姻”相同；六项都查且状态相同时"
                        "给出评语。"),
         Answer::List},
        env);
    const Options &o = parsed.options;

    const ListOutput how = take(listOutputOf(o, QStringLiteral("couple")));
    // Either person may be missing; at least one is required below.
    const Couple people = take(coupleInput(o, env, QStringLiteral("man-birth"), std::nullopt));
    const std::optional<PersonInput> &his = people.man;
    const std::optional<PersonInput> &hers = people.woman;
    if (!his && !hers)
        return refuse(env, {QStringLiteral("请用 --man 或 --man-birth、--woman 或 --woman-birth 选人")});

    const DateRange range = take(searchRange(o, env));
    const QString mode = o.value(QStringLiteral("mode"), QStringLiteral("a")).toLower();
    if (mode != u"a" && mode != u"b" && mode != u"c")
        return refuse(env, {QStringLiteral("组合方式要是 a、b 或 c")});
    // A person who is present defaults to all three cycles, and an absent one to none.
    const std::array<bool, 3> manCycles =
        take(parseCycles(o.value(QStringLiteral("man-cycles"), his ? QStringLiteral("zqt") : QStringLiteral("none"))));
    const std::array<bool, 3> womanCycles = take(
        parseCycles(o.value(QStringLiteral("woman-cycles"), hers ? QStringLiteral("zqt") : QStringLiteral("none"))));
    const CycleState manState = take(parseState(o.value(QStringLiteral("man-state"), QStringLiteral("high"))));
    const CycleState womanState = take(parseState(o.value(QStringLiteral("woman-state"), QStringLiteral("high"))));
    // An explicit --man-band or --woman-band replaces the band the state would give; otherwise the
    // state's bounds are used.
    auto band = [&](const QString &option, CycleState state) -> Checked<std::pair<int, int>> {
        if (o.isSet(option))
            return parseBand(o.value(option));
        const CycleBand b = bandOf(state);
        return std::pair{static_cast<int>(b.lowerN), static_cast<int>(b.upperN)};
    };
    const std::pair<int, int> manBand = take(band(QStringLiteral("man-band"), manState));
    const std::pair<int, int> womanBand = take(band(QStringLiteral("woman-band"), womanState));
    const int together = take(parseNumber(o.value(QStringLiteral("together"), QStringLiteral("3")), INT_MIN, INT_MAX,
                                          QStringLiteral("两人共有的项数要在3和5之间")));
    const int each = take(parseNumber(o.value(QStringLiteral("each"), QStringLiteral("1")), INT_MIN, INT_MAX,
                                      QStringLiteral("两人各有的项数要在1和2之间")));

    // As the window holds it: modes B and C clear every cycle box and tick both people.
    const bool byMode = mode != u"a";
    CoupleSearch s;
    // An absent person gets an invalid QDate and the parsed band and cycles. Modes B and C clear
    // the cycles.
    s.man = {his ? his->birth : QDate(), manBand.first, manBand.second, byMode ? std::array<bool, 3>{} : manCycles};
    s.woman = {hers ? hers->birth : QDate(), womanBand.first, womanBand.second,
               byMode ? std::array<bool, 3>{} : womanCycles};
    s.start = range.start;
    s.end = range.end;
    s.modeB = mode == u"b";
    s.modeC = mode == u"c";
    s.togetherAtLeast = together;
    s.eachAtLeast = each;
    // The search runs on the checked copy that checkCoupleSearch returns.
    const SearchResult r = runCoupleSearch(take(checkCoupleSearch(s)));
    ResultListModel results;
    results.setDays(s.start, r.offsets);

    CoupleExport e;
    // A person's box counts as ticked in modes B and C, or when any of their cycles is ticked.
    e.manBox = byMode || anyTicked(s.man.cycles);
    e.womanBox = byMode || anyTicked(s.woman.cycles);
    // The name is shown only when it comes from the register or from --man-name; a bare birth date
    // shows the default side label.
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
    e.manState = manState;
    e.womanState = womanState;

    // The window's status and verdict.
    const CoupleOutcome outcome = coupleOutcome(r, e.manState, e.womanState);
    ListNotes notes;
    notes.status = outcome.status;
    // A verdict appears only when the outcome gives one, prefixed by the two names.
    if (outcome.verdict)
        notes.verdict = coupleNames(e.manName, e.womanName) + QStringLiteral("：") + *outcome.verdict;
    // Dereferences who, so it is called only for a person who is present. Cycles are written only
    // in mode A, since B and C clear them.
    const auto personQuery = [&](const std::optional<PersonInput> &who, const CouplePerson &p, const QString &name,
                                 CycleState state) {
        JsonObject q;
        q.text("name", name).date("birth", who->birth);
        if (!byMode)
            q.text("cycles", cycleLetters(p.cycles));
        q.text("state", stateName(state));
        q.value("band", QJsonArray{p.lowerN, p.upperN});
        return q;
    };
    JsonObject query;
    if (his)
        query.object("man", personQuery(his, s.man, e.manName, *e.manState));
    if (hers)
        query.object("woman", personQuery(hers, s.woman, e.womanName, *e.womanState));
    query.date("from", s.start).date("to", s.end).text("mode", mode);
    if (s.modeB)
        query.number("together", s.togetherAtLeast);
    if (s.modeC)
        query.number("each", s.eachAtLeast);
    notes.query = query;
    return emitList(o, env, how, results, notes, layoutsOf(e, coupleExportLayout, coupleCalendarFile));
}

// --- partner ----------------------------------------------------------------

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
    const Parsed parsed = parseOrExit(
        arguments,
        {definitions, QStringLiteral("revo-calc partner --birth Y-M-D --from Y-M-D --to Y-M-D [--wish 1|2|3] [选项]"),
         QStringLiteral("找对象：列出生日范围内和您的智力、体力、情绪较为同步的出生日期，与窗口“找对象”相同。"),
         Answer::List},
        env);
    const Options &o = parsed.options;

    ListOutput how = take(listOutputOf(o, QStringLiteral("partner")));
    // Wish is bounded to 1..3 here, then stored as the enum value wish−1.
    const int wish = take(
        parseNumber(o.value(QStringLiteral("wish"), QStringLiteral("1")), 1, 3, QStringLiteral("希望要是 1、2 或 3")));

    // The nine fields as the window's boxes would hold them; the window's rules check them.
    PartnerExport e;
    e.wish = static_cast<PartnerWish>(wish - 1);
    const QString dateOptions[] = {QStringLiteral("birth"), QStringLiteral("from"), QStringLiteral("to")};
    // Index 0, 1, 2 of the year, month and day fields holds --birth, --from and --to, as the
    // window's nine boxes would. An option not given yields whatever dateFields makes of empty
    // text.
    for (size_t i = 0; i < 3; ++i) {
        const DateFields f = dateFields(o.value(dateOptions[i]));
        e.fields.year[i] = f.year;
        e.fields.month[i] = f.month;
        e.fields.day[i] = f.day;
    }
    // The window's checks turn the nine fields into the user's birth and the first and last dates
    // of the range searched.
    const PartnerDates dates = take(checkPartnerFields(e.fields));

    ResultListModel results;
    results.append(runPartnerSearch(dates, e.wish));
    // The summary counts the results appended from the search.
    const QString summary = partnerSummary(results.count());
    how.withAuthor = false; // the window's saved file names no author
    JsonObject query;
    query.date("birth", dates.user).date("from", dates.first).date("to", dates.last);
    query.number("wish", wish);
    return emitList(o, env, how, results, {summary, {}, query}, layoutsOf(e, partnerExportLayout, partnerCalendarFile));
}

} // namespace revo::calc
