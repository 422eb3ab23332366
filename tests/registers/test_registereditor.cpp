// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/context.h"
#include "chart/chartpanel.h"
#include "model/clock.h"
#include "platform/geometry.h"
#include "registers/data/registerrows.h"
#include "registers/registereditor.h"
#include "support/named.h"
#include "support/scripteddesktop.h"
#include "support/testfiles.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace revo;

namespace {

// 甲 and 乙 in GBK.
const QByteArray TwoWomen = "\"\xBC\xD7\",\"1980\",\"04\",\"26\"\r\n"
                            "\"\xD2\xD2\",\"1985\",\"12\",\"01\"\r\n";

// Puts a register file with the given bytes in a temporary directory and loads it into a
// ProgramContext, so each test starts from known file contents. The clock is fixed and the desktop
// is scripted, so messages and screen size come from the test.
struct Fixture
{
    explicit Fixture(Sex sex, const QByteArray &registerBytes)
    {
        // The name comes from Register::fileName, so it matches the file the context loads for
        // that sex.
        QFile f(dir.filePath(Register::fileName(sex)));
        if (f.open(QIODevice::WriteOnly))
            f.write(registerBytes);
        f.close();
        context.loadRegister(sex);
    }
    QString file(Sex sex) const { return dir.filePath(Register::fileName(sex)); }

    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2006, 3, 25), QTime(12, 0))};
    ScriptedDesktop desktop;
    // Members are built in declaration order, so context is constructed after the dir, clock and
    // desktop it is given, and destroyed before them.
    ProgramContext context{dir.path(), clock, desktop};
};

std::unique_ptr<RegisterEditor> openEditor(Fixture &fx, Sex sex)
{
    // Waits for the window to become active so key clicks reach it; if it never does, only a
    // warning is printed and the test goes on.
    auto editor = std::make_unique<RegisterEditor>(fx.context, sex);
    editor->show();
    editor->activateWindow();
    if (!QTest::qWaitForWindowActive(editor.get()))
        qWarning("editor window did not become active");
    return editor;
}

QString cell(const RegisterEditor &e, int row, int column)
{
    // Relies on every cell of MSFlexGrid1 holding an item; QTableWidget::item returns null for a
    // cell without one.
    return named<QTableWidget>(&e, "MSFlexGrid1")->item(row, column)->text();
}

void setRow(RegisterEditor &e, int row, const QStringList &cells)
{
    // Writes the four columns in order: name, year, month, day; cells must hold at least four
    // entries.
    for (int c = 0; c < 4; ++c)
        named<QTableWidget>(&e, "MSFlexGrid1")->item(row, c)->setText(cells.at(c));
}

QPoint current(const RegisterEditor &e)
{
    // Gives the column as x and the row as y, so QPoint(2, 1) means column 2 of row 1.
    return {named<QTableWidget>(&e, "MSFlexGrid1")->currentColumn(),
            named<QTableWidget>(&e, "MSFlexGrid1")->currentRow()};
}

} // namespace

class TestRegisterEditor : public QObject
{
    Q_OBJECT

private slots:
    // Row 1 holds the case; row 0 is a valid person, so n is 2 in the messages.
    void saveChecksEveryRow_data()
    {
        // Each row's cells are written into grid row 1. title and text are the expected message
        // and column the cell that must be current after a refusal. Years from 1000 to 2989 pass,
        // with both ends tested on each side; digits mixed with letters or an exponent are refused
        // as out of range, not as empty.
        QTest::addColumn<QStringList>("row");
        QTest::addColumn<QString>("title"); // empty: the save goes through
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("column");

        const QString ok;
        QTest::newRow("empty name") << QStringList{"  ", "1980", "1", "1"} << "姓名错误"
                                    << "您没有输入第2个人的姓名" << 0;
        // The name " 乙 " appears as 乙 in the message, so names are trimmed before being reported;
        // a year of one space counts as empty.
        QTest::newRow("empty year") << QStringList{" 乙 ", " ", "1", "1"} << "年错误"
                                    << "第2个人 乙 的年份是空" << 1;
        const QString range = " 第2个人 乙 的年份错误，年份必须在1000和2989之间";
        QTest::newRow("year 999") << QStringList{"乙", "999", "1", "1"} << "年错误" << range << 1;
        QTest::newRow("year 1000") << QStringList{"乙", "1000", "1", "1"} << ok << ok << 0;
        QTest::newRow("year 2989") << QStringList{"乙", "2989", "12", "31"} << ok << ok << 0;
        QTest::newRow("year 2990") << QStringList{"乙", "2990", "1", "1"} << "年错误" << range << 1;
        QTest::newRow("year not a number") << QStringList{"乙", "19a9", "1", "1"} << "年错误" << range << 1;
        QTest::newRow("year with exponent") << QStringList{"乙", "1e3", "1", "1"} << "年错误" << range << 1;
        QTest::newRow("empty month") << QStringList{"乙", "1980", "", "1"} << "月错误"
                                     << "第2个人 乙 的月份是空" << 2;
        const QString month = "第2个人 乙 的月份错误，月份必须在01和12之间";
        QTest::newRow("month 0") << QStringList{"乙", "1980", "0", "1"} << "月错误" << month << 2;
        QTest::newRow("month 13") << QStringList{"乙", "1980", "13", "1"} << "月错误" << month << 2;
        QTest::newRow("month not a number") << QStringList{"乙", "1980", "x", "1"} << "月错误" << month << 2;
        // "1." is refused as a month while "1" passes, so a trailing point is not read as a whole
        // number.
        QTest::newRow("month 1.5") << QStringList{"乙", "1980", "1.", "1"} << "月错误" << month << 2;
        const QString birthday = "第2个人 乙 的生日有错误";
        QTest::newRow("31 April") << QStringList{"乙", "1980", "4", "31"} << "输入错误" << birthday << 3;
        // The leap-year rows follow the Gregorian rule: 2004 and 2000 have 29 February, 2005 does
        // not, and 1900, 2100 and 1100 do not because they divide by 100 but not by 400.
        QTest::newRow("29 Feb 2004") << QStringList{"乙", "2004", "02", "29"} << ok << ok << 0;
        QTest::newRow("29 Feb 2005") << QStringList{"乙", "2005", "02", "29"} << "输入错误" << birthday << 3;
        QTest::newRow("29 Feb 1900") << QStringList{"乙", "1900", "02", "29"} << "输入错误" << birthday << 3;
        QTest::newRow("29 Feb 2100") << QStringList{"乙", "2100", "2", "29"} << "输入错误" << birthday << 3;
        QTest::newRow("29 Feb 1100") << QStringList{"乙", "1100", "02", "29"} << "输入错误" << birthday << 3;
        QTest::newRow("29 Feb 2000") << QStringList{"乙", "2000", "02", "29"} << ok << ok << 0;
        QTest::newRow("day 0") << QStringList{"乙", "2005", "02", "0"} << "输入错误" << birthday << 3;
        QTest::newRow("day 1.") << QStringList{"乙", "1980", "1", "1."} << "输入错误" << birthday << 3;
        const QString noDay = "第2个人 乙 的日期是空";
        // A day of spaces and a day that is not a number get the same empty-day message, while
        // "1." gets the birthday error instead.
        QTest::newRow("empty day") << QStringList{"乙", "1980", "1", "  "} << "日错误" << noDay << 3;
        QTest::newRow("day not a number") << QStringList{"乙", "1980", "1", "x"} << "日错误" << noDay << 3;
        // As in Register::save, a double quote or a character outside GBK is refused; the editor
        // reports it on the name column.
        QTest::newRow("double quote in name") << QStringList{"乙\"", "1980", "1", "1"} << "姓名错误"
                                              << "第2个人 乙\" 的姓名或日期含有不能保存的字符（如双引号）" << 0;
        QTest::newRow("name outside GBK") << QStringList{"乙😀", "1980", "1", "1"} << "姓名错误"
                                          << "第2个人 乙😀 的姓名或日期含有不能保存的字符（如双引号）" << 0;
    }
    void saveChecksEveryRow()
    {
        QFETCH(QStringList, row);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(int, column);

        // Row 0 holds 甲, a valid person, so only the case in row 1 can stop the save.
        Fixture fx(Sex::Woman, TwoWomen);
        auto e = openEditor(fx, Sex::Woman);
        setRow(*e, 1, row);
        // The spy starts after the fixture's own load, so it counts only reloads caused by the
        // save.
        QSignalSpy loaded(&fx.context, &ProgramContext::registerLoaded);
        // Command2 saves; the scripted desktop records each message, so exactly one is expected
        // whether the save succeeds or fails.
        named<QPushButton>(e, "Command2")->click();

        const auto messages = fx.desktop.callsOf("message");
        QCOMPARE(messages.size(), 1);
        if (title.isEmpty()) {
            QCOMPARE(messages.at(0).title, QStringLiteral("提示"));
            QCOMPARE(messages.at(0).text, QStringLiteral("保存结束"));
            QCOMPARE(loaded.size(), 1);
            // Slot 0 of the register in memory is empty, so grid row 1 becomes women.at(2), with
            // the name trimmed.
            QCOMPARE(fx.context.women.at(2).name, row.at(0).trimmed());
            return;
        }
        QCOMPARE(messages.at(0).title, title);
        QCOMPARE(messages.at(0).text, text);
        // Nothing written or reloaded; the bad cell is current and edited.
        QCOMPARE(fileBytes(fx.file(Sex::Woman)), TwoWomen);
        QCOMPARE(loaded.size(), 0);
        QCOMPARE(current(*e), QPoint(column, 1));
        // Text1 is the line edit laid over the current cell; after a refusal it shows the bad
        // cell's text for editing.
        QVERIFY(named<QLineEdit>(e, "Text1")->isVisible());
        QCOMPARE(named<QLineEdit>(e, "Text1")->text(), row.at(column));
    }

    void oneRowCannotBeDeleted()
    {
        Fixture fx(Sex::Woman, "\"\xBC\xD7\",\"1980\",\"04\",\"26\"\r\n");
        auto e = openEditor(fx, Sex::Woman);
        // Command4 deletes the current row, but not the only one left: Label7 stays 1 and 甲 is
        // still there.
        named<QPushButton>(e, "Command4")->click();
        QCOMPARE(named<QTableWidget>(e, "MSFlexGrid1")->rowCount(), 1);
        QCOMPARE(named<QLabel>(e, "Label7")->text(), QStringLiteral("1"));
        QCOMPARE(cell(*e, 0, 0), QStringLiteral("甲"));

        // With the name gone the first person is the one reported.
        setRow(*e, 0, {"", "1980", "04", "26"});
        named<QPushButton>(e, "Command2")->click();
        // Messages number people from 1 in grid order.
        QCOMPARE(fx.desktop.callsOf("message").at(0).text, QStringLiteral("您没有输入第1个人的姓名"));
    }

    void addAndDeleteKeepCounters()
    {
        Fixture fx(Sex::Woman, TwoWomen);
        auto e = openEditor(fx, Sex::Woman);
        // Label7 shows the row count and Label8 the current row counted from 1.
        QCOMPARE(named<QLabel>(e, "Label7")->text(), QStringLiteral("2"));
        QCOMPARE(named<QLabel>(e, "Label8")->text(), QStringLiteral("1"));

        // Command3 appends an empty row, makes its name cell current and opens an empty Text1 on
        // it.
        named<QPushButton>(e, "Command3")->click();
        QCOMPARE(named<QTableWidget>(e, "MSFlexGrid1")->rowCount(), 3);
        QCOMPARE(named<QLabel>(e, "Label7")->text(), QStringLiteral("3"));
        QCOMPARE(named<QLabel>(e, "Label8")->text(), QStringLiteral("3"));
        QCOMPARE(current(*e), QPoint(0, 2));
        QVERIFY(named<QLineEdit>(e, "Text1")->isVisible());
        QVERIFY(named<QLineEdit>(e, "Text1")->text().isEmpty());

        // Delete the middle row: the row below moves up into its place.
        named<QTableWidget>(e, "MSFlexGrid1")->setCurrentCell(1, 2);
        named<QPushButton>(e, "Command4")->click();
        QCOMPARE(named<QTableWidget>(e, "MSFlexGrid1")->rowCount(), 2);
        QCOMPARE(cell(*e, 0, 0), QStringLiteral("甲"));
        QCOMPARE(cell(*e, 1, 0), QString());
        QCOMPARE(named<QLabel>(e, "Label7")->text(), QStringLiteral("2"));
        // After the delete Label8 again follows the current row, whichever row the grid made
        // current.
        QCOMPARE(named<QLabel>(e, "Label8")->text(),
                 QString::number(named<QTableWidget>(e, "MSFlexGrid1")->currentRow() + 1));
    }

    // The register is rewritten in grid order and reloaded; the panel hears of it.
    void saveRewritesRegisterInGridOrder()
    {
        Fixture fx(Sex::Woman, TwoWomen);
        auto e = openEditor(fx, Sex::Woman);
        named<QPushButton>(e, "Command3")->click();
        // insert keeps the spaces in the cell; they are trimmed at save, as women.at(1).name
        // shows. Each Tab moves Text1 to the next column of the same row.
        named<QLineEdit>(e, "Text1")->insert(QStringLiteral(" 丙 "));
        QTest::keyClick(named<QLineEdit>(e, "Text1"), Qt::Key_Tab);
        QTest::keyClicks(named<QLineEdit>(e, "Text1"), QStringLiteral("1990"));
        QTest::keyClick(named<QLineEdit>(e, "Text1"), Qt::Key_Tab);
        QTest::keyClicks(named<QLineEdit>(e, "Text1"), QStringLiteral("6"));
        QTest::keyClick(named<QLineEdit>(e, "Text1"), Qt::Key_Tab);
        QTest::keyClicks(named<QLineEdit>(e, "Text1"), QStringLiteral("5"));
        // Typing in Text1 reaches the cell at once, before any save.
        QCOMPARE(cell(*e, 2, 3), QStringLiteral("5"));
        // The new person goes first, 甲 is deleted: grid order is 丙, 乙.
        named<QTableWidget>(e, "MSFlexGrid1")->setCurrentCell(0, 0);
        named<QPushButton>(e, "Command4")->click();
        const QStringList third{cell(*e, 1, 0), cell(*e, 1, 1), cell(*e, 1, 2), cell(*e, 1, 3)};
        // Swaps rows 0 and 1 through the copy in third, so the new person comes first.
        setRow(*e, 1, {cell(*e, 0, 0), cell(*e, 0, 1), cell(*e, 0, 2), cell(*e, 0, 3)});
        setRow(*e, 0, third);
        // The current cell before saving is column 2 of row 1; the save must leave it there with
        // Text1 still shown.
        named<QTableWidget>(e, "MSFlexGrid1")->setCurrentCell(1, 2);

        QSignalSpy loaded(&fx.context, &ProgramContext::registerLoaded);
        named<QPushButton>(e, "Command2")->click();

        // The file holds only the two grid rows, month and day padded to two characters, each line
        // ending in CRLF.
        QCOMPARE(fileBytes(fx.file(Sex::Woman)),
                 QByteArray("\"\xB1\xFB\",\"1990\",\"6 \",\"5 \"\r\n"
                            "\"\xD2\xD2\",\"1985\",\"12\",\"01\"\r\n"));
        QCOMPARE(loaded.size(), 1);
        // registerLoaded carries the Sex of the register that was reloaded.
        QCOMPARE(loaded.at(0).at(0).value<Sex>(), Sex::Woman);
        // count() 3 is the empty slot 0 plus the two saved people.
        QCOMPARE(fx.context.women.count(), 3);
        QCOMPARE(fx.context.women.at(1).name, QStringLiteral("丙"));
        QCOMPARE(fx.context.women.at(1).month, QStringLiteral("6 "));
        QCOMPARE(fx.context.women.at(2).name, QStringLiteral("乙"));
        const auto messages = fx.desktop.callsOf("message");
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).title, QStringLiteral("提示"));
        QCOMPARE(messages.at(0).text, QStringLiteral("保存结束"));
        QCOMPARE(current(*e), QPoint(2, 1));
        QVERIFY(named<QLineEdit>(e, "Text1")->isVisible());
        // The men's register was not touched.
        QVERIFY(!QFile::exists(fx.file(Sex::Man)));
    }

    void panelListsSavedNamesAndFirstPerson()
    {
        Fixture fx(Sex::Woman, TwoWomen);
        // The panel is built before loadRegister, so it hears the registerLoaded signal and fills
        // Combo2.
        ChartPanel panel(fx.context);
        fx.context.loadRegister(Sex::Woman);
        QCOMPARE(named<QComboBox>(&panel, "Combo2")->currentText(), QStringLiteral("甲"));

        auto e = openEditor(fx, Sex::Woman);
        setRow(*e, 0, {"乙", "1985", "12", "01"});
        setRow(*e, 1, {"丙", "1990", "6", "5"});
        named<QPushButton>(e, "Command2")->click();

        // After the save the panel lists the saved names in order, selects the first and shows its
        // year, month and day in Text1, Text2 and Text3; currentWomanIndex counts from 1 because
        // of the empty slot 0.
        QCOMPARE(named<QComboBox>(&panel, "Combo2")->count(), 2);
        QCOMPARE(named<QComboBox>(&panel, "Combo2")->itemText(0), QStringLiteral("乙"));
        QCOMPARE(named<QComboBox>(&panel, "Combo2")->itemText(1), QStringLiteral("丙"));
        QCOMPARE(named<QComboBox>(&panel, "Combo2")->currentText(), QStringLiteral("乙"));
        QCOMPARE(named<QLineEdit>(&panel, "Text1")->text(), QStringLiteral("1985"));
        QCOMPARE(named<QLineEdit>(&panel, "Text2")->text(), QStringLiteral("12"));
        QCOMPARE(named<QLineEdit>(&panel, "Text3")->text(), QStringLiteral("01"));
        QCOMPARE(fx.context.currentWomanIndex, 1);
    }

    void failedWriteIsReportedNotCelebrated()
    {
        Fixture fx(Sex::Woman, TwoWomen);
        auto e = openEditor(fx, Sex::Woman);
        // Removing the temporary directory makes the write fail while the editor is open.
        QVERIFY(fx.dir.remove());
        QSignalSpy loaded(&fx.context, &ProgramContext::registerLoaded);
        named<QPushButton>(e, "Command2")->click();
        const auto messages = fx.desktop.callsOf("message");
        QCOMPARE(messages.size(), 1);
        // A failure gives one message that is not the success text, no reload, and the register in
        // memory keeps 甲.
        QVERIFY(messages.at(0).text != QStringLiteral("保存结束"));
        QVERIFY(!messages.at(0).text.isEmpty());
        QCOMPARE(loaded.size(), 0);
        QCOMPARE(fx.context.women.at(1).name, QStringLiteral("甲"));
    }

    // The editor shows what could be read; a save that would drop anything of
    // the file keeps the file as it was beside it, once.
    void saveKeepsAFileWithUnreadableLines_data()
    {
        // Each row gives the file bytes, the names the grid shows, the bytes after one save and
        // whether a .bak with the old bytes must appear.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<bool>("backup");
        const QByteArray jia = "\"\xBC\xD7\",\"1980\",\"04\",\"26\""; // 甲
        const QByteArray yi = "\"\xD2\xD2\",\"1985\",\"12\",\"01\"";  // 乙
        QTest::newRow("one line unreadable") << jia + "\r\n\xD2\xD2 1985 12 01\r\n"
                                             << QStringList{"甲"} << jia + "\r\n"
                                             << true;
        // With no readable record the editor shows the default woman and the save writes her to
        // the file, while the .bak keeps the old line.
        QTest::newRow("no record") << QByteArray("\xD2\xD2 1985 12 01\r\n") << QStringList{"小红"}
                                   << QByteArray("\"\xD0\xA1\xBA\xEC\",\"1979\",\"06\",\"06\"\r\n") << true;
        // An extra field, text after a closing quote or a second record on the line makes the
        // whole line unreadable, so only 乙 is shown and that line survives only in the .bak.
        QTest::newRow("extra field") << jia + ",\"13800000000\"\r\n" + yi + "\r\n"
                                     << QStringList{"乙"} << yi + "\r\n"
                                     << true;
        QTest::newRow("text after a quote") << "\"\xBC\xD7\" note,\"1980\",\"04\",\"26\"\r\n" + yi + "\r\n"
                                            << QStringList{"乙"} << yi + "\r\n"
                                            << true;
        QTest::newRow("two records on a line") << jia + "," + yi + "\r\n" + yi + "\r\n"
                                               << QStringList{"乙"} << yi + "\r\n"
                                               << true;
        // Lines ending in a lone CR still read, so nothing is lost and no backup is made; the save
        // writes CRLF.
        QTest::newRow("CR line ends") << jia + "\r" + yi + "\r" << QStringList{"甲", "乙"} << jia + "\r\n" + yi + "\r\n"
                                      << false;
        // A UTF-16 file with a byte-order mark loads, and rewriting it in the register's usual
        // encoding loses no record, so no backup is made.
        QTest::newRow("UTF-16 with a byte-order mark")
            << QByteArray("\xFF\xFE") +
                QByteArray(
                    QStringEncoder(QStringEncoder::Utf16LE).encode(QStringLiteral("\"甲\",\"1980\",\"04\",\"26\"\r\n")))
            << QStringList{"甲"} << jia + "\r\n"
            << false;
    }
    void saveKeepsAFileWithUnreadableLines()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, shown);
        QFETCH(bool, backup);
        Fixture fx(Sex::Woman, bytes);
        // Confirms the fixture wrote the bytes unchanged before the editor opens.
        QCOMPARE(fileBytes(fx.file(Sex::Woman)), bytes);
        auto e = openEditor(fx, Sex::Woman);
        QStringList names;
        for (int row = 0; row < named<QTableWidget>(e, "MSFlexGrid1")->rowCount(); ++row)
            names << cell(*e, row, 0);
        QCOMPARE(names, shown);
        named<QPushButton>(e, "Command2")->click();
        QCOMPARE(fx.desktop.callsOf("message").at(0).text, QStringLiteral("保存结束"));
        const QString backupFile = fx.file(Sex::Woman) + ".bak";
        QCOMPARE(QFile::exists(backupFile), backup);
        if (backup)
            QCOMPARE(fileBytes(backupFile), bytes);
        QTEST(fileBytes(fx.file(Sex::Woman)), "saved");
        // Once saved the file is whole: the next save needs no copy.
        QFile::remove(backupFile);
        named<QPushButton>(e, "Command2")->click();
        QVERIFY(!QFile::exists(backupFile));
    }

    void invalidRecordsAreShownAsRead()
    {
        // 31 February 1980 and year 19a9 make both records invalid, yet both load.
        Fixture fx(Sex::Man, "\"\xBC\xD7\",\"1980\",\"2\",\"31\"\r\n\"x\",\"19a9\",\"6\",\"1.5\"\r\n");
        QVERIFY(!fx.context.men.at(1).valid);
        auto e = openEditor(fx, Sex::Man);
        QCOMPARE(named<QTableWidget>(e, "MSFlexGrid1")->rowCount(), 2);
        // The grid shows the fields as stored: month 2 padded to "2 " and day 1.5 cut to "1." by
        // the width-2 field.
        QCOMPARE(cell(*e, 0, 2), QStringLiteral("2 "));
        QCOMPARE(cell(*e, 0, 3), QStringLiteral("31"));
        QCOMPARE(cell(*e, 1, 1), QStringLiteral("19a9"));
        QCOMPARE(cell(*e, 1, 3), QStringLiteral("1."));

        // Corrected, the register saves.
        setRow(*e, 0, {"甲", "1980", "2", "29"});
        // 1980 is a leap year, so 29 February is valid once corrected.
        setRow(*e, 1, {"x", "1979", "6", "1"});
        named<QPushButton>(e, "Command2")->click();
        QCOMPARE(fx.desktop.callsOf("message").at(0).text, QStringLiteral("保存结束"));
        QVERIFY(fx.context.men.at(1).valid);
        QVERIFY(fx.context.men.at(2).valid);
    }

    void editorFollowsKeys()
    {
        Fixture fx(Sex::Woman, TwoWomen);
        auto e = openEditor(fx, Sex::Woman);
        // On opening, cell (0, 0) is current and Text1 has focus with its text.
        QCOMPARE(current(*e), QPoint(0, 0));
        QVERIFY(named<QLineEdit>(e, "Text1")->hasFocus());
        QCOMPARE(named<QLineEdit>(e, "Text1")->text(), QStringLiteral("甲"));

        // columnLeft holds each column's left edge in twips from the grid's left; maxLength is
        // 32767, QLineEdit's default, for the name and 4, 2 and 2 for year, month and day.
        const int columnLeft[] = {50, 1650, 2450, 2850};
        const int maxLength[] = {32767, 4, 2, 2};
        for (int c = 0; c < 4; ++c) {
            QCOMPARE(current(*e), QPoint(c, 0));
            QCOMPARE(named<QLineEdit>(e, "Text1")->x(),
                     named<QTableWidget>(e, "MSFlexGrid1")->x() + twipsToPixels(columnLeft[c], e.get()));
            QCOMPARE(named<QLineEdit>(e, "Text1")->width(), named<QTableWidget>(e, "MSFlexGrid1")->columnWidth(c));
            QCOMPARE(named<QLineEdit>(e, "Text1")->maxLength(), maxLength[c]);
            QTest::keyClick(named<QLineEdit>(e, "Text1"), Qt::Key_Tab);
        }
        // Tab on the last column stays there.
        QCOMPARE(current(*e), QPoint(3, 0));
        QCOMPARE(named<QLineEdit>(e, "Text1")->text(), QStringLiteral("26"));

        // Down and Up change the row and keep the column; at the last and first row they do
        // nothing, and Label8 follows the row.
        QTest::keyClick(named<QLineEdit>(e, "Text1"), Qt::Key_Down);
        QCOMPARE(current(*e), QPoint(3, 1));
        QCOMPARE(named<QLabel>(e, "Label8")->text(), QStringLiteral("2"));
        QCOMPARE(named<QLineEdit>(e, "Text1")->text(), QStringLiteral("01"));
        const int rowTop = named<QLineEdit>(e, "Text1")->y();
        QTest::keyClick(named<QLineEdit>(e, "Text1"), Qt::Key_Down); // last row: nothing
        QCOMPARE(current(*e), QPoint(3, 1));
        QTest::keyClick(named<QLineEdit>(e, "Text1"), Qt::Key_Up);
        QCOMPARE(current(*e), QPoint(3, 0));
        // Text1 moves up with its row.
        QVERIFY(named<QLineEdit>(e, "Text1")->y() < rowTop);
        QTest::keyClick(named<QLineEdit>(e, "Text1"), Qt::Key_Up); // first row: nothing
        QCOMPARE(current(*e), QPoint(3, 0));

        // Typing goes straight into the cell.
        named<QLineEdit>(e, "Text1")->selectAll();
        // With the old text selected, typing replaces it in the cell.
        QTest::keyClicks(named<QLineEdit>(e, "Text1"), QStringLiteral("7"));
        QCOMPARE(cell(*e, 0, 3), QStringLiteral("7"));

        // Shift+Tab leaves the grid alone; a Tab the desktop reports moves on.
        named<QTableWidget>(e, "MSFlexGrid1")->setCurrentCell(1, 0);
        e->editCurrentCell();
        // Shift+Tab leaves the current cell where it was.
        QTest::keyClick(named<QLineEdit>(e, "Text1"), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(current(*e), QPoint(0, 1));
        // With tabDown set, focus leaving for another widget counts as a Tab: the editor moves to
        // the next column and takes focus back.
        fx.desktop.tabDown = true;
        e->editCurrentCell();
        named<QPushButton>(e, "Command2")->setFocus(Qt::OtherFocusReason);
        QCOMPARE(current(*e), QPoint(1, 1));
        QVERIFY(named<QLineEdit>(e, "Text1")->hasFocus());
    }

    void clickPlacesEditorAndScrollHidesIt()
    {
        QByteArray many;
        // Sixty rows make the grid scroll.
        for (int i = 0; i < 60; ++i)
            many += "\"P" + QByteArray::number(i) + "\",\"1980\",\"04\",\"26\"\r\n";
        Fixture fx(Sex::Woman, many);
        auto e = openEditor(fx, Sex::Woman);
        QTableWidget *grid = named<QTableWidget>(e, "MSFlexGrid1");

        const QRect target = grid->visualRect(grid->model()->index(3, 2));
        // A click makes that cell current, focuses Text1 and puts its top at the cell's top in
        // window coordinates: the grid's y plus the viewport's y plus the cell rect's top.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, target.center());
        QCOMPARE(current(*e), QPoint(2, 3));
        QVERIFY(named<QLineEdit>(e, "Text1")->hasFocus());
        QCOMPARE(named<QLineEdit>(e, "Text1")->geometry().top(), grid->y() + grid->viewport()->y() + target.top());
        // Label8 shows row 3 counted from 1.
        QCOMPARE(named<QLabel>(e, "Label8")->text(), QStringLiteral("4"));

        // Scrolling hides Text1 instead of moving it with the cell.
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QVERIFY(!named<QLineEdit>(e, "Text1")->isVisible());
        QVERIFY(grid->verticalScrollBar()->value() > 0); // the grid stays where it was scrolled to

        const QRect last = grid->visualRect(grid->model()->index(59, 0));
        // Clicking the last row shows Text1 again with that row's name.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, last.center());
        QCOMPARE(current(*e), QPoint(0, 59));
        QVERIFY(named<QLineEdit>(e, "Text1")->isVisible());
        QCOMPARE(named<QLineEdit>(e, "Text1")->text(), QStringLiteral("P59"));
    }

    void menKeepDigitsInDateColumns()
    {
        Fixture fx(Sex::Man, "\"A\",\"1980\",\"04\",\"26\"\r\n");
        auto e = openEditor(fx, Sex::Man);
        // The men's editor is named addm, and its window title and Label2 carry the same text.
        QCOMPARE(e->objectName(), QStringLiteral("addm"));
        QCOMPARE(e->windowTitle(), QStringLiteral("增加男性成员"));
        QCOMPARE(named<QLabel>(e, "Label2")->text(), QStringLiteral("增加男性成员"));
        named<QLineEdit>(e, "Text1")->clear();
        // The name column keeps spaces and letters as typed.
        QTest::keyClicks(named<QLineEdit>(e, "Text1"), QStringLiteral("Bo b1"));
        QCOMPARE(cell(*e, 0, 0), QStringLiteral("Bo b1"));

        QTest::keyClick(named<QLineEdit>(e, "Text1"), Qt::Key_Tab);
        named<QLineEdit>(e, "Text1")->clear();
        // The men's year column keeps only digits: "1a9 .7-9" becomes 1979; Backspace still
        // deletes, and pasting "x" changes nothing.
        QTest::keyClicks(named<QLineEdit>(e, "Text1"), QStringLiteral("1a9 .7-9"));
        QCOMPARE(cell(*e, 0, 1), QStringLiteral("1979"));
        QTest::keyClick(named<QLineEdit>(e, "Text1"), Qt::Key_Backspace);
        QCOMPARE(cell(*e, 0, 1), QStringLiteral("197"));
        QGuiApplication::clipboard()->setText(QStringLiteral("x"));
        QTest::keySequence(named<QLineEdit>(e, "Text1"), QKeySequence::Paste);
        QCOMPARE(cell(*e, 0, 1), QStringLiteral("197"));

        // The women's editor has no filter; its save refuses what slips through.
        Fixture fw(Sex::Woman, TwoWomen);
        auto w = openEditor(fw, Sex::Woman);
        QCOMPARE(w->objectName(), QStringLiteral("addw"));
        // The women's editor, addw, accepts letters, typed or pasted; the paste uses the "x" put
        // on the clipboard above, and saveChecksEveryRow shows such a year refused at save.
        QTest::keyClick(named<QLineEdit>(w, "Text1"), Qt::Key_Tab);
        named<QLineEdit>(w, "Text1")->clear();
        QTest::keyClicks(named<QLineEdit>(w, "Text1"), QStringLiteral("1a9"));
        QCOMPARE(cell(*w, 0, 1), QStringLiteral("1a9"));
        QTest::keySequence(named<QLineEdit>(w, "Text1"), QKeySequence::Paste);
        QCOMPARE(cell(*w, 0, 1), QStringLiteral("1a9x"));
    }

    void returnClosesTheWindow()
    {
        Fixture fx(Sex::Man, "\"A\",\"1980\",\"04\",\"26\"\r\n");
        auto w = openEditor(fx, Sex::Man);
        // Command1 hides the editor.
        QTest::mouseClick(named<QPushButton>(w, "Command1"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }

    void shortOnSmallScreens()
    {
        Fixture fx(Sex::Woman, TwoWomen);
        // On the scripted desktop's default screen the window is 7200 twips high, whatever the
        // third argument.
        RegisterEditor big(fx.context, Sex::Woman, 400);
        QCOMPARE(big.height(), twipsToPixels(7200, &big));

        // On an 800 by 600 screen the height comes from the third argument less 60 twips; the grid
        // leaves 500 twips for the controls, Command1 stays inside, and the size is fixed.
        fx.desktop.screen = QSize(800, 600);
        RegisterEditor small(fx.context, Sex::Woman, 400);
        QCOMPARE(small.height(), 400 - twipsToPixels(60, &small));
        QCOMPARE(named<QTableWidget>(&small, "MSFlexGrid1")->height(), small.height() - twipsToPixels(500, &small));
        QVERIFY(named<QPushButton>(&small, "Command1")->geometry().bottom() < small.height());
        QVERIFY(small.minimumSize() == small.maximumSize());
    }
};

QTEST_MAIN(TestRegisterEditor)
#include "test_registereditor.moc"
