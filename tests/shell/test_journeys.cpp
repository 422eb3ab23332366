// A user's journeys through the whole program, in a real window on an X
// server: every step is checked by the files it leaves and the pixels on screen.
#include "support/testfiles.h"
#include "app/context.h"
#include "chart/form2.h"
#include "chart/formcurve.h"
#include "model/clock.h"
#include "support/scripteddesktop.h"
#include "search/friends5.h"
#include "search/searchwindowparts.h"
#include "platform/spinner.h"
#include "shell/mdimain.h"
#include "shell/toolwindows.h"
#include "storage/textfile.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QListView>
#include <QPrinterInfo>
#include <QProcess>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace revo;

namespace {

// The shipped files a user's folder starts with.
void copyShipped(const QString &to)
{
    const QString bin = qEnvironmentVariable("REVO_BIN_DIR");
    for (const char *name : {"Calendar.bin", "FRNDSHIP.MID"})
        QFile::copy(QDir(bin).filePath(QLatin1String(name)), QDir(to).filePath(QLatin1String(name)));
}

// One run of the whole program: the frame, every tool window and a scripted user.
struct Program
{
    explicit Program(const QString &folder)
        : clock(QDateTime(QDate(2006, 1, 1), QTime(9, 0))), context(folder, clock, desktop)
    {
        desktop.screen = QGuiApplication::primaryScreen()->size();
        frame = std::make_unique<MDImain>(context);
        frame->endProgram = [this] { ++ended; };
        frame->setGeometry(QGuiApplication::primaryScreen()->geometry());
        frame->show();
        frame->startUp();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }

    Form2 &panel() { return *frame->form2(); }
    FormCurve &surface() { return *frame->formCurve(); }
    template<typename T = QWidget>
    T *control(QWidget *window, const char *name)
    {
        T *w = window->findChild<T *>(QLatin1String(name));
        if (!w)
            qWarning("no control %s in %s", name, qPrintable(window->objectName()));
        return w;
    }
    QWidget *open(const char *button, ToolWindow w)
    {
        control<QPushButton>(&panel(), button)->click();
        QWidget *window = frame->toolWindows().window(w);
        if (window)
            QTest::qWaitForWindowExposed(window);
        return window;
    }
    QStringList readouts()
    {
        QStringList r;
        for (const char *n : {"LManIndexR", "LManIndexY", "LManIndexB", "LManIndexA", "LWomenIndexR",
                              "LWomenIndexY", "LWomenIndexB", "LWomenIndexA"})
            r << control<QLabel>(&panel(), n)->text();
        return r;
    }
    void redraw()
    {
        panel().Command1->click();
        settle();
    }
    // Lets the frame's own redraws (the foreground watch) run, then ends any sweep.
    void settle()
    {
        QTest::qWait(300);
        surface().finishSweep();
        QCoreApplication::processEvents();
    }
    // What the user sees of the chart surface, read back from the X server.
    QImage screenOfSurface()
    {
        QCoreApplication::processEvents();
        const QPoint at = surface().mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), surface().width(), surface().height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    FixedClock clock;
    ScriptedDesktop desktop;
    ProgramContext context;
    std::unique_ptr<MDImain> frame;
    int ended = 0;
};

int count(const QImage &img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == colour;
    return n;
}

} // namespace

class TestJourneys : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<Program> m_program;
    Program &p() { return *m_program; }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        copyShipped(m_dir.path());
        m_program = std::make_unique<Program>(m_dir.path());
    }

    void firstStartCreatesFilesAndDrawsTheChart()
    {
        for (const char *f : {"speed.txt", "music.txt", "manwoman.txt", "Pupilm.txt", "Pupilw.txt"})
            QVERIFY2(QFile::exists(QDir(m_dir.path()).filePath(QLatin1String(f))), f);
        QCOMPARE(fileBytes(QDir(m_dir.path()).filePath("speed.txt")), QByteArray("1,3,255\r\n"));
        p().redraw();
        QCOMPARE(p().readouts(), (QStringList{"77", "71", "7", "52", "74", "21", "50", "48"}));
        const QImage shot = p().screenOfSurface();
        QVERIFY(count(shot, qRgb(0, 0, 0)) > shot.width() * shot.height() / 3); // black scheme
        QVERIFY(count(shot, qRgb(255, 0, 0)) > 500);
        QVERIFY(count(shot, qRgb(255, 255, 0)) > 500);
        QVERIFY(count(shot, qRgb(0, 0, 255)) > 500);
        QVERIFY(count(shot, qRgb(255, 255, 255)) > 500);
    }

    void addAPersonInTheRegisterEditor()
    {
        QWidget *editor = p().open("Command6", ToolWindow::addm);
        QVERIFY(editor);
        p().control<QPushButton>(editor, "Command3")->click(); // add a row
        auto *grid = p().control<QTableWidget>(editor, "MSFlexGrid1");
        QCOMPARE(grid->rowCount(), 2);
        const QStringList cells{QStringLiteral("大伟"), "1980", "2", "29"};
        for (int c = 0; c < 4; ++c)
            grid->item(1, c) ? grid->item(1, c)->setText(cells[c]) : grid->setItem(1, c, new QTableWidgetItem(cells[c]));
        p().control<QPushButton>(editor, "Command2")->click(); // save
        const auto messages = p().desktop.callsOf("message");
        QVERIFY(!messages.isEmpty());
        QCOMPARE(messages.last().text, QStringLiteral("保存结束"));
        QVERIFY(fileBytes(QDir(m_dir.path()).filePath("Pupilm.txt"))
                    .endsWith("\"\xB4\xF3\xCE\xB0\",\"1980\",\"2 \",\"29\"\r\n"));
        QCOMPARE(p().panel().Combo1->count(), 2);
        QCOMPARE(p().panel().Combo1->itemText(1), QStringLiteral("大伟"));
        p().control<QPushButton>(editor, "Command1")->click(); // return
        QTRY_VERIFY(!p().frame->toolWindows().window(ToolWindow::addm));
    }

    void pickAManAndChangeTheChartDate()
    {
        p().panel().Combo1->setCurrentIndex(1);
        p().panel().Combo1->activated(1);
        p().settle();
        QCOMPARE(p().panel().Text5->text(), QStringLiteral("1980"));
        QCOMPARE(p().panel().Text7->text(), QStringLiteral("29"));
        // Born 1980-02-29, 9438 days before 2006-01-01.
        QCOMPARE(p().readouts().mid(0, 3), (QStringList{"50", "64", "80"}));

        p().panel().VScroll6->setSpinValue(p().panel().VScroll6->spinValue() + 1);
        QCOMPARE(p().panel().Text10->text(), QStringLiteral("2"));
        p().redraw();
        QCOMPARE(p().context.chartDate, QDate(2006, 1, 2));
        QCOMPARE(p().readouts().mid(0, 3), (QStringList{"56", "71", "72"}));
    }

    void searchHighDaysAndSaveThem()
    {
        auto *w = qobject_cast<SearchWindow *>(p().open("Command12", ToolWindow::okdate3));
        QVERIFY(w);
        w->Command2->click(); // search with the window's defaults
        const int lines = w->List1->model()->rowCount();
        QVERIFY(lines > 0);
        const QString line = w->List1->model()->index(2, 0).data().toString();
        QVERIFY(line.startsWith(QStringLiteral("    3、")));
        const QString saved = QDir(m_dir.path()).filePath(QStringLiteral("高潮日"));
        p().desktop.fileAnswers << saved;
        w->Command4->click();
        const QByteArray bytes = fileBytes(saved + ".txt");
        QVERIFY(bytes.contains(encodeGbk(line).value() + "\r\n")); // GBK, CRLF
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));

        // The clicked line's date goes back to the chart when the window closes.
        w->List1_Click(2);
        const QString date = line.section(QStringLiteral("、"), 1);
        w->Command3->click();
        QTRY_VERIFY(!p().frame->toolWindows().window(ToolWindow::okdate3));
        QCOMPARE(QStringLiteral("%1年%2月%3日").arg(p().panel().Text8->text(), p().panel().Text9->text(), p().panel().Text10->text()), date);
        p().settle();
        QVERIFY(p().readouts().at(0) != QStringLiteral("XXX"));
    }

    void searchConceptionDates()
    {
        auto *w = qobject_cast<SearchWindow *>(p().open("Command9", ToolWindow::baby4));
        QVERIFY(w);
        w->Command2->click();
        QVERIFY(w->List1->model()->rowCount() > 0);
        QVERIFY(!w->Text6->text().isEmpty());
        w->Command3->click();
        QTRY_VERIFY(!p().frame->toolWindows().window(ToolWindow::baby4));
    }

    void convertALunarBirthday()
    {
        QWidget *w = p().open("Command10", ToolWindow::calendar);
        QVERIFY(w);
        p().control<QLineEdit>(w, "Text1")->setText("1984");
        p().control<QLineEdit>(w, "Text2")->setText("10");
        p().control<QLineEdit>(w, "Text3")->setText("1");
        p().control<QPushButton>(w, "Command2")->click();
        const QStringList first{p().control<QLineEdit>(w, "Text4")->text(), p().control<QLineEdit>(w, "Text5")->text(),
                                p().control<QLineEdit>(w, "Text6")->text()};
        const QStringList second{p().control<QLineEdit>(w, "Text7")->text(), p().control<QLineEdit>(w, "Text8")->text(),
                                 p().control<QLineEdit>(w, "Text9")->text()};
        QCOMPARE(first.join('-').remove(' '), QStringLiteral("1984-10-24"));
        QCOMPARE(second.join('-').remove(' '), QStringLiteral("1984-11-23"));
        p().control<QPushButton>(w, "Command1")->click();
        QTRY_VERIFY(!p().frame->toolWindows().window(ToolWindow::calendar));
    }

    void runAPartnerSearchAndStopIt()
    {
        QWidget *w = p().open("Command5", ToolWindow::friends5);
        QVERIFY(w);
        auto *start = p().control<QPushButton>(w, "Command2");
        auto *stop = p().control<QPushButton>(w, "Command4");
        auto *counter = p().control<QLabel>(w, "Label3");
        // One candidate per look at the events, so the stop lands midway on any machine.
        qobject_cast<friends5 *>(w)->setSliceLimit(1);
        start->click();
        QTRY_VERIFY(counter->text().section(u'/', 0, 0).toInt() > 0);
        stop->click();
        QTRY_VERIFY(!qobject_cast<friends5 *>(w)->searching());
        QVERIFY(!p().control<QLabel>(w, "Label2")->text().isEmpty()); // the summary of what was found so far
        const QStringList progress = counter->text().split(u'/');
        QCOMPARE(progress.size(), 2);
        QVERIFY(progress[0].toInt() < progress[1].toInt());
        p().control<QPushButton>(w, "Command1")->click();
        QTRY_VERIFY(!w->isVisible());
        QTRY_VERIFY(!p().frame->toolWindows().window(ToolWindow::friends5));
    }

    void switchToTheWhiteScheme()
    {
        QWidget *w = p().open("Command11", ToolWindow::setting);
        QVERIFY(w);
        p().control<QRadioButton>(w, "Option2")->click(); // 白色
        QCOMPARE(p().context.speed.scheme, ColourScheme::White);
        p().control<QPushButton>(w, "Command1")->click();
        QTRY_VERIFY(!p().frame->toolWindows().window(ToolWindow::setting));
        p().redraw();
        const QImage shot = p().screenOfSurface();
        QVERIFY(count(shot, qRgb(255, 255, 255)) > shot.width() * shot.height() / 3);
        QVERIFY(count(shot, qRgb(0, 0, 0)) > 500); // the average curves in black
    }

    void printToThePdfPrinter()
    {
        if (QPrinterInfo::defaultPrinter().isNull())
            QSKIP("no default printer (scripts/services/cups sets one up)");
        const QDir out(QDir::homePath() + QStringLiteral("/PDF"));
        const QStringList before = out.entryList({QStringLiteral("*.pdf")});
        p().desktop.questionAnswers << true;
        p().panel().Command7->click();
        QCOMPARE(p().desktop.callsOf("question").last().title, QStringLiteral("revO2.21 - 打印曲线 "));
        QString pdf;
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     const QStringList now = out.entryList({QStringLiteral("*.pdf")});
                                     for (const QString &f : now)
                                         if (!before.contains(f))
                                             pdf = out.filePath(f);
                                     return !pdf.isEmpty();
                                 }()),
                                 60000);
        QTest::qWait(1000); // cups-pdf may still be writing
        const QString png = QDir(m_dir.path()).filePath(QStringLiteral("page"));
        QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "50", "-png", "-singlefile", pdf, png}), 0);
        const QImage page(png + ".png");
        QVERIFY(!page.isNull());
        // The curves in their colours, give or take the rasteriser's smoothing.
        int red = 0, blue = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                red += c.red() > 200 && c.green() < 80 && c.blue() < 80;
                blue += c.blue() > 200 && c.red() < 80 && c.green() < 80;
            }
        QVERIFY(red > 20);
        QVERIFY(blue > 20);
    }

    void quitAndStartAgainWithEverythingKept()
    {
        p().panel().Check2->click(); // the woman's curves off
        p().panel().Command2->click(); // "&Q退出"
        QCOMPARE(p().ended, 1);
        QCOMPARE(fileBytes(QDir(m_dir.path()).filePath("manwoman.txt")), QByteArray("1,0\r\n"));
        QCOMPARE(fileBytes(QDir(m_dir.path()).filePath("speed.txt")), QByteArray("1,3,0\r\n"));
        m_program.reset();

        m_program = std::make_unique<Program>(m_dir.path());
        QCOMPARE(p().panel().Combo1->count(), 2);
        QVERIFY(!p().panel().Check2->isChecked());
        p().redraw();
        QCOMPARE(p().readouts().mid(4), (QStringList{"XXX", "XXX", "XXX", "XXX"}));
        const QImage shot = p().screenOfSurface();
        QVERIFY(count(shot, qRgb(255, 255, 255)) > shot.width() * shot.height() / 3); // white scheme kept
        QVERIFY(count(shot, qRgb(255, 0, 0)) > 300);
    }

    void cleanupTestCase() { m_program.reset(); }
};

QTEST_MAIN(TestJourneys)
#include "test_journeys.moc"
