// SPDX-License-Identifier: GPL-3.0-or-later
#include "engines/icalendar.h"

#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

using namespace revo;

namespace {
// Content lines unfolded again, as a reader does.
QStringList unfolded(const QByteArray &bytes)
{
    // Works on a copy: every CRLF followed by one space is a fold, so deleting those three bytes
    // joins each continuation back onto the line before it.
    QByteArray text = bytes;
    text.replace("\r\n ", "");
    // Splitting text that ends in CRLF leaves one empty string after the last line, which
    // removeLast drops; the input is therefore expected to end in CRLF.
    QStringList lines = QString::fromUtf8(text).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}
} // namespace

// Checks the iCalendar writer: line folding, text escaping, and the title, UID and event lines of
// the exported file.
class TestICalendar : public QObject
{
    Q_OBJECT

private slots:
    // Folded at 75 octets, never inside a character, and unfolded back whole.
    void folding_data()
    {
        QTest::addColumn<QString>("line");
        QTest::newRow("short") << "SUMMARY:张三";
        // Two octets of name plus 73 make exactly 75, the largest line that must stay on one
        // physical line.
        QTest::newRow("exactly 75 octets") << QStringLiteral("X:") + QString(73, u'a');
        QTest::newRow("ASCII, long") << QStringLiteral("DESCRIPTION:") + QString(200, u'b');
        // Eight octets of name plus 60 × 3 make 188 octets; 75 − 8 = 67 is not a multiple of 3, so
        // a blind cut at 75 would land inside the 23rd character.
        QTest::newRow("Chinese, three octets each") << QStringLiteral("SUMMARY:") + QString(60, u'智');
        // One-octet and three-octet characters alternate, so the safe cut point shifts from one
        // fold to the next.
        QTest::newRow("mixed") << QStringLiteral("SUMMARY:a") + QString(40, u'情') + QStringLiteral("bc") +
                QString(30, u'体');
    }
    void folding()
    {
        QFETCH(QString, line);
        const QByteArray folded = foldedLine(line.toUtf8());
        QVERIFY(folded.endsWith("\r\n"));
        // Dropping the final CRLF and splitting on LF gives one piece per physical line; every
        // piece but the last still ends in the CR stripped below.
        const QList<QByteArray> pieces = folded.chopped(2).split('\n');
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            QByteArray piece = pieces[i];
            if (piece.endsWith('\r'))
                piece.chop(1);
            // The 75-octet limit excludes the CRLF but includes the leading space of a
            // continuation line.
            QVERIFY(piece.size() <= 75);
            QVERIFY(i == 0 || piece.startsWith(' '));
            // A UTF-8 round trip changes the bytes whenever a piece starts or ends inside a
            // character, because the broken sequence decodes to replacement characters.
            QVERIFY(QString::fromUtf8(piece).toUtf8() == piece); // whole characters only
        }
        // Folding happens exactly when it is needed: more than one piece if and only if the line
        // exceeds 75 octets.
        QCOMPARE(pieces.size() > 1, line.toUtf8().size() > 75);
        QCOMPARE(unfolded(folded), QStringList{line});
    }

    void escaping()
    {
        // Comma, semicolon and backslash gain a backslash; LF and CRLF alike become the two
        // characters backslash and n, so a CRLF does not yield two.
        QCOMPARE(escapedText(QStringLiteral("a,b;c\\d\ne\r\nf")), QStringLiteral("a\\,b\\;c\\\\d\\ne\\nf"));
        // A name may hold a control character; the file never does.
        QCOMPARE(escapedText(QStringLiteral("张\x01三\x1B\x7F\tx")), QStringLiteral("张三\tx"));
    }

    // The title says what was sought; the UID follows the person and the
    // conditions but not the range, so a longer search updates, never doubles.
    void titleAndUidOfADaySearch()
    {
        DayExport e;
        e.name = QStringLiteral("张三");
        e.birth = {"1979", "04", "26"};
        e.start = {"2006", "3", "1"};
        e.end = {"2007", "1", "1"};
        e.cycles = {true, true, false};
        e.state = CycleState::Low;
        e.atLeast = 2;
        const QDateTime stamp(QDate(2006, 3, 1), QTime(9, 0));
        // Exports the search for one fixed date and takes its first unfolded UID line, so the UIDs
        // compared differ only through the search fields.
        const auto uid = [&](const DayExport &x) {
            return unfolded(icsBytes(dayCalendarFile(x, stamp), {QDate(2006, 5, 1)}))
                .filter(QRegularExpression(QStringLiteral("^UID:")))
                .first();
        };
        QCOMPARE(dayCalendarFile(e, stamp).summary, QStringLiteral("张三：智力、情绪低潮"));
        DayExport longer = e;
        longer.end = {"2010", "1", "1"};
        // Moving the end of the range three years later must leave the UID unchanged.
        QCOMPARE(uid(longer), uid(e));
        DayExport critical = e;
        critical.state = CycleState::Critical;
        QCOMPARE(dayCalendarFile(critical, stamp).summary, QStringLiteral("张三：智力、情绪临界日"));
        // A different state is a different search and must get a different UID.
        QVERIFY(uid(critical) != uid(e));
        // With modeB the cycles are cleared and the title names the atLeast count instead of the
        // cycles.
        DayExport modeB = e;
        modeB.modeB = true;
        modeB.cycles = {};
        modeB.state = CycleState::High;
        QCOMPARE(dayCalendarFile(modeB, stamp).summary, QStringLiteral("张三：三项中有2项高潮"));
    }

    void oneAllDayEventPerDate()
    {
        // The description holds a real newline, and the stamp is 09:00 in a zone eight hours ahead
        // of UTC.
        CalendarFile file{QStringLiteral("张三：综合指数较高的日期"), QStringLiteral("状态: 高潮\n项目：智力"),
                          QStringLiteral("okdate3"),
                          QDateTime(QDate(2006, 3, 1), QTime(9, 0), QTimeZone("Asia/Shanghai"))};
        const QByteArray bytes = icsBytes(file, {QDate(2006, 3, 31), QDate(2006, 12, 31)});
        // No blank lines, and every LF belongs to a CRLF.
        QVERIFY(!bytes.contains("\n\n") && bytes.count('\n') == bytes.count("\r\n"));
        const QStringList lines = unfolded(bytes);
        QCOMPARE(lines.first(), QStringLiteral("BEGIN:VCALENDAR"));
        QCOMPARE(lines.last(), QStringLiteral("END:VCALENDAR"));
        QCOMPARE(lines.count(QStringLiteral("BEGIN:VEVENT")), 2);
        // All-day events: DTEND is the day after DTSTART, so 2006-12-31 ends on 2007-01-01, across
        // the year boundary.
        QVERIFY(lines.contains(QStringLiteral("DTSTART;VALUE=DATE:20061231")));
        QVERIFY(lines.contains(QStringLiteral("DTEND;VALUE=DATE:20070101")));
        // DTSTAMP is written in UTC: 09:00 at UTC+8 becomes 01:00Z, repeated in both events.
        QCOMPARE(lines.count(QStringLiteral("DTSTAMP:20060301T010000Z")), 2);
        QCOMPARE(lines.count(QStringLiteral("SUMMARY:张三：综合指数较高的日期")), 2);
        // The newline in the description is written as the escape backslash n.
        QVERIFY(lines.contains(QStringLiteral("DESCRIPTION:状态: 高潮\\n项目：智力")));
        // A UID per date, the same again for the same search: a re-import updates.
        const QStringList uids = lines.filter(QRegularExpression(QStringLiteral("^UID:")));
        QCOMPARE(uids.size(), 2);
        QVERIFY(uids[0] != uids[1]);
        // Exporting only the first date gives the same UID again, so a UID depends on its own date
        // and the identity, not on the other dates in the file.
        QCOMPARE(
            unfolded(icsBytes(file, {QDate(2006, 3, 31)})).filter(QRegularExpression(QStringLiteral("^UID:"))).first(),
            uids[0]);
        // Changing the identity must change every UID.
        file.identity += QStringLiteral("情绪");
        QVERIFY(unfolded(icsBytes(file, {QDate(2006, 3, 31)}))
                    .filter(QRegularExpression(QStringLiteral("^UID:")))
                    .first() != uids[0]);
    }
};

// APPLESS: the tests run without constructing any application object.
QTEST_APPLESS_MAIN(TestICalendar)
#include "test_icalendar.moc"
