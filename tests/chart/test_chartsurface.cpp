// SPDX-License-Identifier: GPL-3.0-or-later
// The chart surface's picture menu and what resting the pointer on a day tells.
#include "support/named.h"
#include "support/pictures.h"

#include "app/context.h"
#include "chart/chartpanel.h"
#include "chart/chartsurface.h"
#include "chart/matchwindow.h"
#include "model/calendar.h"
#include "model/clock.h"
#include "support/scripteddesktop.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <memory>

using namespace revo;

namespace {

// The panel and the surface of the main frame, side by side, with the lunar table.
struct Chart
{
    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2006, 3, 1), QTime(9, 0))};
    ScriptedDesktop desktop;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<ChartPanel> panel;
    std::unique_ptr<ChartSurface> surface;

    explicit Chart(const QDate &chartDate = QDate(2006, 1, 3))
    {
        QFile::copy(qEnvironmentVariable("REVO_BIN_DIR") + QStringLiteral("/Calendar.bin"),
                    dir.filePath(QStringLiteral("Calendar.bin")));
        context = std::make_unique<ProgramContext>(dir.path(), clock, desktop);
        context->men.setPeople(
            {{QStringLiteral("张三"), QStringLiteral("1979"), QStringLiteral("04"), QStringLiteral("26")}});
        context->women.setPeople(
            {{QStringLiteral("李四"), QStringLiteral("1981"), QStringLiteral("02"), QStringLiteral("14")}});
        panel = std::make_unique<ChartPanel>(*context);
        surface = std::make_unique<ChartSurface>(*context);
        surface->setPanel(panel.get());
        panel->setSurface(surface.get());
        panel->fillList(Sex::Man);
        panel->fillList(Sex::Woman);
        named<QCheckBox>(panel, "Check1")->setChecked(true);
        named<QCheckBox>(panel, "Check2")->setChecked(true);
        panel->setChartDate(chartDate);
        panel->show();
        surface->resize(820, 500);
        surface->show();
        surface->redraw();
        surface->finishSweep();
    }

    QAction *action(const char *name) const { return surface->findChild<QAction *>(QLatin1String(name)); }

    // The centre of the day number at axis position k (7: the chart date).
    QPoint dayNumber(int k) const
    {
        for (const ChartLabel &l : chartLabels(surface->scene())) {
            if (l.objectName == u"Label1" && l.index == k)
                return l.rect.center().toPoint();
        }
        return {-1, -1};
    }
};

} // namespace

class TestChartSurface : public QObject
{
    Q_OBJECT

private slots:
    void rightClickOpensThePictureMenu()
    {
        Chart c;
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(100, 100), c.surface->mapToGlobal(QPoint(100, 100)));
        QApplication::sendEvent(c.surface.get(), &click);
        QMenu *menu = c.surface->pictureMenu();
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("保存图片…"));
        QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("复制图片"));
        menu->hide();
    }

    // The menu's last entry asks for the match window.
    void rightClickAsksForTheMatch()
    {
        Chart c;
        QSignalSpy asked(c.surface.get(), &ChartSurface::matchRequested);
        QAction *match = c.action("showMatch");
        QCOMPARE(match->text(), QStringLiteral("两人合拍度…"));
        QCOMPARE(c.surface->pictureMenu()->actions().last(), match);
        match->trigger();
        QCOMPARE(asked.count(), 1);
    }

    // Bars and percents of the panel's man and woman, 100 (1 + cos(2 pi d / P)) / 2
    // worked out by hand; a new choice in the panel shows at once.
    void matchFollowsThePanel()
    {
        Chart c;
        c.context->men.setPeople(
            {{QStringLiteral("张三"), QStringLiteral("1979"), QStringLiteral("04"), QStringLiteral("26")},
             {QStringLiteral("王五"), QStringLiteral("1922"), QStringLiteral("12"), QStringLiteral("09")}});
        c.panel->fillList(Sex::Man);
        MatchWindow w(*c.panel);
        QCOMPARE(w.windowTitle(), QStringLiteral("两人合拍度"));
        auto shown = [&w] {
            QStringList texts;
            for (const char *line : {"LabelMan", "LabelWoman", "LabelApart"})
                texts << named<QLabel>(&w, line)->text();
            for (const char *cycle : {"R", "Y", "B", "A"}) {
                const int value = named<QProgressBar>(&w, (QByteArray("Bar") + cycle).constData())->value();
                texts << QStringLiteral("%1 %2").arg(value).arg(
                    named<QLabel>(&w, (QByteArray("Percent") + cycle).constData())->text());
            }
            return texts;
        };
        // 660 days: 20 intellectual periods, 16 days into the others.
        QCOMPARE(shown(),
                 (QStringList{"男：张三（1979年4月26日）", "女：李四（1981年2月14日）", "生日相差：660天", "100 100％",
                              "5 5％", "33 33％", "46 46％"}));
        // 21,252 days: a whole number of every period.
        c.panel->selectPerson(Sex::Man, 2);
        QCOMPARE(shown(),
                 (QStringList{"男：王五（1922年12月9日）", "女：李四（1981年2月14日）", "生日相差：21252天",
                              "100 100％", "100 100％", "100 100％", "100 100％"}));
        // Boxes that name no date: nothing computed.
        named<QLineEdit>(c.panel, "Text2")->setText(QStringLiteral("13"));
        QCOMPARE(shown().mid(1), (QStringList{"女：李四", "生日相差：XXX", "0 XXX", "0 XXX", "0 XXX", "0 XXX"}));
    }

    // Drawn afresh at the chosen size in the chosen type; a name's own picture
    // suffix wins over the chosen type.
    void savesThePicture_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("filter"); // 0 PNG, 1 SVG, 2 PDF
        QTest::addColumn<int>("scale");
        QTest::addColumn<QString>("written");
        QTest::newRow("png") << "chart" << 0 << 1 << "chart.png";
        QTest::newRow("png, twice the size") << "chart" << 0 << 2 << "chart.png";
        QTest::newRow("svg") << "chart" << 1 << 1 << "chart.svg";
        QTest::newRow("pdf") << "chart" << 2 << 1 << "chart.pdf";
        QTest::newRow("the name's suffix wins") << "chart.PDF" << 0 << 1 << "chart.PDF";
    }
    void savesThePicture()
    {
        QFETCH(QString, answer);
        QFETCH(int, filter);
        QFETCH(int, scale);
        QFETCH(QString, written);
        Chart c;
        c.action(qPrintable(QStringLiteral("pictureScale%1").arg(scale)))->trigger();
        const QStringList filters{QStringLiteral("PNG 图片 (*.png)"), QStringLiteral("SVG 图片 (*.svg)"),
                                  QStringLiteral("PDF 文件 (*.pdf)")};
        c.desktop.fileAnswers << c.dir.filePath(answer);
        c.desktop.filterAnswers << filters[filter];
        c.action("savePicture")->trigger();
        const auto dialogs = c.desktop.callsOf(QStringLiteral("save"));
        QCOMPARE(dialogs.size(), 1);
        QCOMPARE(dialogs[0].title, QStringLiteral("保存图片"));
        QCOMPARE(dialogs[0].text, filters.join(QStringLiteral(";;")));
        QCOMPARE(c.desktop.lastStartFolder, c.dir.path());
        QVERIFY(c.desktop.callsOf(QStringLiteral("message")).isEmpty());
        QCOMPARE(QDir(c.dir.path()).entryList({QStringLiteral("chart*")}, QDir::Files), QStringList{written});
        const QImage image = openPicture(c.dir.filePath(written));
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(820, 500) * scale);
        for (int pixels : curveColourPixels(image))
            QVERIFY(pixels > 200);
    }

    void cancelledOrFailedSave()
    {
        Chart c;
        c.action("savePicture")->trigger(); // no answer: cancelled
        QVERIFY(QDir(c.dir.path()).entryList({QStringLiteral("*.png")}, QDir::Files).isEmpty());
        c.desktop.fileAnswers << c.dir.filePath(QStringLiteral("missing/chart.png"));
        c.action("savePicture")->trigger();
        const auto messages = c.desktop.callsOf(QStringLiteral("message"));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].title, QStringLiteral("提示"));
        QVERIFY(messages[0].text.startsWith(QStringLiteral("无法写入文件")));
    }

    void copiesThePicture()
    {
        Chart c;
        c.action("pictureScale2")->trigger();
        QGuiApplication::clipboard()->clear();
        c.action("copyPicture")->trigger();
        const QImage image = QGuiApplication::clipboard()->image();
        QCOMPARE(image.size(), QSize(1640, 1000));
        for (int pixels : curveColourPixels(image))
            QVERIFY(pixels > 200);
    }

    // The chart date's boxes and each day of the axis tell the day's lunar date;
    // outside the table the boxes have no tooltip and the day's leaves the line out.
    void lunarTooltips_data()
    {
        QTest::addColumn<QDate>("chartDate");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("axisTip");
        QTest::addColumn<QString>("boxTip");
        QTest::newRow("a leap month's first day") << QDate(2020, 5, 23) << 7 << "农历庚子年闰四月初一"
                                                  << "农历庚子年闰四月初一";
        QTest::newRow("the ordinary month before it") << QDate(2020, 5, 23) << 6 << "农历庚子年四月三十"
                                                      << "农历庚子年闰四月初一";
        QTest::newRow("the month after the leap month") << QDate(2020, 5, 23) << 38 << "农历庚子年五月初三"
                                                        << "农历庚子年闰四月初一";
        QTest::newRow("the table's first day") << QDate(1901, 2, 19) << 7 << "农历辛丑年正月初一"
                                               << "农历辛丑年正月初一";
        QTest::newRow("before the table") << QDate(1901, 2, 19) << 6 << ""
                                          << "农历辛丑年正月初一";
        QTest::newRow("the chart's first date") << QDate(1901, 1, 1) << 7 << ""
                                                << "";
        QTest::newRow("the chart's last date") << QDate(2050, 12, 31) << 7 << "农历庚午年冬月十八"
                                               << "农历庚午年冬月十八";
    }
    void lunarTooltips()
    {
        QFETCH(QDate, chartDate);
        QFETCH(int, item);
        QFETCH(QString, axisTip);
        QFETCH(QString, boxTip);
        Chart c(chartDate);
        const QDate day = chartDate.addDays(item - 7);
        const QString dateLine = longChineseDate(day) + QStringLiteral(" 星期") + weekdayName(weekdayNumber(day));
        QCOMPARE(c.surface->dayToolTip(c.dayNumber(item)).split(u'\n').mid(0, 2),
                 axisTip.isEmpty() ? QStringList({dateLine}) : QStringList({dateLine, axisTip}));
        QCOMPARE(c.panel->chartDateToolTip(), boxTip);

        // As the pointer rests over the box.
        QHelpEvent overBox(QEvent::ToolTip, QPoint(2, 2),
                           named<QLineEdit>(c.panel, "Text9")->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(named<QLineEdit>(c.panel, "Text9"), &overBox);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), boxTip);
        QToolTip::hideText();
    }

    // Anywhere over the chart, the day of the column under the pointer: its
    // date, lunar date, and for each drawn person the indices and states of
    // the searches' bands, the average and the cycles crossing the middle line.
    void dayValuesWhereThePointerRests()
    {
        Chart c(QDate(2006, 1, 1));
        const QString expected = QStringLiteral("2006年1月6日 星期五\n"
                                                "农历乙酉年腊月初七\n"
                                                "男 张三：智力 47 临界，情绪 93 高潮，体力 50 临界，平均 63\n"
                                                "　临界日：体力\n"
                                                "女 李四：智力 47 临界，情绪 7 低潮，体力 89 高潮，平均 48");
        // Day offset 5 is the column 12 d .. 13 d (d = 20), high in the man's band.
        const QPoint at(255, 40);
        QHelpEvent rest(QEvent::ToolTip, at, c.surface->mapToGlobal(at));
        QApplication::sendEvent(c.surface.get(), &rest);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), expected);
        QToolTip::hideText();
        // The same day down in the woman's band; only the drawn people are told.
        QCOMPARE(c.surface->dayToolTip(QPoint(241, 480)), expected);
        named<QCheckBox>(c.panel, "Check2")->setChecked(false);
        c.surface->redraw();
        QCOMPARE(c.surface->dayToolTip(QPoint(259, 480)), expected.section(u'\n', 0, 3));
        QCOMPARE(c.surface->dayToolTip(QPoint(239, 480)).section(u'\n', 0, 0), QStringLiteral("2006年1月5日 星期四"));
        QCOMPARE(c.surface->dayToolTip(QPoint(-1, 40)), QString());
    }

    // Days shown before a birth close to the chart date, and the birthday, on
    // which every cycle starts at the middle line.
    void dayValuesAroundABirth()
    {
        Chart c(QDate(1979, 4, 28));
        QCOMPARE(c.surface->dayToolTip(QPoint(90, 40)).split(u'\n').mid(2),
                 QStringList{QStringLiteral("男 张三：还没有出生")});
        QCOMPARE(c.surface->dayToolTip(QPoint(110, 40)).split(u'\n').mid(2),
                 (QStringList{QStringLiteral("男 张三：智力 50 临界，情绪 50 临界，体力 50 临界，平均 50"),
                              QStringLiteral("　临界日：智力、情绪、体力")}));
    }
};

QTEST_MAIN(TestChartSurface)
#include "test_chartsurface.moc"
