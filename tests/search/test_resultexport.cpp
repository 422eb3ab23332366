// SPDX-License-Identifier: GPL-3.0-or-later
#include "engines/resultexport.h"
#include "search/resultsave.h"
#include "support/scripteddesktop.h"
#include "support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace revo;

namespace {

// Tests the result-file layouts and the save flow with a scripted desktop. dayExportLayout and
// coupleExportLayout build line lists from export settings, the result lines and a footer.
// saveResultFile then asks for a file name, adds or keeps the extension, checks for replacement,
// writes and reports a SaveOutcome. Golden fixtures fix whole layouts; other tests pin single
// rows, file-name handling, refusals and failures. The REVO_SOURCE_DIR environment variable
// locates fixtures; if it is unset the path becomes relative to the working folder.
QByteArray fixture(const char *name)
{
    return fileBytes(qEnvironmentVariable("REVO_SOURCE_DIR") + QStringLiteral("/tests/search/fixtures/") +
                     QLatin1String(name));
}

// The footer shared by every layout; withAuthor is on unless changed, as the four-line check in
// optionalRows shows.
const ResultFooter Footer{QStringLiteral("revO2.21"), QStringLiteral("李明"),
                          QStringLiteral("http://127.0.0.1:8000/cn")};
// Result lines are passed through as already formatted, including their leading blanks and
// numbers.
const QStringList Results{QStringLiteral("    1、2006年3月2日"), QStringLiteral("    2、2006年3月5日")};
const DateFields Start{QStringLiteral("2006"), QStringLiteral("3"), QStringLiteral("1")};
const DateFields End{QStringLiteral("2050"), QStringLiteral("12"), QStringLiteral("31")};

// Both people with all three cycles on and both states high; tests change single fields from this
// base.
CoupleExport couple()
{
    CoupleExport e;
    e.manName = QStringLiteral("张三");
    e.womanName = QStringLiteral("李四");
    e.start = Start;
    e.end = End;
    e.together = 3;
    e.each = 1;
    e.manCycles = e.womanCycles = {true, true, true};
    e.manState = e.womanState = CycleState::High;
    return e;
}

// Saves the lines through the flow as the window would, with the file name answered by the script.
SaveOutcome save(ScriptedDesktop &desktop, const QString &folder, const QStringList &lines, bool *redraw = nullptr)
{
    bool pending = false;
    // Has-results is derived from the list, and the list is supplied lazily, so an empty list must
    // stop the flow before any dialog.
    const SaveOutcome out = saveResultFile(
        desktop, nullptr, folder, !lines.isEmpty(), [&] { return lines; }, [&] { pending = true; });
    // The redraw flag is reported only when the caller asks for it.
    if (redraw)
        *redraw = pending;
    return out;
}

} // namespace

class TestResultExport : public QObject
{
    Q_OBJECT

private slots:
    void layouts_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("fixture");

        DayExport one;
        one.name = QStringLiteral("张三");
        one.birth = {QStringLiteral("1979"), QStringLiteral("4 "), QStringLiteral("26")};
        one.start = Start;
        one.end = End;
        // Mode B with at least 2 and a low state selects the optional rows the fixture holds.
        one.modeB = true;
        one.atLeast = 2;
        one.state = CycleState::Low;
        QTest::newRow("okdate3 mode B N=2 low") << dayExportLayout(one, Results, Footer) << "okdate3_modeb_low.txt";

        QTest::newRow("baby4 both, all six high")
            << coupleExportLayout(couple(), Results, Footer) << "baby4_all_six_high.txt";

        CoupleExport his = couple();
        his.womanBox = false;
        // With the woman's box off and only the man's first cycle on, the layout names just his
        // first cycle.
        his.manCycles = {true, false, false};
        his.womanCycles = {false, false, false};
        QTest::newRow("baby4 man's intellectual only")
            << coupleExportLayout(his, Results, Footer) << "baby4_man_intellectual.txt";
    }
    void layouts()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, fixture);
        QTemporaryDir dir;
        ScriptedDesktop desktop;
        // The answer has no extension, so the layout lands in out.txt.
        desktop.fileAnswers << dir.filePath(QStringLiteral("out"));
        QCOMPARE(save(desktop, dir.path(), lines).kind, SaveOutcome::Saved);
        const QByteArray expected = ::fixture(qPrintable(fixture));
        // An empty fixture would mean a missing file rather than a match, so it is rejected first.
        QVERIFY(!expected.isEmpty());
        REVO_COMPARE_GOLDEN(fileBytes(dir.filePath(QStringLiteral("out.txt"))), expected);
    }

    // The rows that depend on the mode, the boxes and the states.
    void optionalRows()
    {
        DayExport one;
        one.name = QStringLiteral("王五");
        // Cycle flags follow the order in which the rows name them: the first and third give the
        // first and last names of the three.
        one.cycles = {true, false, true};
        one.state = CycleState::Critical;
        QStringList lines = dayExportLayout(one, {}, Footer);
        QCOMPARE(lines.at(2), QStringLiteral("项目：智力、体力"));
        QCOMPARE(lines.at(3), QStringLiteral("状态: 临界"));

        CoupleExport e = couple();
        // With mode C and 2 each, the combination row replaces the per-person cycle row.
        e.manCycles = e.womanCycles = {false, false, false};
        e.modeC = true;
        e.each = 2;
        lines = coupleExportLayout(e, {}, Footer);
        QCOMPARE(lines.at(2), QStringLiteral("智力、情绪、体力组合方式:两人各有2项"));
        QCOMPARE(lines.at(3), QStringLiteral("状态:张三  高潮       李四  高潮"));

        e = couple();
        e.manBox = false;
        e.manCycles = {false, false, false};
        e.womanCycles = {false, true, false};
        e.womanState = CycleState::Low;
        lines = coupleExportLayout(e, {}, Footer);
        // With only the woman's box, the first four rows name her alone: time span, her cycle, her
        // state and the heading.
        QCOMPARE(lines.mid(0, 4),
                 (QStringList{QStringLiteral("人物一位: 李四 时间:2006年3月1日至2050年12月31日"),
                              QStringLiteral("项目:     李四  情绪"), QStringLiteral("状态: 低潮"),
                              QStringLiteral("以下是合格以上条件的日期:")}));

        // Neither person box: no person, time or state row.
        e.womanBox = false;
        e.womanCycles = {false, false, false};
        e.modeB = true;
        QCOMPARE(coupleExportLayout(e, {}, Footer).first(), QStringLiteral("智力、情绪、体力组合方式:两人共有3项"));

        ResultFooter noAuthor = Footer;
        noAuthor.withAuthor = false;
        // Without the author, the footer has four lines.
        QCOMPARE(footerLines(noAuthor).size(), 4);
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("answer");
        // An empty written column means the flow must end cancelled with no file in the folder.
        QTest::addColumn<QString>("written"); // empty: nothing
        // The dialog answers with the whole path, in the folder it started in ("%1").
        QTest::newRow("no extension") << "%1/结果"
                                      << "结果.txt";
        QTest::newRow("capital extension") << "%1/结果.TXT"
                                           << "结果.TXT";
        QTest::newRow("small extension") << "%1/结果.txt"
                                         << "结果.txt";
        // Only an all-lower or all-capital .txt is kept; a mixed-case one gets .txt added.
        QTest::newRow("mixed extension") << "%1/结果.Txt"
                                         << "结果.Txt.txt";
        QTest::newRow("blanks around") << "  %1/结果.txt  "
                                       << "结果.txt";
        // A four-character answer ends the flow as cancelled without writing anything.
        QTest::newRow("four characters") << "a.tx"
                                         << "";
        QTest::newRow("cancelled") << ""
                                   << "";
    }
    void fileNames()
    {
        QFETCH(QString, answer);
        QFETCH(QString, written);
        QTemporaryDir dir;
        if (answer.contains(QStringLiteral("%1")))
            answer = answer.arg(dir.path());
        ScriptedDesktop desktop;
        desktop.fileAnswers << answer;
        bool redraw = false;
        const SaveOutcome out = save(desktop, dir.path(), Results, &redraw);
        // A redraw is asked for in every row, cancelled ones included.
        QVERIFY(redraw);
        const QList<ScriptedDesktop::Call> dialogs = desktop.callsOf(QStringLiteral("save"));
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs.first().title, QStringLiteral("另存为"));
        QCOMPARE(dialogs.first().text, QStringLiteral("TXT Files (*.TXT)"));
        QCOMPARE(desktop.lastStartFolder, dir.path());
        // The outcome keeps the answer trimmed of blanks but otherwise as typed.
        QCOMPARE(out.dialogText, answer.trimmed());
        QVERIFY(desktop.callsOf(QStringLiteral("message")).isEmpty());
        const QStringList files = QDir(dir.path()).entryList(QDir::Files);
        if (written.isEmpty()) {
            QCOMPARE(out.kind, SaveOutcome::Cancelled);
            QVERIFY(files.isEmpty());
        } else {
            QCOMPARE(out.kind, SaveOutcome::Saved);
            QCOMPARE(files, QStringList{written});
            QCOMPARE(out.path, dir.filePath(written));
        }
    }

    void emptyListSavesNothing()
    {
        QTemporaryDir dir;
        ScriptedDesktop desktop;
        desktop.fileAnswers << dir.filePath(QStringLiteral("结果"));
        bool redraw = false;
        // An empty list ends at once with NothingToSave and no redraw.
        QCOMPARE(save(desktop, dir.path(), {}, &redraw).kind, SaveOutcome::NothingToSave);
        QVERIFY(!redraw);
        // Only the message is logged, so no save dialog was opened.
        QCOMPARE(desktop.calls.size(), 1);
        QCOMPARE(desktop.calls.first().kind, QStringLiteral("message"));
        QCOMPARE(desktop.calls.first().title, QStringLiteral("提示"));
        QCOMPARE(desktop.calls.first().text, QStringLiteral("没有结果需要保存"));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }

    // ".txt" added to the answer names a file the dialog never asked about.
    void asksBeforeReplacing()
    {
        QTemporaryDir dir;
        const QString existing = dir.filePath(QStringLiteral("结果.txt"));
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
        f.close();

        ScriptedDesktop desktop;
        desktop.fileAnswers << dir.filePath(QStringLiteral("结果")) << dir.filePath(QStringLiteral("结果"));
        // Answers are used in order: the first save declines replacing, the second accepts.
        desktop.questionAnswers << false << true;
        QCOMPARE(save(desktop, dir.path(), Results).kind, SaveOutcome::Kept);
        QCOMPARE(fileBytes(existing), QByteArray("old"));
        const auto asked = desktop.callsOf(QStringLiteral("question"));
        QCOMPARE(asked.size(), 1);
        // The question names the final file, extension included, and defaults to No.
        QVERIFY(asked.first().text.contains(QStringLiteral("结果.txt")));
        QVERIFY(!asked.first().defaultYes);

        QCOMPARE(save(desktop, dir.path(), Results).kind, SaveOutcome::Saved);
        // Accepting overwrites the old contents with the result lines.
        QVERIFY(fileBytes(existing).startsWith("    1"));
    }

    void failedWriteIsReported_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("lines");
        // A missing folder fails on opening, while a character GBK cannot encode fails on
        // encoding.
        QTest::newRow("missing folder") << "no/such/folder/结果" << Results;
        QTest::newRow("character outside GBK") << "结果" << QStringList{QStringLiteral("😀")};
    }
    void failedWriteIsReported()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        ScriptedDesktop desktop;
        desktop.fileAnswers << dir.filePath(answer);
        QCOMPARE(save(desktop, dir.path(), lines).kind, SaveOutcome::Failed);
        const auto messages = desktop.callsOf(QStringLiteral("message"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().title, QStringLiteral("提示"));
        QVERIFY(!messages.first().text.isEmpty());
        // Either failure leaves no file behind, not even a partial one.
        QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestResultExport)
#include "test_resultexport.moc"
