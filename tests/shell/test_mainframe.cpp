// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/geometry.h"
#include "platform/spinner.h"
#include "support/named.h"
#include "support/runningprogram.h"
#include "support/testfiles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace revo;

namespace {

// Returns the year, month and day boxes of the chart date, as text.
QStringList chartDateBoxes(RunningProgram &p)
{
    return {named<QLineEdit>(&p.panel(), "Text8")->text(), named<QLineEdit>(&p.panel(), "Text9")->text(),
            named<QLineEdit>(&p.panel(), "Text10")->text()};
}

// Unlike settle(), finishSweep() completes the sweep before returning, so the scene can be
// inspected at once.
void redrawNow(RunningProgram &p)
{
    named<QPushButton>(&p.panel(), "Command1")->click();
    p.surface().finishSweep();
}

double share(const QImage &img, const QColor &colour)
{
    // The count and the area are 64-bit, so the pixel product cannot overflow int. A 1000×500
    // image with 300000 matching pixels gives 0.6.
    qint64 n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == colour.rgb();
    return double(n) / (qint64(img.width()) * img.height());
}

QRectF twipsOf(QWidget *w)
{
    // Each edge of the geometry is converted on its own with pixelsToTwips, so the layout checks
    // compare twips with a tolerance of 15.
    const QRect g = w->geometry();
    return QRectF(pixelsToTwips(g.x(), w), pixelsToTwips(g.y(), w), pixelsToTwips(g.width(), w),
                  pixelsToTwips(g.height(), w));
}

} // namespace

class TestMainFrame : public QObject
{
    Q_OBJECT

private slots:
    void startUpInEmptyFolderThenAgain()
    {
        // The folder outlives the first program's scope, so the second start reads the files the
        // first one created.
        QTemporaryDir dir;
        {
            // With settled false the test sees the state before any redraw has run.
            RunningProgram p({.folder = dir.path(), .settled = false});
            QCOMPARE(p.frame->windowTitle(), QStringLiteral("revO2.21"));
            QCOMPARE(chartDateBoxes(p), (QStringList{"2006", "1", "1"}));
            QCOMPARE(p.context.chartDate, QDate(2006, 1, 1));
            QCOMPARE(named<QComboBox>(&p.panel(), "Combo1")->currentText(), QStringLiteral("小明"));
            QCOMPARE(named<QComboBox>(&p.panel(), "Combo2")->currentText(), QStringLiteral("小红"));
            QCOMPARE((QStringList{named<QLineEdit>(&p.panel(), "Text5")->text(),
                                  named<QLineEdit>(&p.panel(), "Text6")->text(),
                                  named<QLineEdit>(&p.panel(), "Text7")->text()}),
                     (QStringList{"1979", "04", "26"}));
            QCOMPARE(named<Spinner>(&p.panel(), "VScroll4")->spinValue(), 2006);
            QCOMPARE(named<Spinner>(&p.panel(), "VScroll1")->spinValue(), 1979);
            // The chart date defaults to 2006-01-01, but the man's day spinner follows his own
            // birth month, April, so its maximum is 30.
            QCOMPARE(named<Spinner>(&p.panel(), "VScroll3")->spinMaximum(), 30);
            for (const char *f : {"speed.txt", "music.txt", "manwoman.txt", "Pupilm.txt", "Pupilw.txt"})
                QVERIFY2(QFile::exists(dir.filePath(f)), f);
            QVERIFY(named<QCheckBox>(&p.panel(), "Check1")->isChecked() &&
                    named<QCheckBox>(&p.panel(), "Check2")->isChecked());
            // Nothing is drawn by start-up; the foreground watch draws once.
            QSignalSpy redraws(&p.surface(), &ChartSurface::redrawStarted);
            // The foreground watch draws exactly once after start-up.
            QTRY_COMPARE(redraws.count(), 1);
            QCOMPARE(p.readouts().mid(0, 4), (QStringList{"77", "71", "7", "52"}));
        }
        // The files are rewritten between the runs. The second run must read 1,0 as man on and
        // woman off, speed.txt's first field as speed 3, and its third field 0 as the white
        // scheme.
        putBytes(dir.filePath("manwoman.txt"), "1,0\r\n");
        putBytes(dir.filePath("speed.txt"), "3,2,0\r\n");
        // today sets the chart date, so the chart-day spinner's maximum becomes 31 for May.
        RunningProgram again({.folder = dir.path(), .today = QDate(2010, 5, 31)});
        QVERIFY(named<QCheckBox>(&again.panel(), "Check1")->isChecked());
        QVERIFY(!named<QCheckBox>(&again.panel(), "Check2")->isChecked());
        QCOMPARE(again.context.speed.speed, 3);
        QCOMPARE(again.surface().scene().scheme.kind, ColourScheme::White);
        QCOMPARE(chartDateBoxes(again), (QStringList{"2010", "5", "31"}));
        QCOMPARE(named<Spinner>(&again.panel(), "VScroll6")->spinMaximum(), 31);
    }

    void foregroundWatchRedrawsOncePerReturn()
    {
        QTemporaryDir dir;
        RunningProgram p({.folder = dir.path(), .settled = false});
        QSignalSpy redraws(&p.surface(), &ChartSurface::redrawStarted);
        QTRY_COMPARE(redraws.count(), 1);
        // Staying in front draws nothing more: a few rounds of the watch's timers show it.
        QTest::qWait(350);
        QCOMPARE(redraws.count(), 1);
        // The desktop fake reports the frame as not being in front, and the watch must clear
        // foregroundRedrawn() once it sees that.
        p.desktop.foreground = false;
        QTRY_VERIFY(!p.frame->foregroundRedrawn()); // the watch saw the frame go behind
        p.desktop.foreground = true;
        // Coming back to the front draws exactly once more.
        QTRY_COMPARE(redraws.count(), 2);
        QTest::qWait(350); // again nothing more while in front
        QCOMPARE(redraws.count(), 2);
        // That redraw also leaves no redraw pending.
        QVERIFY(!p.context.redrawPending());
    }

    // A frame that never becomes the foreground window (opened unfocused)
    // shows computed readouts from the start and is drawn all the same.
    void drawnWithoutComingToTheFront()
    {
        // The frame never gets the foreground, so only the draw made at start-up can fill the
        // sweep.
        RunningProgram p({.settled = false, .inFront = false});
        QCOMPARE(p.readouts(), (QStringList{"77", "71", "7", "52", "74", "21", "50", "48"}));
        // The sweep is filled asynchronously, so the test polls.
        QTRY_VERIFY(!p.surface().scene().sweep.man.empty());
        QVERIFY(!p.surface().scene().sweep.woman.empty());
        QCOMPARE(p.readouts(), (QStringList{"77", "71", "7", "52", "74", "21", "50", "48"}));
        QSignalSpy redraws(&p.surface(), &ChartSurface::redrawStarted);
        QTest::qWait(350); // drawn once only: a few rounds of the watch's timers show it
        QCOMPARE(redraws.count(), 0);
        // Coming to the front later redraws as ever.
        p.desktop.foreground = true;
        QTRY_COMPARE(redraws.count(), 1);
    }

    void selection_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("year");
        // Positions count from 1 in register order. Position 2 is born on the chart date,
        // 2006-01-01, and is accepted silently. Position 3 is born a day after the chart date and
        // position 4 has February 30; both are refused, and the selection falls back to the first
        // man.
        QTest::newRow("born on the chart date") << 2 << QString() << "今天"
                                                << "2006";
        QTest::newRow("born a day later") << 3 << "明天好像还没有出生。生日不能在当前日期之后"
                                          << "小明"
                                          << "1979";
        QTest::newRow("no real date") << 4 << "坏的生日不是有效的日期，请在会员资料中改正"
                                      << "小明"
                                      << "1979";
    }

    void selection()
    {
        QFETCH(int, position);
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QFETCH(QString, year);
        QTemporaryDir dir;
        // Register files are GBK.
        QStringList lines{"\"小明\",\"1979\",\"04\",\"26\"", "\"今天\",\"2006\",\"01\",\"01\"",
                          "\"明天\",\"2006\",\"01\",\"02\"", "\"坏\",\"2006\",\"02\",\"30\""};
        // The four lines are written through writeTextLines, which the comment above says produces
        // GBK, as the program's register files are.
        QVERIFY(writeTextLines(dir.filePath("Pupilm.txt"), lines).ok);
        RunningProgram p({.folder = dir.path()});
        // Finishing the start-up sweep and clearing the recorded calls means only the selection's
        // redraw and message are counted.
        p.surface().finishSweep();
        p.desktop.clear();
        QSignalSpy redraws(&p.surface(), &ChartSurface::redrawStarted);
        p.panel().selectPerson(Sex::Man, position);
        QCOMPARE(redraws.count(), 1); // a selection redraws at once, accepted or not
        const auto messages = p.desktop.callsOf("message");
        if (message.isEmpty()) {
            QVERIFY(messages.isEmpty());
        } else {
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages[0].title, QStringLiteral("revO2.21"));
            QCOMPARE(messages[0].text, message);
        }
        QCOMPARE(named<QComboBox>(&p.panel(), "Combo1")->currentText(), shown);
        QCOMPARE(named<QLineEdit>(&p.panel(), "Text5")->text(), year);
        // The current index must be the one that belongs to the name still shown, whether the pick
        // was accepted or refused.
        QCOMPARE(p.context.currentManIndex, p.context.men.find(shown));
        if (message.isEmpty())
            QCOMPARE(p.readouts().mid(0, 4), (QStringList{"50", "50", "50", "50"}));
    }

    void typedKeysDoNotChangeTheList()
    {
        QTemporaryDir dir;
        QVERIFY(writeTextLines(dir.filePath("Pupilm.txt"),
                               {"\"Adam\",\"1979\",\"04\",\"26\"", "\"Bob\",\"1980\",\"01\",\"01\""})
                    .ok);
        RunningProgram p({.folder = dir.path()});
        named<QComboBox>(&p.panel(), "Combo1")->setFocus();
        // Keys typed into the focused combo must leave both the selection and the man's year box
        // as they were.
        QTest::keyClicks(named<QComboBox>(&p.panel(), "Combo1"), "Bb");
        QCOMPARE(named<QComboBox>(&p.panel(), "Combo1")->currentText(), QStringLiteral("Adam"));
        QCOMPARE(named<QLineEdit>(&p.panel(), "Text5")->text(), QStringLiteral("1979"));
    }

    void dayClamping_data()
    {
        QTest::addColumn<QString>("row"); // year spinner, month spinner, day spinner, day box
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");
        for (const char *row : {"man", "woman", "chart"}) {
            // 2004 is a leap year, giving 29 days in February, and 2005 is not, giving 28. 1900 is
            // a century year without the leap day, and 2000, divisible by 400, keeps it.
            QTest::newRow(qPrintable(QStringLiteral("%1 2004").arg(row))) << row << 2004 << 29;
            QTest::newRow(qPrintable(QStringLiteral("%1 2005").arg(row))) << row << 2005 << 28;
        }
        QTest::newRow("man 1900 century") << "man" << 1900 << 28;
        QTest::newRow("woman 2000 fourth century") << "woman" << 2000 << 29;
    }

    void dayClamping()
    {
        QFETCH(QString, row);
        QFETCH(int, year);
        QFETCH(int, days);
        QTemporaryDir dir;
        RunningProgram p({.folder = dir.path()});
        ChartPanel &f = p.panel();
        // Each row has its own year, month and day spinners and its own day box; the chart row
        // uses VScroll4, VScroll5, VScroll6 and Text10.
        Spinner *y = row == "man" ? named<Spinner>(&f, "VScroll1")
            : row == "woman"      ? named<Spinner>(&f, "VScroll9")
                                  : named<Spinner>(&f, "VScroll4");
        Spinner *m = row == "man" ? named<Spinner>(&f, "VScroll2")
            : row == "woman"      ? named<Spinner>(&f, "VScroll10")
                                  : named<Spinner>(&f, "VScroll5");
        Spinner *d = row == "man" ? named<Spinner>(&f, "VScroll3")
            : row == "woman"      ? named<Spinner>(&f, "VScroll11")
                                  : named<Spinner>(&f, "VScroll6");
        QLineEdit *dayBox = row == "man" ? named<QLineEdit>(&f, "Text7")
            : row == "woman"             ? named<QLineEdit>(&f, "Text3")
                                         : named<QLineEdit>(&f, "Text10");
        // Both flags are cleared first, so the checks at the end see only what this month change
        // raised.
        p.context.clearRedrawPending();
        p.context.clearDateAxisPending();
        y->setSpinValue(year);
        m->setSpinValue(1);
        d->setSpinValue(31);
        QCOMPARE(dayBox->text(), QStringLiteral("31"));
        // Moving from January 31 to February clamps the day box, the spinner's value and its
        // maximum to the length of February in that year.
        m->setSpinValue(2);
        QCOMPARE(dayBox->text(), QString::number(days));
        QCOMPARE(d->spinMaximum(), days);
        QCOMPARE(d->spinValue(), days);
        QVERIFY(p.context.redrawPending());
        // Only the chart row raises the date-axis flag, and only there does context.chartDate
        // follow the clamped date.
        QCOMPARE(p.context.dateAxisPending(), row == "chart");
        if (row == "chart")
            QCOMPARE(p.context.chartDate, QDate(year, 2, days));
    }

    void deferredRedraw()
    {
        QTemporaryDir dir;
        RunningProgram p({.folder = dir.path()});
        // The start-up redraw is completed first, so the spy counts only what the steps below
        // cause.
        redrawNow(p);
        QSignalSpy redraws(&p.surface(), &ChartSurface::redrawStarted);
        // Changing the chart day updates Text10 but defers the redraw.
        named<Spinner>(&p.panel(), "VScroll6")->setSpinValue(2);
        QCOMPARE(named<QLineEdit>(&p.panel(), "Text10")->text(), QStringLiteral("2"));
        QCOMPARE(redraws.count(), 0);
        // Moving the pointer over Command12 or Text8 does not run the pending redraw.
        QTest::mouseMove(named<QPushButton>(&p.panel(), "Command12")); // over a button: no redraw
        QTest::mouseMove(named<QPushButton>(&p.panel(), "Command12"), QPoint(5, 5));
        QTest::mouseMove(named<QLineEdit>(&p.panel(), "Text8"), QPoint(5, 5));
        QCoreApplication::processEvents();
        QCOMPARE(redraws.count(), 0);
        // Moving over Label9 runs it.
        QTest::mouseMove(named<QLabel>(&p.panel(), "Label9"));
        QTRY_COMPARE(redraws.count(), 1);
        p.context.requestRedraw();
        // Near the bottom edge of Frame1 the pointer is over the bare panel, which also runs a
        // requested redraw.
        QTest::mouseMove(named<QFrame>(&p.panel(), "Frame1"),
                         QPoint(2, named<QFrame>(&p.panel(), "Frame1")->height() - 2)); // the bare panel
        QTRY_COMPARE(redraws.count(), 2);
        // Entry 7 of the axis's days holds the chart day, which is 2 here.
        QCOMPARE(p.surface().scene().axis.days[7], 2);
        // A key released on the man's day spinner redraws at once.
        QTest::keyClick(named<Spinner>(&p.panel(), "VScroll3"), Qt::Key_Up);
        QCOMPARE(redraws.count(), 3);
        // The man's day goes from his default 26 to 27, and the redraw comes before keyClick
        // returns.
        QCOMPARE(named<QLineEdit>(&p.panel(), "Text7")->text(), QStringLiteral("27"));
    }

    void readouts_data()
    {
        QTest::addColumn<bool>("man");
        QTest::addColumn<bool>("woman");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("names");
        const QStringList x4{"XXX", "XXX", "XXX", "XXX"};
        const QStringList man{"77", "71", "7", "52"};
        const QStringList woman{"74", "21", "50", "48"};
        // Both people are checked at start, so each false column is applied by one click that
        // unchecks that person.
        QTest::newRow("both") << true << true << man + woman << QStringList{"小明", "小红"};
        QTest::newRow("man only") << true << false << man + x4 << QStringList{"小明", ""};
        QTest::newRow("woman only") << false << true << x4 + woman << QStringList{"", "小红"};
        QTest::newRow("neither") << false << false << x4 + x4 << QStringList{"", ""};
    }

    void readouts()
    {
        QFETCH(bool, man);
        QFETCH(bool, woman);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, names);
        QTemporaryDir dir;
        RunningProgram p({.folder = dir.path()});
        if (!man)
            named<QCheckBox>(&p.panel(), "Check1")->click();
        if (!woman)
            named<QCheckBox>(&p.panel(), "Check2")->click();
        redrawNow(p);
        QCOMPARE(p.readouts(), expected);
        // A person who is turned off shows "XXX" readouts, an empty name and no sweep curve.
        const ChartScene s = p.surface().scene();
        QCOMPARE((QStringList{s.manName, s.womanName}), names);
        QCOMPARE(s.sweep.man.empty(), !man);
        QCOMPARE(s.sweep.woman.empty(), !woman);
    }

    // A chart date before a birth: that person shows "XXX" everywhere and no curves.
    void chartDateBeforeBirth()
    {
        QTemporaryDir dir;
        RunningProgram p({.folder = dir.path()});
        // Setting the chart year to 1979 and the month to May gives 1979-05-01 once the day stays
        // at 1. That is after the man's birth on 04-26, so he keeps his readouts and curve, while
        // the woman shows "XXX" and has none.
        named<Spinner>(&p.panel(), "VScroll4")->setSpinValue(1979);
        named<Spinner>(&p.panel(), "VScroll5")->setSpinValue(5);
        redrawNow(p);
        QCOMPARE(chartDateBoxes(p), (QStringList{"1979", "5", "1"}));
        QCOMPARE(p.readouts(), (QStringList{"80", "86", "93", "86", "XXX", "XXX", "XXX", "XXX"}));
        QVERIFY(p.surface().scene().sweep.woman.empty());
        QVERIFY(!p.surface().scene().sweep.man.empty());
    }

    void handedBackDates_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QStringList>("boxes");
        // Dates handed back are clamped into 1901-01-01 to 2050-12-31, so 1850-06-15 becomes
        // 1901-01-01 and 2100-03-01 becomes 2050-12-31.
        QTest::newRow("inside") << QDate(2007, 2, 28) << QStringList{"2007", "2", "28"};
        QTest::newRow("before 1901") << QDate(1850, 6, 15) << QStringList{"1901", "1", "1"};
        QTest::newRow("after 2050") << QDate(2100, 3, 1) << QStringList{"2050", "12", "31"};
    }

    void handedBackDates()
    {
        QFETCH(QDate, date);
        QFETCH(QStringList, boxes);
        QTemporaryDir dir;
        RunningProgram p({.folder = dir.path()});
        // Emitting the signal by hand stands in for a tool window handing back a date.
        emit p.context.chartDateHandedBack(date);
        QCOMPARE(chartDateBoxes(p), boxes);
        QCOMPARE(named<Spinner>(&p.panel(), "VScroll4")->spinValue(), boxes[0].toInt());
        QCOMPARE(named<Spinner>(&p.panel(), "VScroll5")->spinValue(), boxes[1].toInt());
        QCOMPARE(named<Spinner>(&p.panel(), "VScroll6")->spinValue(), boxes[2].toInt());
        // The day spinner's maximum follows the clamped month: 28 for February 2007, and 31 for
        // both January and December.
        QCOMPARE(named<Spinner>(&p.panel(), "VScroll6")->spinMaximum(), boxes[2] == "28" ? 28 : 31);
        QVERIFY(p.context.redrawPending());
        redrawNow(p);
        QCOMPARE(p.surface().scene().axis.days[7], boxes[2].toInt());
    }

    void personHandedBack()
    {
        QTemporaryDir dir;
        QVERIFY(writeTextLines(dir.filePath("Pupilw.txt"),
                               {"\"甲\",\"1979\",\"06\",\"06\"", "\"乙\",\"1985\",\"12\",\"01\""})
                    .ok);
        RunningProgram p({.folder = dir.path()});
        // Index 2 is the second line of Pupilw.txt, because positions count from 1.
        emit p.context.personHandedBack(Sex::Woman, 2);
        QCOMPARE(named<QComboBox>(&p.panel(), "Combo2")->currentText(), QStringLiteral("乙"));
        QCOMPARE(named<QLineEdit>(&p.panel(), "Text1")->text(), QStringLiteral("1985"));
        QCOMPARE(p.context.currentWomanIndex, 2);
    }

    void registerReloadSelectsFirst()
    {
        QTemporaryDir dir;
        RunningProgram p({.folder = dir.path()});
        // The register is rewritten after start, so the panel keeps its old list until
        // loadRegister runs.
        QVERIFY(writeTextLines(dir.filePath("Pupilm.txt"),
                               {"\"甲\",\"1980\",\"03\",\"03\"", "\"乙\",\"1981\",\"04\",\"04\""})
                    .ok);
        // Reloading shows the new list and selects its first entry, with the year box and the year
        // spinner following it.
        p.context.loadRegister(Sex::Man);
        QCOMPARE(named<QComboBox>(&p.panel(), "Combo1")->count(), 2);
        QCOMPARE(named<QComboBox>(&p.panel(), "Combo1")->currentText(), QStringLiteral("甲"));
        QCOMPARE(named<QLineEdit>(&p.panel(), "Text5")->text(), QStringLiteral("1980"));
        QCOMPARE(named<Spinner>(&p.panel(), "VScroll1")->spinValue(), 1980);
    }

    void quitWritesCloseBoxDoesNot()
    {
        QTemporaryDir dir;
        {
            RunningProgram p({.folder = dir.path()});
            named<QCheckBox>(&p.panel(), "Check2")->click();
            // The white scheme and speed 4 are set directly, not through the settings window, so
            // the file must show them as 4,3,0.
            p.frame->surface()->applyWhiteScheme();
            p.context.speed.speed = 4;
            named<QPushButton>(&p.panel(), "Command2")->click();
            QCOMPARE(p.ended, 1);
            QCOMPARE(fileBytes(dir.filePath("manwoman.txt")), QByteArray("1,0\r\n"));
            QCOMPARE(fileBytes(dir.filePath("speed.txt")), QByteArray("4,3,0\r\n"));
            // Quitting asks and reports nothing.
            QVERIFY(p.desktop.callsOf("message").isEmpty());
        }
        {
            RunningProgram p({.folder = dir.path()});
            QVERIFY(!named<QCheckBox>(&p.panel(), "Check2")->isChecked());
            // The second run changes the man's box and the scheme, then leaves by the close box.
            named<QCheckBox>(&p.panel(), "Check1")->click();
            p.frame->surface()->applyBlackScheme();
            p.frame->close();
            QCOMPARE(p.ended, 1); // the close box ends the program too, without writing
        }
        // The close box wrote nothing, so both files still hold what the quit in the first run
        // saved.
        QCOMPARE(fileBytes(dir.filePath("manwoman.txt")), QByteArray("1,0\r\n"));
        QCOMPARE(fileBytes(dir.filePath("speed.txt")), QByteArray("4,3,0\r\n"));
    }

    // Registers that cannot be read in full are said once, at start, and left as they are.
    void unreadableRegistersAreSaidOnce()
    {
        QTemporaryDir dir;
        const QByteArray men = "\xD5\xC5\xC8\xFD 1980 04 26\r\n";                                  // 张三 1980 04 26
        const QByteArray women = "\"\xBC\xD7\",\"1980\",\"04\",\"26\"\r\n\xD2\xD2;1985;12;01\r\n"; // 甲, 乙;...
        putBytes(dir.filePath("Pupilm.txt"), men);
        putBytes(dir.filePath("Pupilw.txt"), women);
        RunningProgram p({.folder = dir.path()});
        const auto messages = p.desktop.callsOf("message");
        // Both unreadable registers are reported together in a single message at start.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).title, QStringLiteral("提示"));
        QVERIFY2(messages.at(0).text.contains(dir.filePath("Pupilm.txt") +
                                              QStringLiteral(" 中没有能读出的记录（第1行无法读取）")),
                 qPrintable(messages.at(0).text));
        QVERIFY(messages.at(0).text.contains(dir.filePath("Pupilw.txt") + QStringLiteral(" 的第2行无法读取")));
        // The message also names a file called Pupilm.txt.bak.
        QVERIFY(messages.at(0).text.contains(QStringLiteral("Pupilm.txt.bak")));
        // With no readable men, the panel shows the default man. For the women, the readable first
        // record 甲 is used.
        QCOMPARE(named<QComboBox>(&p.panel(), "Combo1")->currentText(), QStringLiteral("小明"));
        QCOMPARE(named<QComboBox>(&p.panel(), "Combo2")->currentText(), QStringLiteral("甲"));
        QVERIFY(!p.readouts().contains(QStringLiteral("XXX")));
        named<QPushButton>(&p.panel(), "Command2")->click();
        // Quitting leaves both unreadable registers byte for byte as they were and raises no
        // second message.
        QCOMPARE(fileBytes(dir.filePath("Pupilm.txt")), men);
        QCOMPARE(fileBytes(dir.filePath("Pupilw.txt")), women);
        QCOMPARE(p.desktop.callsOf("message").size(), 1);
    }

    // A folder whose path GBK cannot carry: music.txt names the shipped tune by
    // its bare name, and quit says nothing about a path the user never chose.
    void quitSavesMusicInAnyFolder()
    {
        QTemporaryDir dir;
        // The folder name has an emoji that GBK cannot encode.
        const QString folder = dir.filePath(QStringLiteral("音乐😀"));
        QVERIFY(QDir().mkpath(folder));
        RunningProgram p({.folder = folder});
        named<QPushButton>(&p.panel(), "Command2")->click();
        QCOMPARE(p.ended, 1);
        QCOMPARE(p.desktop.callsOf("message").size(), 0);
        // music.txt names the shipped tune by its bare file name, and speed.txt gets its
        // first-start content.
        QCOMPARE(fileBytes(QDir(folder).filePath("music.txt")), QByteArray("\"FRNDSHIP.MID\",\"1\"\r\n"));
        QCOMPARE(fileBytes(QDir(folder).filePath("speed.txt")), QByteArray("1,3,255\r\n"));
    }

    void schemeColoursThePanel()
    {
        QTemporaryDir dir;
        RunningProgram p({.folder = dir.path()});
        // Applying the white scheme updates the saved setting and turns the three readout labels'
        // text black.
        p.surface().applyWhiteScheme();
        QCOMPARE(p.context.speed.scheme, ColourScheme::White);
        for (QLabel *l : {named<QLabel>(&p.panel(), "LabelPingJun"), named<QLabel>(&p.panel(), "LManIndexA"),
                          named<QLabel>(&p.panel(), "LWomenIndexA")})
            QCOMPARE(l->palette().color(QPalette::WindowText), QColor(Qt::black));
        redrawNow(p);
        const QImage img = p.surface().grab().toImage();
        // After the redraw, white must cover more than 60% of the grabbed surface.
        QVERIFY(share(img, Qt::white) > 0.6);
        p.surface().applyScheme(ColourScheme::Black);
        QCOMPARE(p.context.speed.scheme, ColourScheme::Black);
        QCOMPARE(named<QLabel>(&p.panel(), "LManIndexA")->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(p.context.redrawPending()); // the curves are erased until the next redraw
    }

    void sweepAnimates()
    {
        QTemporaryDir dir;
        RunningProgram p({.folder = dir.path()});
        named<QPushButton>(&p.panel(), "Command1")->click();
        // The sweep animates, so it is still running right after the click, and it must end within
        // 5 seconds.
        QVERIFY(p.surface().isSweeping());
        QTRY_VERIFY_WITH_TIMEOUT(!p.surface().isSweeping(), 5000);
        p.context.speed.speed = 10;
        QSignalSpy finished(&p.surface(), &ChartSurface::sweepFinished);
        named<QPushButton>(&p.panel(), "Command1")->click();
        named<QPushButton>(&p.panel(), "Command1")->click(); // a redraw during a sweep starts it again
        QVERIFY(p.surface().isSweeping());
        // Two clicks during one sweep restart it and produce a single finish.
        QTRY_COMPARE(finished.count(), 1);
    }

    void screenLayouts_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("centredLeft");
        QTest::addColumn<bool>("centredTop");
        QTest::addColumn<bool>("compacted");
        QTest::newRow("800x600") << QSize(800, 600) << false << false << true;
        QTest::newRow("1024x768") << QSize(1024, 768) << true << false << false;
        QTest::newRow("1280x1024") << QSize(1280, 1024) << true << true << false;
    }

    void screenLayouts()
    {
        QFETCH(QSize, screen);
        QFETCH(bool, centredLeft);
        QFETCH(bool, centredTop);
        QFETCH(bool, compacted);
        QTemporaryDir dir;
        RunningProgram p({.folder = dir.path(), .screen = screen});
        ChartPanel &f = p.panel();
        // The screen-size timer has to fire before the layout is final, so the test waits until it
        // has stopped.
        QTRY_VERIFY(!named<QTimer>(&f, "TimerScreenSize")->isActive());
        QCoreApplication::processEvents();
        const QRect area = p.frame->mdiArea()->viewport()->geometry();
        // The surface takes 80% of the MDI viewport's width and 77% of its height, truncated. A
        // viewport 1000 pixels wide gives a surface 800 pixels wide.
        QCOMPARE(p.surface().width(), int(area.width() * 0.8));
        QCOMPARE(p.surface().height(), int(area.height() * 0.77));
        QCOMPARE(f.height(), p.surface().height());
        const QRect frame1 = named<QFrame>(&f, "Frame1")->geometry();
        // Centred means the leftover space is halved. Otherwise Frame1 sits at 0.
        QCOMPARE(frame1.left(), centredLeft ? (f.width() - frame1.width()) / 2 : 0);
        QCOMPARE(frame1.top(), centredTop ? (f.height() - frame1.height()) / 2 : 0);
        QCOMPARE(f.isCompacted(), compacted);
        const QRectF c6 = twipsOf(named<QPushButton>(&f, "Command6"));
        const QRectF c12 = twipsOf(named<QPushButton>(&f, "Command12"));
        const QRectF c2 = twipsOf(named<QPushButton>(&f, "Command2"));
        if (compacted) {
            // In the compacted 800×600 layout the buttons and labels are moved to fixed twip
            // positions, each checked within 15 twips.
            QVERIFY(std::abs(c6.top() - 300) < 15 && std::abs(c6.height() - 300) < 15);
            QVERIFY(std::abs(c6.left() - 570) < 15);
            QVERIFY(std::abs(c12.top() - 3150) < 15 && std::abs(c12.width() - 2295) < 15);
            QVERIFY(std::abs(c2.top() - 4350) < 15 && std::abs(c2.left() - 1150) < 15);
            QVERIFY(std::abs(twipsOf(named<QLabel>(&f, "LabelStudioName")).top() - 5800) < 15);
            QVERIFY(std::abs(twipsOf(named<QLabel>(&f, "LManIndexA")).top() - 2730) < 15);
            // Everything stays inside the narrow panel.
            for (QWidget *w :
                 named<QFrame>(&f, "Frame1")->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                QVERIFY2(w->geometry().right() <= f.width(), qPrintable(w->objectName()));
        } else {
            // In the wider layouts Command6 and Command12 keep their other fixed twip positions.
            QVERIFY(std::abs(c6.top() - 400) < 15 && std::abs(c6.height() - 375) < 15);
            QVERIFY(std::abs(c12.top() - 4120) < 15);
        }
        // The print captions sit 200 twips under the panel's height, hidden from view.
        ChartSurface &s = p.surface();
        // The print captions count as visible to the surface even though they lie below its
        // visible area.
        QVERIFY(s.printCaptions().printDate->isVisibleTo(&s));
        // The chart-date caption sits at the panel height in twips plus 200, and the studio-name
        // caption 920 twips below that.
        const double base = pixelsToTwips(f.height(), &f) + 200;
        QVERIFY(std::abs(twipsOf(s.printCaptions().chartDate).top() - base) < 15);
        QVERIFY(std::abs(twipsOf(s.printCaptions().studioName).top() - (base + 920)) < 15);
        // The print-date caption starts at or below the surface's height, so it is not on screen.
        QVERIFY(s.printCaptions().printDate->geometry().top() >= s.height());
    }
};

QTEST_MAIN(TestMainFrame)
#include "test_mainframe.moc"
