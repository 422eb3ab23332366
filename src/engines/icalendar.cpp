// SPDX-License-Identifier: GPL-3.0-or-later
#include "engines/icalendar.h"

#include "model/version.h"

#include <QCryptographicHash>

namespace revo {

namespace {

// Limit in bytes of a content line; a continuation line's leading blank counts against it.
constexpr qsizetype FoldOctets = 75;

// Writes exactly width digits, zero-padded from the right: value 7 at width 2 gives "07", and
// digits beyond width are dropped. The buffer limits width to 8.
void appendDigits(QByteArray &out, int value, int width)
{
    char digits[8];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(digits, width);
}

// The YYYYMMDD form a DATE value takes: month 3, day 5 give "0305" after the year.
void appendDate(QByteArray &out, const QDate &date)
{
    appendDigits(out, date.year(), 4);
    appendDigits(out, date.month(), 2);
    appendDigits(out, date.day(), 2);
}

// A TEXT property: the value escaped, and the whole line, name included, UTF-8 encoded and folded.
QByteArray property(const char *name, const QString &text)
{
    return foldedLine(QByteArray(name) + ':' + escapedText(text).toUtf8());
}

// The rows of a result file above its list: the layout of an empty list
// without the footer and without the line that introduces the list.
QStringList headerRows(QStringList layout, const ResultFooter &footer)
{
    layout = withoutFooter(std::move(layout), footer);
    // The last row left is the line that introduces the list. An empty layout is returned as is.
    if (!layout.isEmpty())
        layout.removeLast();
    return layout;
}

// "智力、情绪低潮", "临界日": what a search looked for, for an event's title.
QString soughtText(const std::array<bool, 3> &cycles, const std::optional<CycleState> &state)
{
    QString text = tickedCaptions(cycles);
    // Without a state only the ticked cycles' captions stand.
    if (state)
        text += *state == CycleState::Critical ? QStringLiteral("临界日") : stateCaption(*state);
    return text;
}

} // namespace

// Tab is kept. Every other control character below 0x20, and DEL, is dropped. So a CRLF break
// comes out as the two characters backslash and n, because the carriage return is dropped and the
// line feed escaped.
QString escapedText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QStringLiteral("\\\\");
            break;
        case u';':
            out += QStringLiteral("\\;");
            break;
        case u',':
            out += QStringLiteral("\\,");
            break;
        case u'\n':
            out += QStringLiteral("\\n");
            break;
        case u'\t':
            out += c;
            break;
        default:
            // No other control character may stand in a calendar's text.
            if (c.unicode() >= 0x20 && c.unicode() != 0x7F)
                out += c;
        }
    }
    return out;
}

// Each piece is cut at the room left, then backed up to the lead byte of any UTF-8 character it
// would split. For 160 ASCII bytes the pieces are 75, 74 and 11 bytes, joined by CRLF and a blank.
// The cut > start guard stops the back-up at the piece's own start.
QByteArray foldedLine(const QByteArray &line)
{
    QByteArray out;
    qsizetype start = 0;
    qsizetype room = FoldOctets;
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        // Back up to the first byte of a UTF-8 character.
        while (cut > start && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        out += line.mid(start, cut - start);
        out += "\r\n ";
        start = cut;
        room = FoldOctets - 1; // the leading blank counts
    }
    out += line.mid(start);
    out += "\r\n";
    return out;
}

QByteArray icsBytes(const CalendarFile &file, const std::vector<QDate> &dates)
{
    const QByteArray summary = property("SUMMARY", file.summary);
    const QByteArray description =
        file.description.isEmpty() ? QByteArray() : property("DESCRIPTION", file.description);
    // One stamp serves every event in the file.
    QByteArray stamp =
        "DTSTAMP:" + file.stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1() + "\r\n";
    // Same search, same person and conditions, same day: same event, whatever
    // range the search covered.
    const QByteArray identity =
        QCryptographicHash::hash((file.search + u'\n' + file.summary + u'\n' + file.identity).toUtf8(),
                                 QCryptographicHash::Sha1)
            .toHex()
            .left(16);

    QByteArray out;
    // An estimate of about 200 bytes per event besides its summary and description, so appending
    // rarely reallocates.
    out.reserve(static_cast<qsizetype>(dates.size()) * (200 + summary.size() + description.size()) + 200);
    out += "BEGIN:VCALENDAR\r\n"
           "VERSION:2.0\r\n";
    out += foldedLine("PRODID:-//revo//" + programCaption().toUtf8() + "//ZH");
    out += "CALSCALE:GREGORIAN\r\n";
    out += property("X-WR-CALNAME", file.summary);
    for (size_t i = 0; i < dates.size(); ++i) {
        const QDate &date = dates[i];
        out += "BEGIN:VEVENT\r\nUID:";
        appendDate(out, date);
        // The UID is the date, the search name and the 16 hex digits, as
        // YYYYMMDD-okdate3-hash@revo. It has a fixed shape and is not folded.
        out += '-' + file.search.toUtf8() + '-' + identity + "@revo\r\n";
        out += stamp;
        out += "DTSTART;VALUE=DATE:";
        appendDate(out, date);
        out += "\r\nDTEND;VALUE=DATE:";
        // DTEND is exclusive, so the next day makes a one-day all-day event.
        appendDate(out, date.addDays(1));
        out += "\r\n";
        // When eventSummaries is shorter than dates, the later events fall back to the shared
        // summary.
        const bool ownSummary = i < file.eventSummaries.size();
        out += ownSummary ? property("SUMMARY", file.eventSummaries[i]) : summary;
        out += description;
        out += "TRANSP:TRANSPARENT\r\n";
        if (file.remindDays) {
            // A display alarm must carry a DESCRIPTION; the event's summary says what is due.
            out += "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:";
            // 3 gives "-P3D", three days before the event's start. 0 gives "PT0S", at the start
            // itself.
            out += *file.remindDays > 0 ? "-P" + QByteArray::number(*file.remindDays) + 'D' : QByteArray("PT0S");
            out += "\r\n";
            out += property("DESCRIPTION", ownSummary ? file.eventSummaries[i] : file.summary);
            out += "END:VALARM\r\n";
        }
        out += "END:VEVENT\r\n";
    }
    out += "END:VCALENDAR\r\n";
    return out;
}

CalendarFile dayCalendarFile(const DayExport &e, const QDateTime &stamp)
{
    // The same default footer goes to the layout and to headerRows, so withoutFooter strips
    // exactly what was written.
    const ResultFooter none;
    // A person given by birth date alone (revo-calc --birth) is named by it.
    const QString who = e.name.isEmpty()
        ? e.birth.year + u'年' + e.birth.month + u'月' + e.birth.day + QStringLiteral("日出生")
        : e.name;
    // The copy without a range supplies identity, so a UID stays the same when only the searched
    // range changes.
    DayExport unranged = e;
    unranged.start = unranged.end = {};
    // Bad days must not look like good ones in a calendar.
    const QString sought = e.modeB
        ? QStringLiteral("三项中有") + QString::number(e.atLeast) + u'项' + soughtText({}, e.state)
        : soughtText(e.cycles, e.state);
    return {who + u'：' + (e.state ? sought : QStringLiteral("综合指数较高的日期")),
            headerRows(dayExportLayout(e, {}, none), none).join(u'\n'), QStringLiteral("okdate3"), stamp,
            headerRows(dayExportLayout(unranged, {}, none), none).join(u'\n')};
}

CalendarFile coupleCalendarFile(const CoupleExport &e, const QDateTime &stamp)
{
    // Both names are joined by 和 when both boxes are ticked. With one box ticked that name is
    // used, and with none who stays empty.
    QString who;
    if (e.manBox && e.womanBox)
        who = e.manName + u'和' + e.womanName;
    else if (e.manBox || e.womanBox)
        who = e.manBox ? e.manName : e.womanName;
    const ResultFooter none;
    CoupleExport unranged = e;
    unranged.start = unranged.end = {};
    QStringList each;
    const auto add = [&](bool box, const QString &name, const std::array<bool, 3> &cycles,
                         const std::optional<CycleState> &state) {
        // A name prefix is added only when both people are sought. Modes B and C drop the cycle
        // captions, since the count stands in for them.
        if (box)
            each << (e.manBox && e.womanBox ? name : QString()) +
                    soughtText(e.modeB || e.modeC ? std::array<bool, 3>{} : cycles, state);
    };
    add(e.manBox, e.manName, e.manCycles, e.manState);
    add(e.womanBox, e.womanName, e.womanCycles, e.womanState);
    QString sought = each.join(QStringLiteral("，"));
    if (e.modeB)
        sought = QStringLiteral("两人共有") + QString::number(e.together) + QStringLiteral("项：") + sought;
    else if (e.modeC)
        sought = QStringLiteral("两人各有") + QString::number(e.each) + QStringLiteral("项：") + sought;
    return {who + QStringLiteral("：优生、婚姻（") + sought + u'）',
            headerRows(coupleExportLayout(e, {}, none), none).join(u'\n'), QStringLiteral("baby4"), stamp,
            headerRows(coupleExportLayout(unranged, {}, none), none).join(u'\n')};
}

CalendarFile partnerCalendarFile(const PartnerExport &e, const QDateTime &stamp)
{
    // The partner layout writes its footer without the author, so withoutFooter must be given the
    // same footer to find it.
    ResultFooter none;
    none.withAuthor = false;
    QStringList rows = headerRows(partnerExportLayout(e, {}, none), none);
    // Each row of the partner layout is wrapped in double quotes; mid drops the first and last
    // character.
    for (QString &row : rows)
        row = row.mid(1, row.size() - 2); // the file's quotes
    PartnerExport unranged = e;
    // Fields 1 and 2 are the candidates' range; clearing them leaves the user's birth and the wish
    // as the identity.
    for (int i = 1; i < 3; ++i)
        unranged.fields.year[i] = unranged.fields.month[i] = unranged.fields.day[i] = QString();
    const QString birth =
        e.fields.year[0].trimmed() + u'年' + e.fields.month[0].trimmed() + u'月' + e.fields.day[0].trimmed() + u'日';
    return {QStringLiteral("找对象（我的生日") + birth + QStringLiteral("）：") + wishCaption(e.wish), rows.join(u'\n'),
            QStringLiteral("friends5"), stamp, headerRows(partnerExportLayout(unranged, {}, none), none).join(u'\n')};
}

} // namespace revo
