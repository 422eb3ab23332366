// SPDX-License-Identifier: GPL-3.0-or-later
// The three searches save their lists as calendar files beside the text type,
// read back by a real iCalendar parser (python3-icalendar).
#include "searchwindowfixture.h"

#include "engines/resultexport.h"
#include "engines/resultlistmodel.h"
#include "platform/datespinners.h"
#include "search/couplesearchwindow.h"
#include "search/daysearchwindow.h"
#include "search/partnersearchwindow.h"
#include "search/searchwindowparts.h"
#include "storage/textfile.h"

#include "support/named.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

using namespace revo;

namespace {

// What the helper script reported: ok is set only when the script finished within the wait and
// exited with 0. dates and summaries hold one entry per event row, in the script's order, and
// description is its last non-empty output line.
struct Parsed
{
    bool ok = false;
    QStringList dates;
    QStringList summaries;
    QString description; // lines joined by '|'
};

// Runs icsdates.py, found under the directory in REVO_SOURCE_DIR, on one file and waits up to 60
// seconds. A timeout or a non-zero exit returns ok false, and a non-zero exit also sends the
// script's error output to the test log.
Parsed parse(const QString &path)
{
    QProcess python;
    // Debian's interpreter, where python3-icalendar lives.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {qEnvironmentVariable("REVO_SOURCE_DIR") + QStringLiteral("/tests/search/icsdates.py"), path});
    Parsed p;
    if (!python.waitForFinished(60000))
        return p;
    if (python.exitCode() != 0) {
        qWarning().noquote() << python.readAllStandardError();
        return p;
    }
    // Event rows come first and end at the first empty line. For output "2006-03-05\tS\n\nD\n" the
    // loop takes date 2006-03-05 and summary S, then stops at the blank line.
    QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split(u'\n');
    for (const QString &line : lines) {
        if (line.isEmpty())
            break;
        // Text before the first tab is the date; everything after it, further tabs included, is
        // the summary.
        p.dates << line.section(u'\t', 0, 0);
        p.summaries << line.section(u'\t', 1);
    }
    // Dropping empty strings keeps a trailing newline from making last() empty, so in the example
    // above the description is D.
    lines.removeAll(QString());
    p.description = lines.isEmpty() ? QString() : lines.last();
    p.ok = true;
    return p;
}

// Result dates in the same yyyy-MM-dd text, so the file's dates can be compared with the window's
// list entry for entry and in order.
QStringList isoDates(const ResultListModel &results)
{
    QStringList out;
    for (const QDate &d : results.dates())
        out << d.toString(QStringLiteral("yyyy-MM-dd"));
    return out;
}

} // namespace

class TestCalendarFiles : public QObject
{
    Q_OBJECT

private slots:
    // One row per search window: the window's key, the summary every event must carry, and the
    // description lines joined by '|'.
    void eachSearchSavesACalendar_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("description");
        QTest::newRow("okdate3")
            << "okdate3"
            << "张三：智力、情绪、体力高潮"
            << "张三 出生日期:1979年04月26日|查询日期范围:2006年3月1日至2007年1月1日|项目：智力、情绪、体力|状态: 高潮";
        QTest::newRow("baby4") << "baby4"
                               << "张三和赵六：优生、婚姻（张三智力、情绪、体力高潮，赵六智力、情绪、体力高潮）"
                               << "人物两位:  张三   赵六| 时间:2006年3月1日至2010年1月1日|项目:张三  智力 情绪 体力   "
                                  "  赵六  智力 情绪 体力|状态:张三  高潮       赵六  高潮";
        QTest::newRow("friends5")
            << "friends5"
            << "找对象（我的生日1966年09月29日）：轰轰烈烈，死去活来"
            << "希望：|轰轰烈烈，死去活来|我的生日:1966年09月29日|对方生日：从1966年09月30日 到1967年09月30日";
    }
    // Builds the named window on a local fixture and runs its search. It then answers the scripted
    // save dialog with a name that has no extension, plus the calendar filter, so the .ics suffix
    // must come from the chosen type.
    void eachSearchSavesACalendar()
    {
        QFETCH(QString, window);
        QFETCH(QString, summary);
        QFETCH(QString, description);
        // f is declared before w, so w, whose window refers to f's context, is destroyed first.
        SearchWindowFixture f;
        std::unique_ptr<QWidget> w;
        ResultListModel *results = nullptr;
        QPushButton *save = nullptr;
        if (window == u"okdate3") {
            auto *o = new DaySearchWindow(*f.context);
            w.reset(o);
            o->endDate()->setDate(2007, 1, 1);
            named<QPushButton>(o, "Command2")->click();
            results = o->results();
            save = named<QPushButton>(o, "Command4");
        } else if (window == u"baby4") {
            auto *b = new CoupleSearchWindow(*f.context);
            w.reset(b);
            b->endDate()->setDate(2010, 1, 1);
            named<QPushButton>(b, "Command2")->click();
            results = b->results();
            save = named<QPushButton>(b, "Command4");
        } else {
            auto *p = new PartnerSearchWindow(*f.context);
            w.reset(p);
            namedAt<QLineEdit>(p, "Text1", 2)->setText(QStringLiteral("1967"));
            named<QPushButton>(p, "Command2")->click();
            // Only the partner window is waited on, for up to 60 seconds; the other two are read
            // right after the click.
            QTRY_VERIFY_WITH_TIMEOUT(!p->searching(), 60000);
            results = p->results();
            // The partner window saves through Command3, the other two through Command4.
            save = named<QPushButton>(p, "Command3");
        }
        QVERIFY(results->count() > 0);
        f.desktop.fileAnswers << f.dir.filePath(QStringLiteral("日历"));
        f.desktop.filterAnswers << CalendarFileFilter;
        save->click();

        const auto dialogs = f.desktop.callsOf(QStringLiteral("save"));
        QCOMPARE(dialogs.size(), 1);
        // The dialog offers the text type first and the calendar type second.
        QCOMPARE(dialogs[0].text, QStringLiteral("TXT Files (*.TXT);;iCalendar 文件 (*.ics)"));
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("日历.ics")});
        const Parsed ics = parse(f.dir.filePath(QStringLiteral("日历.ics")));
        QVERIFY(ics.ok);
        QCOMPARE(ics.dates, isoDates(*results));
        QCOMPARE(ics.summaries.first(), summary);
        // Counting the expected summary over all events checks that every event carries it, not
        // only the first.
        QCOMPARE(ics.summaries.count(summary), ics.summaries.size());
        QCOMPARE(ics.description, description);
    }

    // The text type stays the first and default; a typed ".ics" or ".txt"
    // chooses the format whichever type the dialog shows.
    void calendarNameRules_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("calendar");
        const QString text = TextFileFilter, ics = CalendarFileFilter;
        QTest::newRow("added") << "%1/结果" << ics << "结果.ics" << true;
        QTest::newRow("kept") << "%1/结果.ics" << ics << "结果.ics" << true;
        QTest::newRow("kept in capitals") << "%1/结果.ICS" << ics << "结果.ICS" << true;
        QTest::newRow("text by default") << "%1/结果" << text << "结果.txt" << false;
        QTest::newRow(".ics typed under the text type") << "%1/r.ics" << text << "r.ics" << true;
        QTest::newRow(".txt typed under the calendar type") << "%1/结果.txt" << ics << "结果.txt" << false;
        QTest::newRow("four characters: nothing") << "a.ic" << ics << "" << false;
    }
    // Runs a day search to 2007-01-01 and saves with the row's answer and filter. The directory
    // must then hold exactly the expected name. A calendar file must parse, and a text file must
    // match dayExportLayout of the window's own description, lines and footer.
    void calendarNameRules()
    {
        QFETCH(QString, answer);
        QFETCH(QString, filter);
        QFETCH(QString, written);
        QFETCH(bool, calendar);
        SearchWindowFixture f;
        DaySearchWindow w(*f.context);
        w.endDate()->setDate(2007, 1, 1);
        named<QPushButton>(&w, "Command2")->click();
        // Only answers holding %1 are placed in the temporary directory. "a.ic" is passed as it
        // stands, and that row expects no file in the directory.
        f.desktop.fileAnswers << (answer.contains(QStringLiteral("%1")) ? answer.arg(f.dir.path()) : answer);
        f.desktop.filterAnswers << filter;
        named<QPushButton>(&w, "Command4")->click();
        // An empty expected name means the directory must stay empty, and nothing further is
        // checked.
        QCOMPARE(QDir(f.dir.path()).entryList(QDir::Files), written.isEmpty() ? QStringList() : QStringList{written});
        if (written.isEmpty())
            return;
        const QString path = f.dir.filePath(written);
        if (calendar)
            QVERIFY(parse(path).ok);
        else
            QCOMPARE(readTextLines(path).lines,
                     dayExportLayout(w.exportDescription(), w.results()->lines(), resultFooter(*f.context)));
    }
};

QTEST_MAIN(TestCalendarFiles)
#include "test_calendarfiles.moc"
