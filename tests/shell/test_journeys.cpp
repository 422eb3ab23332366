// SPDX-License-Identifier: GPL-3.0-or-later
// A user's journeys through the whole program, in a real window on an X
// server: every step is checked by the files it leaves and the pixels on screen.
#include "platform/spinner.h"
#include "search/partnersearchwindow.h"
#include "search/searchwindowparts.h"
#include "shell/toolwindows.h"
#include "storage/textfile.h"
#include "support/named.h"
#include "support/printedpdf.h"
#include "support/runningprogram.h"
#include "support/testfiles.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace revo;

namespace {

// A fresh folder with the files shipped next to the program, on the X server's whole screen.
RunningProgram::Setup journey(std::function<void(const QDir &)> before = {})
{
    return {.screen = QGuiApplication::primaryScreen()->size(),
            .shipped = {QStringLiteral("Calendar.bin"), QStringLiteral("FRNDSHIP.MID")},
            .before = std::move(before)};
}

// As the register editor leaves it once the user has added 大伟.
void withDavid(const QDir &folder)
{
    // Each record is four quoted fields, and the second record's month is "2 " with a trailing
    // space, the same shape the editor writes in addAPersonInTheRegisterEditor. QVERIFY here only
    // returns from this helper, so a failed write surfaces as an ordinary test failure.
    QVERIFY(writeTextLines(
                folder.filePath(QStringLiteral("Pupilm.txt")),
                {QStringLiteral("\"小明\",\"1979\",\"04\",\"26\""), QStringLiteral("\"大伟\",\"1980\",\"2 \",\"29\"")})
                .ok);
}

// Searches every descendant of window for the object name. On a miss it logs both the control's
// name and the window's object name, then returns null, so the log says which lookup came back
// empty.
template<typename T = QWidget>
T *control(QWidget *window, const char *name)
{
    T *w = window->findChild<T *>(QLatin1String(name));
    if (!w)
        qWarning("no control %s in %s", name, qPrintable(window->objectName()));
    return w;
}

// The tool window is looked up straight after click(), so the button must open it before click()
// returns. Null comes back when no window appeared, and callers QVERIFY that. The wait for
// exposure lets later clicks and screenshots reach a mapped window.
QWidget *open(RunningProgram &p, const char *button, ToolWindow w)
{
    control<QPushButton>(&p.panel(), button)->click();
    QWidget *window = p.frame->toolWindows().window(w);
    if (window && !QTest::qWaitForWindowExposed(window))
        qWarning("%s did not come up", qPrintable(window->objectName()));
    return window;
}

void redraw(RunningProgram &p)
{
    // Command1 starts a redraw and settle() lets it run on, so readouts and pixels are read after
    // the chart has been drawn.
    named<QPushButton>(&p.panel(), "Command1")->click();
    p.settle();
}

// What the user sees of the chart surface, read back from the X server.
QImage screenOfSurface(RunningProgram &p)
{
    // Pending paint events are delivered first, so the X server holds the latest frame when it is
    // grabbed.
    QCoreApplication::processEvents();
    // grabWindow with window id 0 grabs the root window in screen coordinates, so the surface's
    // top-left corner is mapped to global coordinates first.
    const QPoint at = p.surface().mapToGlobal(QPoint(0, 0));
    // Converting to RGB32 makes every pixel carry full alpha, so it compares equal to a qRgb value
    // in count().
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), p.surface().width(), p.surface().height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

void chooseTheWhiteScheme(RunningProgram &p)
{
    // Command11 on the panel opens the settings window. Because QVERIFY only leaves this helper,
    // callers check QTest::currentTestFailed() before going on.
    QWidget *w = open(p, "Command11", ToolWindow::settings);
    QVERIFY(w);
    control<QRadioButton>(w, "Option2")->click(); // 白色
    // The scheme is already White right after the radio click, before the window's Command1 closes
    // it.
    QCOMPARE(p.context.speed.scheme, ColourScheme::White);
    control<QPushButton>(w, "Command1")->click();
    // The settings window goes away asynchronously, so the test polls until toolWindows() no
    // longer reports it.
    QTRY_VERIFY(!p.frame->toolWindows().window(ToolWindow::settings));
}

// Counts exact colour matches only. Antialiased or blended pixels are not counted, which is why
// the callers compare against lower bounds such as 500 rather than exact numbers.
int count(const QImage &img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == colour;
    return n;
}

} // namespace

// Each slot starts its own RunningProgram from journey(), so no window, file or setting carries
// over from one slot to the next, except in quitAndStartAgainWithEverythingKept, which shares one
// folder on purpose.
class TestJourneys : public QObject
{
    Q_OBJECT

private slots:
    void firstStartCreatesFilesAndDrawsTheChart()
    {
        RunningProgram p(journey());
        // All five data files must exist straight after start-up, with nothing drawn or saved by
        // the test yet.
        for (const char *f : {"speed.txt", "music.txt", "manwoman.txt", "Pupilm.txt", "Pupilw.txt"})
            QVERIFY2(QFile::exists(p.file(QLatin1String(f))), f);
        // speed.txt is written with a CRLF line end, byte for byte.
        QCOMPARE(fileBytes(p.file("speed.txt")), QByteArray("1,3,255\r\n"));
        redraw(p);
        // Eight readouts: the man's four, then the woman's four, as the readouts_data rows in
        // test_mainframe.cpp lay them out.
        QCOMPARE(p.readouts(), (QStringList{"77", "71", "7", "52", "74", "21", "50", "48"}));
        const QImage shot = screenOfSurface(p);
        // More than a third of the surface must be exactly black. For a 1000×600 surface that
        // means over 200000 pixels.
        QVERIFY(count(shot, qRgb(0, 0, 0)) > shot.width() * shot.height() / 3); // black scheme
        QVERIFY(count(shot, qRgb(255, 0, 0)) > 500);
        QVERIFY(count(shot, qRgb(255, 255, 0)) > 500);
        QVERIFY(count(shot, qRgb(0, 0, 255)) > 500);
        QVERIFY(count(shot, qRgb(255, 255, 255)) > 500);
    }

    void addAPersonInTheRegisterEditor()
    {
        RunningProgram p(journey());
        QWidget *editor = open(p, "Command6", ToolWindow::manEditor);
        QVERIFY(editor);
        // The default register holds one man, so adding a row makes the grid two rows long, and
        // row 1 is the new one.
        control<QPushButton>(editor, "Command3")->click(); // add a row
        auto *grid = control<QTableWidget>(editor, "MSFlexGrid1");
        QCOMPARE(grid->rowCount(), 2);
        const QStringList cells{QStringLiteral("大伟"), "1980", "2", "29"};
        // Cells in a freshly added row may have no item yet, so the text is set on an existing
        // item or a new item is created.
        for (int c = 0; c < 4; ++c)
            grid->item(1, c) ? grid->item(1, c)->setText(cells[c])
                             : grid->setItem(1, c, new QTableWidgetItem(cells[c]));
        control<QPushButton>(editor, "Command2")->click(); // save
        // Message boxes go through the desktop fake, which records each call so its title and text
        // can be checked here.
        const auto messages = p.desktop.callsOf("message");
        QVERIFY(!messages.isEmpty());
        QCOMPARE(messages.last().text, QStringLiteral("保存结束"));
        // The editor writes the typed month "2" as "2 ", a space-padded two-character field, and
        // ends the line with CRLF.
        QVERIFY(fileBytes(p.file("Pupilm.txt")).endsWith("\"\xB4\xF3\xCE\xB0\",\"1980\",\"2 \",\"29\"\r\n"));
        // Saving refreshes the panel's man list straight away, before the editor is closed with
        // Command1.
        QCOMPARE(named<QComboBox>(&p.panel(), "Combo1")->count(), 2);
        QCOMPARE(named<QComboBox>(&p.panel(), "Combo1")->itemText(1), QStringLiteral("大伟"));
        control<QPushButton>(editor, "Command1")->click(); // return
        QTRY_VERIFY(!p.frame->toolWindows().window(ToolWindow::manEditor));
    }

    void pickAManAndChangeTheChartDate()
    {
        RunningProgram p(journey(withDavid));
        // setCurrentIndex does not emit activated, so the signal is emitted by hand, which is what
        // a user's pick would produce.
        named<QComboBox>(&p.panel(), "Combo1")->setCurrentIndex(1);
        named<QComboBox>(&p.panel(), "Combo1")->activated(1);
        p.settle();
        QCOMPARE(named<QLineEdit>(&p.panel(), "Text5")->text(), QStringLiteral("1980"));
        QCOMPARE(named<QLineEdit>(&p.panel(), "Text7")->text(), QStringLiteral("29"));
        // Born 1980-02-29, 9438 days before 2006-01-01.
        QCOMPARE(p.readouts().mid(0, 3), (QStringList{"50", "64", "80"}));

        // Stepping the chart day's spinner by one updates Text10 at once. The chart date itself is
        // only checked after the redraw.
        named<Spinner>(&p.panel(), "VScroll6")->setSpinValue(named<Spinner>(&p.panel(), "VScroll6")->spinValue() + 1);
        QCOMPARE(named<QLineEdit>(&p.panel(), "Text10")->text(), QStringLiteral("2"));
        redraw(p);
        QCOMPARE(p.context.chartDate, QDate(2006, 1, 2));
        QCOMPARE(p.readouts().mid(0, 3), (QStringList{"56", "71", "72"}));
    }

    void searchHighDaysAndSaveThem()
    {
        RunningProgram p(journey(withDavid));
        auto *w = qobject_cast<SearchWindow *>(open(p, "Command12", ToolWindow::daySearch));
        QVERIFY(w);
        named<QPushButton>(w, "Command2")->click(); // search with the window's defaults
        const int lines = named<QListView>(w, "List1")->model()->rowCount();
        QVERIFY(lines > 0);
        // Result rows are numbered from 1, so row index 2 starts with four spaces, "3" and "、".
        const QString line = named<QListView>(w, "List1")->model()->index(2, 0).data().toString();
        QVERIFY(line.startsWith(QStringLiteral("    3、")));
        const QString saved = p.file(QStringLiteral("高潮日"));
        // Queues the answer for the next file dialog. The program adds ".txt" to the chosen name,
        // as the read on the following lines shows.
        p.desktop.fileAnswers << saved;
        named<QPushButton>(w, "Command4")->click();
        const QByteArray bytes = fileBytes(saved + ".txt");
        // The saved file holds the line GBK-encoded, followed by CRLF.
        QVERIFY(bytes.contains(encodeGbk(line).value() + "\r\n")); // GBK, CRLF
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));

        // The clicked line's date goes back to the chart when the window closes.
        w->chooseResult(2);
        // Everything after the first "、" is the date text. It must match the chart-date boxes
        // joined in the 年月日 form, so the boxes carry the same unpadded numbers.
        const QString date = line.section(QStringLiteral("、"), 1);
        named<QPushButton>(w, "Command3")->click();
        QTRY_VERIFY(!p.frame->toolWindows().window(ToolWindow::daySearch));
        QCOMPARE(QStringLiteral("%1年%2月%3日")
                     .arg(named<QLineEdit>(&p.panel(), "Text8")->text(), named<QLineEdit>(&p.panel(), "Text9")->text(),
                          named<QLineEdit>(&p.panel(), "Text10")->text()),
                 date);
        p.settle();
        // Settling runs the redraw that follows the hand-back, and the first readout must then be
        // a computed value rather than "XXX".
        QVERIFY(p.readouts().at(0) != QStringLiteral("XXX"));
    }

    void searchConceptionDates()
    {
        RunningProgram p(journey(withDavid));
        named<QComboBox>(&p.panel(), "Combo1")
            ->setCurrentIndex(1); // 大伟: this couple has days within the window's defaults
        named<QComboBox>(&p.panel(), "Combo1")->activated(1);
        auto *w = qobject_cast<SearchWindow *>(open(p, "Command9", ToolWindow::coupleSearch));
        QVERIFY(w);
        // Command2 runs the search with the window's default bounds, and both the result list and
        // Text6 must then be filled.
        named<QPushButton>(w, "Command2")->click();
        QVERIFY(named<QListView>(w, "List1")->model()->rowCount() > 0);
        QVERIFY(!named<QLineEdit>(w, "Text6")->text().isEmpty());
        named<QPushButton>(w, "Command3")->click();
        QTRY_VERIFY(!p.frame->toolWindows().window(ToolWindow::coupleSearch));
    }

    void convertALunarBirthday()
    {
        RunningProgram p(journey());
        QWidget *w = open(p, "Command10", ToolWindow::lunarConverter);
        QVERIFY(w);
        // Enters the lunar date 1984, month 10, day 1 and converts it with Command2.
        control<QLineEdit>(w, "Text1")->setText("1984");
        control<QLineEdit>(w, "Text2")->setText("10");
        control<QLineEdit>(w, "Text3")->setText("1");
        control<QPushButton>(w, "Command2")->click();
        const QStringList first{control<QLineEdit>(w, "Text4")->text(), control<QLineEdit>(w, "Text5")->text(),
                                control<QLineEdit>(w, "Text6")->text()};
        const QStringList second{control<QLineEdit>(w, "Text7")->text(), control<QLineEdit>(w, "Text8")->text(),
                                 control<QLineEdit>(w, "Text9")->text()};
        // The converter fills two solar triples. Spaces are stripped after joining so that padded
        // fields compare equal, and the two results are a month apart.
        QCOMPARE(first.join('-').remove(' '), QStringLiteral("1984-10-24"));
        QCOMPARE(second.join('-').remove(' '), QStringLiteral("1984-11-23"));
        control<QPushButton>(w, "Command1")->click();
        QTRY_VERIFY(!p.frame->toolWindows().window(ToolWindow::lunarConverter));
    }

    void runAPartnerSearchAndStopIt()
    {
        RunningProgram p(journey(withDavid));
        QWidget *w = open(p, "Command5", ToolWindow::partnerSearch);
        QVERIFY(w);
        auto *start = control<QPushButton>(w, "Command2");
        auto *stop = control<QPushButton>(w, "Command4");
        auto *counter = control<QLabel>(w, "Label3");
        // One candidate per look at the events, so the stop lands midway on any machine.
        qobject_cast<PartnerSearchWindow *>(w)->setSliceLimit(1);
        start->click();
        // Label3 reads "found/total", so the test waits until the part before the slash is
        // positive.
        QTRY_VERIFY(counter->text().section(u'/', 0, 0).toInt() > 0);
        stop->click();
        QTRY_VERIFY(!qobject_cast<PartnerSearchWindow *>(w)->searching());
        QVERIFY(!control<QLabel>(w, "Label2")->text().isEmpty()); // the summary of what was found so far
        const QStringList progress = counter->text().split(u'/');
        QCOMPARE(progress.size(), 2);
        // Stopping before the end leaves the found count below the total.
        QVERIFY(progress[0].toInt() < progress[1].toInt());
        control<QPushButton>(w, "Command1")->click();
        // Command1 hides the window first; it then leaves toolWindows() separately, so both are
        // polled.
        QTRY_VERIFY(!w->isVisible());
        QTRY_VERIFY(!p.frame->toolWindows().window(ToolWindow::partnerSearch));
    }

    void switchToTheWhiteScheme()
    {
        RunningProgram p(journey());
        chooseTheWhiteScheme(p);
        // A failure inside chooseTheWhiteScheme only returned from that helper, so the slot stops
        // here too.
        if (QTest::currentTestFailed())
            return;
        redraw(p);
        const QImage shot = screenOfSurface(p);
        // With the white scheme, white must cover more than a third of the surface.
        QVERIFY(count(shot, qRgb(255, 255, 255)) > shot.width() * shot.height() / 3);
        QVERIFY(count(shot, qRgb(0, 0, 0)) > 500); // the average curves in black
    }

    void printToThePdfPrinter()
    {
        RunningProgram p(journey());
        if (QPrinterInfo::defaultPrinter().isNull())
            QSKIP("no default printer (scripts/services/cups sets one up)");
        // The PDFs already printed are recorded, so only a file that appears after this click
        // counts.
        const QStringList before = printedPdfs(QStringLiteral("*.pdf"));
        // Queues "yes" for the confirmation question that Command7 asks before printing.
        p.desktop.questionAnswers << true;
        named<QPushButton>(&p.panel(), "Command7")->click();
        QCOMPARE(p.desktop.callsOf("question").last().title, QStringLiteral("revO2.21 - 打印曲线 "));
        // Polls for up to 60 seconds and returns an empty path when no new PDF shows up.
        const QString pdf = waitForPrintedPdf(QStringLiteral("*.pdf"), before, 60000);
        QVERIFY(!pdf.isEmpty());
        const QString png = p.file(QStringLiteral("page"));
        // pdftoppm renders at 50 dpi; -singlefile writes exactly one image, at the given path plus
        // ".png".
        QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "50", "-png", "-singlefile", pdf, png}), 0);
        const QImage page(png + ".png");
        QVERIFY(!page.isNull());
        // The curves in their colours, give or take the rasteriser's smoothing.
        int red = 0, blue = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                // A pixel counts as red or blue when that channel is above 200 and the other two
                // are below 80.
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
                blue += c.blue() > 200 && c.red() < 80 && c.green() < 80;
            }
        QVERIFY(red > 20);
        QVERIFY(blue > 20);
    }

    void quitAndStartAgainWithEverythingKept()
    {
        // One temporary folder outlives both programs, so the second start reads what the first
        // one wrote.
        QTemporaryDir dir;
        RunningProgram::Setup setup = journey(withDavid);
        setup.folder = dir.path();
        {
            RunningProgram p(setup);
            chooseTheWhiteScheme(p);
            if (QTest::currentTestFailed())
                return;
            named<QCheckBox>(&p.panel(), "Check2")->click();     // the woman's curves off
            // Command2 quits, which ends the program once and writes manwoman.txt and speed.txt.
            named<QPushButton>(&p.panel(), "Command2")->click(); // "&Q退出"
            QCOMPARE(p.ended, 1);
            QCOMPARE(fileBytes(p.file("manwoman.txt")), QByteArray("1,0\r\n"));
            QCOMPARE(fileBytes(p.file("speed.txt")), QByteArray("1,3,0\r\n"));
        }

        // Without clearing the hook, withDavid would rewrite Pupilm.txt before the second start
        // and hide what the first run saved.
        setup.before = {}; // the folder as the first run left it
        RunningProgram p(setup);
        QCOMPARE(named<QComboBox>(&p.panel(), "Combo1")->count(), 2);
        QVERIFY(!named<QCheckBox>(&p.panel(), "Check2")->isChecked());
        redraw(p);
        // With Check2 saved off, the woman's four readouts show "XXX".
        QCOMPARE(p.readouts().mid(4), (QStringList{"XXX", "XXX", "XXX", "XXX"}));
        const QImage shot = screenOfSurface(p);
        QVERIFY(count(shot, qRgb(255, 255, 255)) > shot.width() * shot.height() / 3); // white scheme kept
        QVERIFY(count(shot, qRgb(255, 0, 0)) > 300);
    }
};

QTEST_MAIN(TestJourneys)
#include "test_journeys.moc"
