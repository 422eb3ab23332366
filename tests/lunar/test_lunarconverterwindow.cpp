// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/context.h"
#include "lunar/lunarconverterwindow.h"
#include "model/clock.h"
#include "support/named.h"
#include "support/scripteddesktop.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace revo;

namespace {
// Each line pairs a date in the first column with the lunar date it is looked up by in the second.
// Lunar 2020-04-01 appears twice, which gives the two-date answer. The first and last lunar dates
// set the range shown in Label6.
const QByteArray Table = "2020-04-22  2020-03-30\r\n"
                         "2020-04-23  2020-04-01\r\n"
                         "2020-05-23  2020-04-01\r\n"
                         "2020-06-21  2020-05-01\r\n"
                         "2020-06-22  2020-05-02\r\n";

// The members are initialised in declaration order, so the directory, clock and desktop exist
// before the context is built from them.
struct Fixture
{
    QTemporaryDir dir;
    // The clock is fixed, so no result depends on the day the test runs.
    FixedClock clock{QDateTime(QDate(2020, 6, 1), QTime(12, 0))};
    ScriptedDesktop desktop;
    ProgramContext context{dir.path(), clock, desktop};
    std::unique_ptr<LunarConverterWindow> window;

    // Passing false leaves the directory without Calendar.bin.
    explicit Fixture(bool withTable = true)
    {
        if (withTable) {
            QFile f(dir.filePath(QStringLiteral("Calendar.bin")));
            if (f.open(QIODevice::WriteOnly))
                f.write(Table);
        }
        // The window is built after the table is written, because its range label is filled when
        // it opens.
        window = std::make_unique<LunarConverterWindow>(context);
    }
    void lookUp(const QString &year, const QString &month, const QString &day)
    {
        named<QLineEdit>(window, "Text1")->setText(year);
        named<QLineEdit>(window, "Text2")->setText(month);
        named<QLineEdit>(window, "Text3")->setText(day);
        QTest::mouseClick(named<QPushButton>(window, "Command2"), Qt::LeftButton);
    }
    // Joins the field texts with '|', so empty fields show as bars with nothing between them.
    // Fields 4 to 9 are six fields and give five bars.
    QString fields(int first, int last) const
    {
        QStringList texts;
        for (int i = first; i <= last; ++i)
            texts << window->findChild<QLineEdit *>(QStringLiteral("Text%1").arg(i))->text();
        return texts.join(u'|');
    }
};
} // namespace

class TestLunarConverterWindow : public QObject
{
    Q_OBJECT

private slots:
    void opensWithCaptionsAndHiddenMessages()
    {
        Fixture f;
        LunarConverterWindow &w = *f.window;
        QCOMPARE(w.windowTitle(), QStringLiteral("阴阳转阳历"));
        QCOMPARE(named<QLabel>(&w, "Label1")->text(), QStringLiteral("阴阳转阳历"));
        QCOMPARE(named<QLabel>(&w, "Label2")->text(), QStringLiteral("阴历日期："));
        QCOMPARE(named<QLabel>(&w, "Label3")->text(), QStringLiteral("查询到的阳历日期："));
        QCOMPARE(named<QLabel>(&w, "Label4")->text(), QStringLiteral("年(4位)"));
        QCOMPARE(named<QPushButton>(&w, "Command2")->text(), QStringLiteral("&S开始查询"));
        QCOMPARE(named<QPushButton>(&w, "Command3")->text(), QStringLiteral("&C清除"));
        QCOMPARE(named<QPushButton>(&w, "Command1")->text(), QStringLiteral("&R返回"));
        QCOMPARE(named<QLabel>(&w, "Label6")->text(), QStringLiteral("（农历查询范围2020年03月30日至2020年05月02日）"));
        for (const char *name : {"Text1", "Text2", "Text3", "Text4", "Text9", "Text10", "Text11", "Label5", "Label6"})
            QVERIFY2(w.findChild<QWidget *>(QLatin1String(name)), name);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(named<QLineEdit>(&w, "Text10")->isHidden() && named<QLineEdit>(&w, "Text11")->isHidden() &&
                named<QLabel>(&w, "Label5")->isHidden());
        QCOMPARE(QApplication::focusWidget(), named<QLineEdit>(&w, "Text1"));
    }

    void leapMonthGivesTwoDatesAndTheHint()
    {
        Fixture f;
        f.window->show();
        f.lookUp(QStringLiteral(" 2020 "), QStringLiteral("4"), QStringLiteral("1"));
        // Text4 to Text6 hold the first date and Text7 to Text9 the second.
        QCOMPARE(f.fields(4, 9), QStringLiteral("2020|04|23|2020|05|23"));
        QCOMPARE(named<QLineEdit>(f.window, "Text10")->text(), QStringLiteral(" 找到两个阳历：1、2020年04月23日 "));
        QCOMPARE(named<QLineEdit>(f.window, "Text11")->text(), QStringLiteral("2、2020年05月23日"));
        QCOMPARE(named<QLabel>(f.window, "Label5")->text(),
                 QStringLiteral("如果您的农历出生月份是闰月请选择查找到第二个阳历"));
        QVERIFY(named<QLineEdit>(f.window, "Text10")->isVisible() &&
                named<QLineEdit>(f.window, "Text11")->isVisible() && named<QLabel>(f.window, "Label5")->isVisible());
        QVERIFY(named<QPushButton>(f.window, "Command1")->isEnabled() &&
                named<QPushButton>(f.window, "Command3")->isEnabled());
        // After a lookup, focus is on the day field.
        QCOMPARE(f.window->focusWidget(), named<QLineEdit>(f.window, "Text3"));

        // A later one-date lookup leaves nothing of the two-date answer behind.
        f.lookUp(QStringLiteral("2020"), QStringLiteral("05"), QStringLiteral("02"));
        QCOMPARE(f.fields(4, 9), QStringLiteral("2020|06|22|||"));
        QCOMPARE(named<QLineEdit>(f.window, "Text10")->text(), QStringLiteral(" 找到了阳历：2020年06月22日 "));
        QVERIFY(named<QLineEdit>(f.window, "Text11")->isHidden() && named<QLabel>(f.window, "Label5")->isHidden());
    }

    void notFoundAndMissingTable_data()
    {
        QTest::addColumn<bool>("withTable");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        // A two-digit year finds no date in the table.
        QTest::newRow("two-digit year") << true << "20" << QStringLiteral(" 然没有找到")
                                        << QStringLiteral(" 是不是生日输错了？ ");
        QTest::newRow("no table") << false << "2020" << QStringLiteral(" 无法读取农历表 Calendar.bin")
                                  << QStringLiteral(" 请把它放回程序所在的文件夹 ");
    }
    void notFoundAndMissingTable()
    {
        QFETCH(bool, withTable);
        QFETCH(QString, year);
        Fixture f(withTable);
        f.window->show();
        f.lookUp(year, QStringLiteral("4"), QStringLiteral("1"));
        // No result field keeps any text when nothing is found.
        QCOMPARE(f.fields(4, 9), QStringLiteral("|||||"));
        QTEST(named<QLineEdit>(f.window, "Text10")->text(), "line1");
        QTEST(named<QLineEdit>(f.window, "Text11")->text(), "line2");
        QVERIFY(named<QLineEdit>(f.window, "Text10")->isVisible() &&
                named<QLineEdit>(f.window, "Text11")->isVisible() && named<QLabel>(f.window, "Label5")->isHidden());
        if (!withTable)
            QVERIFY(named<QLabel>(f.window, "Label6")->text().contains(QStringLiteral("无法读取")));
    }

    // The table is the program's one reading, yet a file taken away after a lookup is said
    // at the next one, and read again once it is put back.
    void tableTakenAwayAndPutBack()
    {
        Fixture f;
        f.window->show();
        f.lookUp(QStringLiteral("2020"), QStringLiteral("5"), QStringLiteral("2"));
        QCOMPARE(f.fields(4, 6), QStringLiteral("2020|06|22"));

        const QString path = f.dir.filePath(QStringLiteral("Calendar.bin"));
        // Moves the file away without deleting it, so it can be put back.
        QVERIFY(QFile::rename(path, path + QStringLiteral(".away")));
        f.lookUp(QStringLiteral("2020"), QStringLiteral("5"), QStringLiteral("2"));
        QCOMPARE(f.fields(4, 6), QStringLiteral("||"));
        QCOMPARE(named<QLineEdit>(f.window, "Text10")->text(), QStringLiteral(" 无法读取农历表 Calendar.bin"));
        QCOMPARE(named<QLineEdit>(f.window, "Text11")->text(), QStringLiteral(" 请把它放回程序所在的文件夹 "));

        // Restoring the file must let the next lookup read it again.
        QVERIFY(QFile::rename(path + QStringLiteral(".away"), path));
        f.lookUp(QStringLiteral("2020"), QStringLiteral("5"), QStringLiteral("2"));
        QCOMPARE(named<QLineEdit>(f.window, "Text10")->text(), QStringLiteral(" 找到了阳历：2020年06月22日 "));
    }

    void clearAfterTwoDates()
    {
        Fixture f;
        f.window->show();
        f.lookUp(QStringLiteral("2020"), QStringLiteral("4"), QStringLiteral("1"));
        QTest::mouseClick(named<QPushButton>(f.window, "Command3"), Qt::LeftButton);
        // Eleven fields, all empty, give ten bars.
        QCOMPARE(f.fields(1, 11), QStringLiteral("||||||||||"));
        QVERIFY(named<QLabel>(f.window, "Label5")->text().isEmpty());
        QVERIFY(named<QLineEdit>(f.window, "Text10")->isHidden() && named<QLineEdit>(f.window, "Text11")->isHidden() &&
                named<QLabel>(f.window, "Label5")->isHidden());
    }

    void returnClosesTheWindow()
    {
        Fixture f;
        f.window->show();
        QTest::mouseClick(named<QPushButton>(f.window, "Command1"), Qt::LeftButton);
        QVERIFY(!f.window->isVisible());
    }
};

QTEST_MAIN(TestLunarConverterWindow)
#include "test_lunarconverterwindow.moc"
