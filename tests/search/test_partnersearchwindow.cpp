// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/context.h"
#include "engines/resultlistmodel.h"
#include "engines/searchengine.h"
#include "model/calendar.h"
#include "platform/geometry.h"
#include "search/partnersearchwindow.h"
#include "storage/textfile.h"
#include "support/named.h"
#include "support/scripteddesktop.h"
#include "support/testfiles.h"
#include "web/browserpanel.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace revo;

namespace {
// Tests the partner-search window through its widgets, which are found by object name and index.
// Each test gets a fresh program context with a fixed clock and a scripted desktop that records
// beeps, messages and save dialogs and hands out queued file answers. A search starts from the
// start button and runs while searching() is true. Tests wait for it to turn false, then compare
// resultLines() with lines built from runPartnerSearch over the same dates and wish, numbered from
// 1 through resultLine. Other tests cover the key filter, input checks, stopping or closing
// mid-search, and the saved result file with its footer.
QStringList linesOf(const std::vector<QDate> &dates)
{
    QStringList lines;
    for (const QDate &d : dates)
        lines << resultLine(lines.size() + 1, d);
    return lines;
}

// Key presses that carry the character as an input method would hand it over.
void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Key code 0 with the character as text leaves the text as the only thing the window's
        // filter can judge, so rejected characters are told apart by content alone.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Index 0 is the user's own birthday, 1 the start of the partner range and 2 its end, as
// initialContents shows with the three default dates.
void setDate(PartnerSearchWindow &w, int index, const QString &year, const QString &month, const QString &day)
{
    // namedAt takes an unsigned index, so the int from callers is converted once here.
    const auto i = static_cast<size_t>(index);
    namedAt<QLineEdit>(&w, "Text1", i)->setText(year);
    namedAt<QLineEdit>(&w, "Text2", i)->setText(month);
    namedAt<QLineEdit>(&w, "Text3", i)->setText(day);
}
} // namespace

// Shares one temporary folder across all tests, but init rebuilds the context and window, so every
// test starts from the default field contents.
class TestPartnerSearchWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // A fixed clock keeps any time-dependent output identical from run to run.
    FixedClock m_clock{QDateTime(QDate(2006, 1, 1), QTime(10, 0))};
    // The scripted desktop stands between the window and real dialogs: calls are logged by kind,
    // so counts such as beeps can be asserted.
    ScriptedDesktop m_desktop;
    std::unique_ptr<ProgramContext> m_context;
    std::unique_ptr<PartnerSearchWindow> m_window;

    PartnerSearchWindow &window() { return *m_window; }
    // Clicks start and polls until the search reports it has finished, allowing up to a minute for
    // the full default ten-year range.
    void runToEnd()
    {
        QTest::mouseClick(named<QPushButton>(&window(), "Command2"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!window().searching(), 60000);
    }

private slots:
    void init()
    {
        // Clearing first makes every callsOf count start from zero in each test, since the desktop
        // object outlives single tests.
        m_desktop.clear();
        // A 1280x1024 screen is at or above the small-screen limit, so the window built here uses
        // the normal list height.
        m_desktop.screen = QSize(1280, 1024);
        m_context = std::make_unique<ProgramContext>(m_dir.path(), m_clock, m_desktop);
        // The window is built holding the context by reference, which is why cleanup destroys the
        // window before the context.
        m_window = std::make_unique<PartnerSearchWindow>(*m_context);
        m_window->show();
    }

    void cleanup()
    {
        // Order matters: the window must go first because it refers to the context.
        m_window.reset();
        m_context.reset();
    }

    void initialContents()
    {
        PartnerSearchWindow &w = window();
        QCOMPARE(w.windowTitle(), QStringLiteral("找对象"));
        // Groups of three are year, month and day for the user's birthday, the range start and the
        // range end.
        const QStringList expected = {"1966", "09", "29", "1966", "09", "30", "1976", "09", "30"};
        QStringList got;
        for (size_t i = 0; i < 3; ++i)
            got << namedAt<QLineEdit>(&w, "Text1", i)->text() << namedAt<QLineEdit>(&w, "Text2", i)->text()
                << namedAt<QLineEdit>(&w, "Text3", i)->text();
        QCOMPARE(got, expected);
        // Year fields take four characters and month and day fields two.
        QCOMPARE(namedAt<QLineEdit>(&w, "Text1", 0)->maxLength(), 4);
        QCOMPARE(namedAt<QLineEdit>(&w, "Text3", 2)->maxLength(), 2);
        // The second field of each kind is also reachable under the suffixed name, so both lookups
        // must yield the same widget.
        QCOMPARE(w.findChild<QLineEdit *>("Text2_1"), namedAt<QLineEdit>(&w, "Text2", 1));
        QCOMPARE(named<QGroupBox>(&w, "Frame1")->title(), QStringLiteral("您的希望"));
        QVERIFY(named<QRadioButton>(&w, "Option1")->isChecked());
        QCOMPARE(named<QRadioButton>(&w, "Option2")->text(), QStringLiteral("甜甜蜜蜜，吵吵闹闹"));
        QCOMPARE(named<QRadioButton>(&w, "Option3")->text(), QStringLiteral("平平淡淡过日子"));
        QCOMPARE(named<QPushButton>(&w, "Command2")->text(), QStringLiteral("&F开始找"));
        QCOMPARE(named<QPushButton>(&w, "Command4")->text(), QStringLiteral("&O停止"));
        QCOMPARE(named<QPushButton>(&w, "Command3")->text(), QStringLiteral("&S保存结果"));
        QCOMPARE(named<QPushButton>(&w, "Command1")->text(), QStringLiteral("&R返回"));
        QCOMPARE(named<QLabel>(&w, "Label4")->text(), QStringLiteral("查找进度："));
        QCOMPARE(named<QLabel>(&w, "Label3")->text(), QStringLiteral("0/0"));
        // The summary label stays empty until a search has finished.
        QVERIFY(named<QLabel>(&w, "Label2")->text().isEmpty());
        QCOMPARE(named<QListView>(&w, "List1")->model()->rowCount(), 0);
        // The path field sits left of the window's edge, out of view. It still receives the chosen
        // save path, as savesTheResultFile checks.
        QVERIFY(named<QLineEdit>(&w, "Text4")->geometry().right() < 0);
        // Until the site's configuration arrives no web panel shows.
        QVERIFY(!named<BrowserPanel>(&w, "FrameWebBrowserNew")->isVisible());
        QVERIFY(!named<BrowserPanel>(&w, "FrameWebBrowserDef")->isVisible());
        // Collects the text of every label so the fixed captions can be checked for presence
        // regardless of which label carries them.
        QStringList statics;
        for (QLabel *label : w.findChildren<QLabel *>())
            statics << label->text();
        for (const char *text : {"找对象", "功能：通过出生日期找到和你的智力、体力、情绪较为同步的人。",
                                 "请输入您的出生年月日（阳历）", "请输入对方生日范围（阳历）", "从", "到", "年", "月",
                                 "日", "合适的朋友生日：", "(计算量比较大，建议日期范围不要超过10年)"})
            QVERIFY2(statics.contains(QString::fromUtf8(text)), text);
        // Focus is only given once the window is active; QTRY waits for it to land on the user's
        // year field.
        QApplication::setActiveWindow(&w);
        QTRY_COMPARE(QApplication::focusWidget(), namedAt<QLineEdit>(&w, "Text1", 0));
    }

    void smallScreensGetTheShorterList()
    {
        // Measured on the window built in init, which used the 1280x1024 screen.
        const int normalHeight = named<QListView>(&window(), "List1")->height();
        // Screens under 768 pixels get the shorter list.
        m_desktop.screen = QSize(1024, 700);
        // A second window reads the screen size when constructed, so it picks up the 700-pixel
        // height set just above.
        PartnerSearchWindow small(*m_context);
        QCOMPARE(named<QListView>(&small, "List1")->height(), twipsToPixels(7800, &small));
        QVERIFY(named<QListView>(&small, "List1")->height() < normalHeight);
    }

    void keyFilter_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        // Each row gives the typed characters, the text left in the field and how many beeps the
        // rejected characters cost.
        QTest::newRow("digits") << "12"
                                << "12" << 0;
        // The letter, the blank and the dash are each refused with a beep: three beeps, and only
        // the digits remain.
        QTest::newRow("letters and blanks") << "1a 2-"
                                            << "12" << 3;
        // A full-width punctuation mark is also refused, so the filter does not just pass every
        // non-ASCII character.
        QTest::newRow("a Chinese full stop") << "3。"
                                             << "3" << 1;
    }

    void keyFilter()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        QLineEdit *month = namedAt<QLineEdit>(&window(), "Text2", 0);
        // The default month text is cleared so the field holds only what the row types.
        month->clear();
        month->setFocus();
        type(month, keys);
        QCOMPARE(month->text(), text);
        QCOMPARE(m_desktop.callsOf("beep").size(), beeps);
        // Backspace must still work and must not beep. For "12" this leaves "1"; for "3" it leaves
        // an empty field.
        QTest::keyClick(month, Qt::Key_Backspace);
        QCOMPARE(month->text(), text.left(text.size() - 1));
        QCOMPARE(m_desktop.callsOf("beep").size(), beeps);
    }

    void pastedTextKeepsItsDigits()
    {
        QLineEdit *year = namedAt<QLineEdit>(&window(), "Text1", 1);
        year->clear();
        // Pasting goes through the same filter as typing: the one non-digit is dropped with one
        // beep.
        QApplication::clipboard()->setText(QStringLiteral("19x7"));
        year->paste();
        QCOMPARE(year->text(), QStringLiteral("197"));
        QCOMPARE(m_desktop.callsOf("beep").size(), 1);
        // Too short now: the search refuses it by the year rule.
        QTest::mouseClick(named<QPushButton>(&window(), "Command2"), Qt::LeftButton);
        // The refusal comes synchronously from the click, as a single message.
        const auto messages = m_desktop.callsOf("message");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, QStringLiteral("输入错误"));
        QCOMPARE(messages[0].text, QStringLiteral("年份要求4位数字"));
    }

    void validationKeepsPreviousResults()
    {
        PartnerSearchWindow &w = window();
        // A one-year range: 364 days apart, plus one for both ends, gives the 365/365 progress.
        setDate(w, 1, "1970", "1", "1");
        setDate(w, 2, "1970", "12", "31");
        named<QRadioButton>(&w, "Option3")->setChecked(true);
        runToEnd();
        const QStringList before = w.resultLines();
        const QString summary = named<QLabel>(&w, "Label2")->text();
        QVERIFY(!before.isEmpty());
        QCOMPARE(named<QLabel>(&w, "Label3")->text(), QStringLiteral("365/365"));

        // Only the user's day changes; the month stays at its default.
        namedAt<QLineEdit>(&w, "Text3", 0)->setText("31"); // 31 September
        QTest::mouseClick(named<QPushButton>(&w, "Command2"), Qt::LeftButton);
        // The check happens before any search starts, so searching() is already false after the
        // click.
        QVERIFY(!w.searching());
        const auto messages = m_desktop.callsOf("message");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, QStringLiteral("输入错误"));
        QCOMPARE(messages[0].text, QStringLiteral("您的生日不对"));
        // A refused start must not clear the list, the summary or the progress from the earlier
        // run, and both buttons stay usable.
        QCOMPARE(w.resultLines(), before);
        QCOMPARE(named<QLabel>(&w, "Label2")->text(), summary);
        QCOMPARE(named<QLabel>(&w, "Label3")->text(), QStringLiteral("365/365"));
        QVERIFY(named<QPushButton>(&w, "Command1")->isEnabled());
        QVERIFY(named<QPushButton>(&w, "Command3")->isEnabled());
    }

    void initialSearch_data()
    {
        QTest::addColumn<int>("option");
        QTest::newRow("轰轰烈烈") << 1;
        QTest::newRow("甜甜蜜蜜") << 2;
        QTest::newRow("平平淡淡") << 3;
    }

    void initialSearch()
    {
        QFETCH(int, option);
        PartnerSearchWindow &w = window();
        QRadioButton *options[] = {named<QRadioButton>(&w, "Option1"), named<QRadioButton>(&w, "Option2"),
                                   named<QRadioButton>(&w, "Option3")};
        // The radio buttons are in the same order as the data rows, so option N checks the Nth
        // button.
        options[option - 1]->setChecked(true);
        runToEnd();
        // The default range spans ten years with three leap days: 3653 days apart, plus one for
        // counting both ends, gives 3654.
        QCOMPARE(named<QLabel>(&w, "Label3")->text(), QStringLiteral("3654/3654"));
        const QStringList expected =
            linesOf(runPartnerSearch({QDate(1966, 9, 29), QDate(1966, 9, 30), QDate(1976, 9, 30)}, w.wish()));
        QCOMPARE(w.resultLines(), expected);
        QVERIFY(!expected.isEmpty());
        // The summary counts the found dates.
        QCOMPARE(named<QLabel>(&w, "Label2")->text(),
                 QStringLiteral("以上%1个日期出生的人符合要求").arg(expected.size()));
        QVERIFY(named<QPushButton>(&w, "Command1")->isEnabled());
        QVERIFY(named<QPushButton>(&w, "Command3")->isEnabled());
    }

    void oneCandidateNoneFound()
    {
        PartnerSearchWindow &w = window();
        // A birth date exactly out of step with the user's.
        InStepCounter counter(DayCount(QDate(1966, 9, 29), partnerReferenceDate()));
        QDate day(1970, 1, 1);
        // Steps forward one day at a time until the counter falls below 50. That first day becomes
        // both ends of a one-day range.
        while (counter.count(DayCount(day, partnerReferenceDate())) >= 50)
            day = day.addDays(1);
        setDate(w, 1, QString::number(day.year()), QString::number(day.month()), QString::number(day.day()));
        setDate(w, 2, QString::number(day.year()), QString::number(day.month()), QString::number(day.day()));
        named<QRadioButton>(&w, "Option3")->setChecked(true);
        runToEnd();
        // One candidate is checked and nothing is found. The list is empty and the summary gives
        // the none-found text.
        QCOMPARE(named<QLabel>(&w, "Label3")->text(), QStringLiteral("1/1"));
        QCOMPARE(named<QListView>(&w, "List1")->model()->rowCount(), 0);
        QCOMPARE(named<QLabel>(&w, "Label2")->text(), QStringLiteral("一个都没有找到，不要太挑剔了"));
    }

    // A search over the whole range takes long enough to be stopped midway.
    void stopKeepsWhatWasFound()
    {
        PartnerSearchWindow &w = window();
        setDate(w, 1, "1000", "01", "01");
        setDate(w, 2, "9999", "12", "31");
        named<QRadioButton>(&w, "Option3")->setChecked(true);
        // A slice limit of 1000 makes the search run in steps, so the test can watch progress and
        // click buttons while it runs.
        w.setSliceLimit(1000);
        QTest::mouseClick(named<QPushButton>(&w, "Command2"), Qt::LeftButton);
        QVERIFY(w.searching());
        // While running, return and save are disabled, so neither can act on half-built results.
        QVERIFY(!named<QPushButton>(&w, "Command1")->isEnabled());
        QVERIFY(!named<QPushButton>(&w, "Command3")->isEnabled());
        // Waits until at least 3000 dates have been checked before trying a second start and
        // stopping.
        QTRY_VERIFY(named<QLabel>(&w, "Label3")->text().section(u'/', 0, 0).toInt() >= 3000);

        // A second start is refused while the first runs.
        const QString progress = named<QLabel>(&w, "Label3")->text();
        QTest::mouseClick(named<QPushButton>(&w, "Command2"), Qt::LeftButton);
        // The refused second start costs one beep and leaves the progress text as it was.
        QCOMPARE(m_desktop.callsOf("beep").size(), 1);
        QVERIFY(w.searching());
        QVERIFY(named<QLabel>(&w, "Label3")->text() == progress);

        QTest::mouseClick(named<QPushButton>(&w, "Command4"), Qt::LeftButton);
        QTRY_VERIFY(!w.searching());
        const QStringList parts = named<QLabel>(&w, "Label3")->text().split(u'/');
        QCOMPARE(parts.size(), 2);
        const int done = parts[0].toInt();
        // The total is the full range in days with both ends counted.
        QCOMPARE(parts[1].toInt(), DayCount(QDate(1000, 1, 1), QDate(9999, 12, 31)) + 1);
        // Stopping must come before the end, so the count lies between 3000 and the total.
        QVERIFY(done >= 3000 && done < parts[1].toInt());
        // The kept results must match exactly a search over the first done days of the range, so
        // nothing found before the stop is lost or added.
        const QStringList expected = linesOf(runPartnerSearch(
            {QDate(1966, 9, 29), QDate(1000, 1, 1), QDate(1000, 1, 1).addDays(done - 1)}, PartnerWish::Calm));
        QVERIFY(!expected.isEmpty());
        QCOMPARE(w.resultLines(), expected);
        QCOMPARE(named<QLabel>(&w, "Label2")->text(),
                 QStringLiteral("以上%1个日期出生的人符合要求").arg(expected.size()));
        QVERIFY(named<QPushButton>(&w, "Command1")->isEnabled());
        QVERIFY(named<QPushButton>(&w, "Command3")->isEnabled());
    }

    void closingDuringSearch()
    {
        PartnerSearchWindow &w = window();
        setDate(w, 1, "1000", "01", "01");
        setDate(w, 2, "9999", "12", "31");
        w.setSliceLimit(1000);
        QTest::mouseClick(named<QPushButton>(&w, "Command2"), Qt::LeftButton);
        // Waits only for the first progress, then closes while the range is far from done.
        QTRY_VERIFY(named<QLabel>(&w, "Label3")->text().section(u'/', 0, 0).toInt() > 0); // well under way
        QVERIFY(w.searching());
        w.close();
        // Closing ends the search at once, with no further waiting.
        QVERIFY(!w.searching());
    }

    void savesTheResultFile()
    {
        PartnerSearchWindow &w = window();
        setDate(w, 1, "1966", "09", "30");
        // Twenty-five days from the range start to its end, both counted; five of them qualify.
        setDate(w, 2, "1966", "10", "24");
        runToEnd();
        QCOMPARE(w.results()->count(), 5);
        QTemporaryDir out;
        // The answer has no extension, so the file appears with .txt added.
        m_desktop.fileAnswers << out.filePath(QStringLiteral("结果"));
        // Cleared first so the check below shows that saving itself asks the context for a redraw.
        m_context->clearRedrawPending();
        QTest::mouseClick(named<QPushButton>(&w, "Command3"), Qt::LeftButton);
        QVERIFY(m_context->redrawPending());
        const auto dialogs = m_desktop.callsOf("save");
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0].title, QStringLiteral("另存为"));
        // The path field receives the dialog's answer as given, without the added extension.
        QCOMPARE(named<QLineEdit>(&w, "Text4")->text(), out.filePath(QStringLiteral("结果")));
        QFile written(out.filePath(QStringLiteral("结果.txt")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QFile fixture(qEnvironmentVariable("REVO_SOURCE_DIR") + "/tests/search/fixtures/friends5_passionate.txt");
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        // The written bytes must match the stored fixture byte for byte.
        REVO_COMPARE_GOLDEN(written.readAll(), fixture.readAll());
        // The list stays as it was.
        QCOMPARE(w.results()->count(), 5);
    }

    void footerNamesTheConfiguredSite()
    {
        QTemporaryDir folder;
        QFile site(folder.filePath(QStringLiteral("site.txt")));
        QVERIFY(site.open(QIODevice::WriteOnly));
        // One line of quoted, comma-separated fields with a CRLF ending. Only the first field, the
        // site address, appears in the footer checked below.
        site.write("\"http://example.test\",\"\",\"\",\"Someone\"\r\n");
        site.close();
        // A separate context rooted in this folder reads the site file; the shared one in m_dir
        // never sees it.
        ProgramContext context(folder.path(), m_clock, m_desktop);
        PartnerSearchWindow w(context);
        setDate(w, 1, "1966", "09", "30");
        setDate(w, 2, "1966", "09", "30");
        QTest::mouseClick(named<QPushButton>(&w, "Command2"), Qt::LeftButton);
        QTRY_VERIFY(!w.searching());
        // A capital .TXT answer is kept as typed, so the file is read back under the same name.
        m_desktop.fileAnswers << folder.filePath(QStringLiteral("r.TXT"));
        QTest::mouseClick(named<QPushButton>(&w, "Command3"), Qt::LeftButton);
        QFile written(folder.filePath(QStringLiteral("r.TXT")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // No author line in this window's file.
        const QString closing = QStringLiteral(
            "日\"\r\n\r\n\"revO2.21\"\r\n\"软件更新站点:  http://example.test/cn\"\r\n\"Zuzidizirivo\"\r\n");
        // The file is encoded in GBK, so the expected tail is encoded the same way before
        // comparing.
        QVERIFY(bytes.endsWith(encodeGbk(closing).value()));
    }

    void nothingToSave()
    {
        // No search has run, so the list is empty.
        QTest::mouseClick(named<QPushButton>(&window(), "Command3"), Qt::LeftButton);
        const auto messages = m_desktop.callsOf("message");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, QStringLiteral("提示"));
        QCOMPARE(messages[0].text, QStringLiteral("没有结果需要保存"));
        // The empty-list message replaces the save dialog entirely.
        QVERIFY(m_desktop.callsOf("save").isEmpty());
    }

    void returnClosesTheWindow()
    {
        PartnerSearchWindow &w = window();
        QTest::mouseClick(named<QPushButton>(&w, "Command1"), Qt::LeftButton);
        // Return only hides the window; the object stays alive until cleanup.
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestPartnerSearchWindow)
#include "test_partnersearchwindow.moc"
