// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/context.h"
#include "app/settings.h"
#include "chart/chartpanel.h"
#include "chart/chartsurface.h"
#include "model/clock.h"
#include "platform/geometry.h"
#include "print/chartprint.h"
#include "search/searchwindowparts.h"
#include "storage/textfile.h"
#include "support/named.h"
#include "support/printedpdf.h"
#include "support/runningprogram.h"
#include "support/scripteddesktop.h"
#include "web/site/siteconfig.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace revo;

namespace {

// The program started on 2006-01-02 with the given background, its first redraw done.
struct Program : RunningProgram
{
    // Seeds the program folder before start: the speed file gets the grey level as its third
    // field, and the music file gets one entry. 255 gives the black background and 0 the white
    // one, as answerNo's rows show.
    explicit Program(int greyLevel, QSize frame = {})
        : RunningProgram({.today = QDate(2006, 1, 2), .frame = frame, .before = [greyLevel](const QDir &folder) {
                              writeTextLines(folder.filePath(SpeedFile), {QStringLiteral("1,3,%1").arg(greyLevel)});
                              writeTextLines(folder.filePath(MusicFile), {QStringLiteral("\"x.mid\",\"0\"")});
                          }})
    {
        // The panel is fitted to the screen before the desktop's calls are cleared, so each case
        // sees only the calls it causes itself.
        panel().fitToScreen();
        desktop.clear();
    }
};

// Renders the PDF at 100 dpi into one PNG named "page" in outFolder; -singlefile keeps only the
// first page. The result is converted to RGB32 so pixel reads are uniform. It is a null image when
// pdftoppm wrote nothing.
QImage pdfPage(const QString &pdf, const QString &outFolder)
{
    const QString base = QDir(outFolder).filePath(QStringLiteral("page"));
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), pdf, base});
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

bool near(QRgb p, int r, int g, int b)
{
    // Each channel may differ by less than 70. For example (200, 40, 30) counts as red (255, 0,
    // 0), since 55, 40 and 30 are all below 70.
    return qAbs(qRed(p) - r) < 70 && qAbs(qGreen(p) - g) < 70 && qAbs(qBlue(p) - b) < 70;
}

// Counts the pixels near the given colour, both edges of the area included.
int count(const QImage &img, const QRect &area, int r, int g, int b)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += near(img.pixel(x, y), r, g, b);
    return n;
}

// The rows where at least half of the page's width is black: the chart of the black scheme.
QRect blackBlock(const QImage &img)
{
    QRect block;
    for (int y = 0; y < img.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < img.width(); ++x)
            dark += near(img.pixel(x, y), 0, 0, 0);
        // More than half of the width must be black. The union makes one rectangle from the first
        // to the last such row, so gaps in between are covered too.
        if (dark > img.width() / 2)
            block |= QRect(0, y, img.width(), 1);
    }
    return block;
}

// Separate runs of rows with dark ink between white rows: the lines of text.
int textLines(const QImage &img, int fromY, int toY)
{
    // Counts the starts of runs of rows holding ink, a pixel with grey below 128. A run that has
    // already begun at fromY counts as a line, and toY is cut to the image's height.
    int lines = 0;
    bool inLine = false;
    for (int y = fromY; y < std::min(toY, img.height()); ++y) {
        bool ink = false;
        for (int x = 0; x < img.width() && !ink; ++x)
            ink = qGray(img.pixel(x, y)) < 128;
        if (ink && !inLine)
            ++lines;
        inLine = ink;
    }
    return lines;
}

// The process id and the current milliseconds make each job name distinct. A PDF left by an
// earlier or parallel run cannot match it.
QString uniqueJob(const char *what)
{
    return QStringLiteral("revo-test-%1-%2-%3")
        .arg(QLatin1String(what))
        .arg(QCoreApplication::applicationPid())
        .arg(QDateTime::currentMSecsSinceEpoch());
}

} // namespace

class TestPrint : public QObject
{
    Q_OBJECT

private slots:
    void captionLines()
    {
        QCOMPARE(printChartDateLine("2005", "12", "22"), QStringLiteral("Y轴对应的日期：2005年12月22日"));
        QCOMPARE(printDateLine(QDate(2006, 1, 2)), QStringLiteral("打印日期：2006年1月2日"));
        QCOMPARE(printDateLine(QDate(2012, 11, 30)), QStringLiteral("打印日期：2012年11月30日"));
    }

    // The printout and the result files name the maker's page from site.txt
    // alone: without a usable site their labels stand alone.
    void siteLines_data()
    {
        // A null record writes no site.txt, while an empty one writes a file with one empty line.
        QTest::addColumn<QString>("record"); // null: no site.txt
        QTest::addColumn<QString>("page");
        QTest::newRow("no site.txt") << QString() << "";
        QTest::newRow("empty site.txt") << ""
                                        << "";
        QTest::newRow("site") << "\"http://maker.test\",\"\",\"a@maker.test\",\"\""
                              << "http://maker.test/cn";
        // Scheme and host come out in lower case, the trailing slash is dropped and "/cn" is
        // appended; the port is kept.
        QTest::newRow("port, slash, capitals") << "\"HTTP://Maker.Test:8080/\""
                                               << "http://maker.test:8080/cn";
        // Only the first field names the maker's page; a site in a later field is not used.
        QTest::newRow("second site only") << "\"\",\"http://mirror.test\""
                                          << "";
        QTest::newRow("not a web address") << "\"ftp://maker.test\""
                                           << "";
    }
    void siteLines()
    {
        QFETCH(QString, record);
        QFETCH(QString, page);
        QTemporaryDir dir;
        if (!record.isNull())
            writeTextLines(dir.filePath(SiteFileName), {record});
        FixedClock clock(QDateTime(QDate(2006, 1, 2), QTime(9, 0)));
        ScriptedDesktop desktop;
        ProgramContext context(dir.path(), clock, desktop);
        // The printed caption puts the page straight after a full-width colon.
        QCOMPARE(printSiteLine(readSiteConfig(dir.path()).makerPage()), QStringLiteral("软件更新站点：") + page);
        const QStringList footer = footerLines(resultFooter(context));
        // The result footer's second-to-last line uses an ASCII colon and two spaces instead.
        QCOMPARE(footer.at(footer.size() - 2), QStringLiteral("软件更新站点:  ") + page);
    }

    // The question, by background; No changes nothing and draws nothing.
    void answerNo_data()
    {
        QTest::addColumn<int>("grey");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("defaultYes");
        // The question's default answer is No on the black background and Yes on the white one.
        QTest::newRow("black") << 255 << "当前曲线背景是黑色，继续打印吗？" << false;
        QTest::newRow("white") << 0 << "当前曲线背景是白色，继续打印吗？" << true;
    }
    void answerNo()
    {
        QFETCH(int, grey);
        QFETCH(QString, text);
        QFETCH(bool, defaultYes);
        Program p(grey);
        // Answers are used in order; false answers the single question with No.
        p.desktop.questionAnswers << false;
        // A redraw is requested first, so the case can show that No leaves it pending and draws
        // nothing.
        p.context.requestRedraw();
        QSignalSpy redraws(&p.surface(), &ChartSurface::redrawStarted);
        named<QPushButton>(&p.panel(), "Command7")->click(); // through the panel's button and its hook
        const auto questions = p.desktop.callsOf(QStringLiteral("question"));
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions[0].title, QStringLiteral("revO2.21 - 打印曲线 "));
        QCOMPARE(questions[0].text, text);
        QCOMPARE(questions[0].defaultYes, defaultYes);
        QCOMPARE(questions[0].icon, QuestionIcon::Question);
        QCOMPARE(redraws.count(), 0);
        QVERIFY(p.context.redrawPending());
        QVERIFY(p.surface().printCaptions().printDate->text().isEmpty());
    }

    // No such printer: nothing prints, the captions are set and the chart is drawn again.
    void noPrinter()
    {
        Program p(255);
        // A printer name that does not exist makes the print fail after the question.
        ChartPrinting printing(p.context, p.panel(), p.surface(), p.frame.get());
        printing.printerName = QStringLiteral("NoSuchPrinter");
        p.desktop.questionAnswers << true;
        const QSize before = p.surface().size();
        p.context.requestRedraw();
        QSignalSpy redraws(&p.surface(), &ChartSurface::redrawStarted);
        printing.print();
        QVERIFY(!printing.lastPrinted());
        // Two redraws follow the Yes answer, and afterwards no redraw is left pending.
        QCOMPARE(redraws.count(), 2);
        QVERIFY(!p.context.redrawPending());
        QCOMPARE(p.surface().size(), before);
        QCOMPARE(p.surface().printCaptions().chartDate->text(), QStringLiteral("Y轴对应的日期：2006年1月2日"));
        QCOMPARE(p.surface().printCaptions().printDate->text(), QStringLiteral("打印日期：2006年1月2日"));
        QCOMPARE(p.surface().printCaptions().programName->text(), QStringLiteral("revO2.21"));
        // The fresh program folder has no site.txt, so the site caption holds only its label.
        QCOMPARE(p.surface().printCaptions().site->text(), QStringLiteral("软件更新站点："));
        QVERIFY(!p.surface().printCaptions().studioName->text().isEmpty());
    }

    void captionBlockFollowsTheChart_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::newRow("whole screen") << QSize();
        QTest::newRow("900x560, the panel scrolls") << QSize(900, 560);
    }

    // The caption block starts 200 twips below the chart the surface shows,
    // also where the panel beside it is higher than the chart (it scrolls),
    // and follows the chart when the frame changes size.
    void captionBlockFollowsTheChart()
    {
        QFETCH(QSize, frame);
        Program p(255, frame);
        ChartPrinting printing(p.context, p.panel(), p.surface(), p.frame.get());
        printing.printerName = QStringLiteral("NoSuchPrinter");
        p.desktop.questionAnswers << true;
        printing.print();
        const auto captionGap = [&p] {
            // The gap runs from the bottom of the surface to the top of the chart-date caption, in
            // twips for the surface's screen.
            return pixelsToTwips(p.surface().printCaptions().chartDate->y() - p.surface().height(), &p.surface());
        };
        // 15 twips of slack absorb the rounding between pixels and twips.
        QVERIFY(qAbs(captionGap() - 200) < 15);
        // After the frame shrinks by 60 by 80, the layout catches up asynchronously, so
        // QTRY_VERIFY keeps retrying until its timeout.
        p.frame->resize(p.frame->size() - QSize(60, 80));
        QTRY_VERIFY(qAbs(captionGap() - 200) < 15);
    }

    // Yes on the default printer: a page with the chart in its colours and the caption block.
    void printsThroughCups_data()
    {
        QTest::addColumn<int>("grey");
        QTest::newRow("black background") << 255;
        QTest::newRow("white background") << 0;
    }
    void printsThroughCups()
    {
        QFETCH(int, grey);
        // The case fails instead of skipping: the test environment is expected to provide the PDF
        // printer.
        if (QPrinterInfo::defaultPrinter().isNull())
            QFAIL("no default printer: scripts/services/cups sets up the PDF printer");
        Program p(grey);
        ChartPrinting printing(p.context, p.panel(), p.surface(), p.frame.get());
        // The name says "black" for grey 255 and "white" for 0, plus the unique part.
        printing.documentName = uniqueJob(grey ? "black" : "white");
        p.desktop.questionAnswers << true;
        printing.print();
        QVERIFY(printing.lastPrinted());

        // Waits up to 60 s for a PDF whose name starts with the job's name.
        const QString pdf = waitForPrintedPdf(printing.documentName + QStringLiteral("*.pdf"), {}, 60000);
        QVERIFY2(!pdf.isEmpty(), qPrintable(printing.documentName));
        const QImage page = pdfPage(pdf, p.folder);
        QVERIFY(!page.isNull());
        // The PDF is removed once rendered, but the PNG stays in the temp folder under the grey
        // level's name for a look after a failure.
        QFile::remove(pdf);
        page.save(QDir::temp().filePath(QStringLiteral("revo-printed-%1.png").arg(grey)));

        const QRect all = page.rect();
        // Each curve colour needs more than 50 near pixels anywhere on the page.
        QVERIFY(count(page, all, 255, 0, 0) > 50);   // intellectual
        QVERIFY(count(page, all, 255, 255, 0) > 50); // emotional
        QVERIFY(count(page, all, 0, 0, 255) > 50);   // physical
        if (grey == 255) {
            const QRect chart = blackBlock(page);
            // The chart must fill more than a fifth of the page's height, which rules out a thin
            // dark rule passing as the chart.
            QVERIFY(chart.height() > page.height() / 5);
            // Average curves white on the black chart.
            QVERIFY(count(page, chart.adjusted(0, 2, 0, -2), 255, 255, 255) > 50);
            // Five lines of captions under the chart (the first line holds two).
            QCOMPARE(textLines(page, chart.bottom() + 2, chart.bottom() + page.height() / 6), 5);
        } else {
            // On the white background black ink shows instead, so black itself is counted.
            QVERIFY(count(page, all, 0, 0, 0) > 50); // black axes and average curves
        }
    }
};

// Printing and the program's windows need a full QApplication.
QTEST_MAIN(TestPrint)
#include "test_print.moc"
