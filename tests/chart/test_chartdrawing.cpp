#include "chart/chartgeometry.h"
#include "chart/chartpainter.h"
#include "chart/colourscheme.h"
#include "model/calendar.h"
#include "model/cycles.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace revo;

Q_DECLARE_METATYPE(QList<int>)

namespace {
QList<int> days(const DateAxis &a)
{
    return QList<int>(a.days.begin(), a.days.end());
}
QList<int> run(int from, int to)
{
    QList<int> r;
    for (int i = from; i <= to; ++i)
        r << i;
    return r;
}

ChartScene sceneFor(ColourScheme kind, const std::optional<PhaseAngles> &man, const std::optional<PhaseAngles> &woman,
                    QSizeF size = QSizeF(820, 630))
{
    ChartScene s;
    s.size = size;
    s.scheme = chartScheme(kind);
    s.axis = buildDateAxis(QDate(2006, 1, 1));
    s.manName = QStringLiteral("小明");
    s.womanName = QStringLiteral("小红");
    s.sweep = computeSweep(s.geometry(), 1, man, woman);
    return s;
}

QImage render(const ChartScene &s, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    paintChart(p, s, QRectF(QPointF(0, 0), QSizeF(size)));
    return img;
}

PhaseAngles anglesAt(int ageDays)
{
    return readPerson(QDate(2000, 1, 1), QDate(2000, 1, 1).addDays(ageDays)).angles;
}
} // namespace

class TestChartDrawing : public QObject
{
    Q_OBJECT

private slots:
    void dateAxis_data()
    {
        QTest::addColumn<QDate>("chartDate");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<int>("firstWeekday");
        QTest::newRow("2006-01-03") << QDate(2006, 1, 3) << run(27, 31) + run(1, 31) + run(1, 4) << 3;
        QTest::newRow("2006-03-05") << QDate(2006, 3, 5) << run(26, 28) + run(1, 31) + run(1, 6) << 1;
        QTest::newRow("2004-03-07") << QDate(2004, 3, 7) << run(29, 29) + run(1, 31) + run(1, 8) << 1;
        QTest::newRow("2005-12-07") << QDate(2005, 12, 7) << run(30, 30) + run(1, 31) + run(1, 8) << 4;
    }

    void dateAxis()
    {
        QFETCH(QDate, chartDate);
        QFETCH(QList<int>, expected);
        QFETCH(int, firstWeekday);
        const DateAxis axis = buildDateAxis(chartDate);
        QCOMPARE(days(axis), expected);
        QCOMPARE(axis.days[7], chartDate.day());
        QCOMPARE(axis.weekdays[0], firstWeekday);
        for (int k = 1; k < DateAxis::Items; ++k)
            QCOMPARE(axis.weekdays[k], axis.weekdays[k - 1] % 7 + 1);
        QCOMPARE(axis.weekdays[7], weekdayNumber(chartDate));
    }

    // x = 7d + u d for every step; on the birth date all curves cross the axis upward there.
    void sweepPoints()
    {
        const ChartGeometry g = ChartGeometry::forSize(QSizeF(820, 630));
        const CurveSweep sw = computeSweep(g, 1, anglesAt(0), anglesAt(0));
        QCOMPARE(sw.steps(), size_t(3142));
        QCOMPARE(sw.man.size(), sw.steps());
        QCOMPARE(sw.woman.size(), sw.steps());
        float t = -static_cast<float>(TwoPi * 10);
        for (size_t i = 0; i < sw.steps(); i += 97) {
            const double u = (t + 0.1f * static_cast<float>(i) - t) / TwoPi + (-10.0);
            QVERIFY(std::abs(sw.x[i] - g.xForDayOffset(u)) < 0.05);
        }
        // The step nearest the vertical axis: values 0, so every y sits on the band's axis.
        size_t nearest = 0;
        for (size_t i = 0; i < sw.steps(); ++i)
            if (std::abs(sw.x[i] - g.axisX()) < std::abs(sw.x[nearest] - g.axisX()))
                nearest = i;
        for (int c = 0; c < 4; ++c) {
            QVERIFY(std::abs(sw.man[nearest][c] - g.manAxisY()) < g.r * 0.01);
            QVERIFY(std::abs(sw.woman[nearest][c] - g.womanAxisY()) < g.r * 0.01);
            QVERIFY(sw.man[nearest + 5][c] < sw.man[nearest][c]); // rising: y goes up
        }
    }

    void sweepSpeedAndPeople()
    {
        const ChartGeometry g = ChartGeometry::forSize(QSizeF(820, 630));
        QCOMPARE(computeSweep(g, 10, anglesAt(7), std::nullopt).steps(), size_t(315));
        QVERIFY(computeSweep(g, 10, anglesAt(7), std::nullopt).woman.empty());
        // Out-of-range speeds from speed.txt still end (0 would never advance).
        QCOMPARE(computeSweep(g, 0, std::nullopt, anglesAt(7)).steps(), size_t(3142));
        QCOMPARE(computeSweep(g, 99, std::nullopt, anglesAt(7)).steps(), size_t(315));
        // Emotional phase 7 is its crest: five rows above the man's axis at u = 0.
        const CurveSweep sw = computeSweep(g, 1, anglesAt(7), std::nullopt);
        size_t at = 0;
        while (sw.x[at] < g.axisX())
            ++at;
        QVERIFY(std::abs(sw.man[at][1] - (g.manAxisY() - 5 * g.r)) < 0.5);
    }

    void schemes_data()
    {
        QTest::addColumn<bool>("black");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("average");
        QTest::newRow("black") << true << QColor(Qt::black) << QColor(Qt::white);
        QTest::newRow("white") << false << QColor(Qt::white) << QColor(Qt::black);
    }

    // The picture: background, average curve in the grey level, a curve point
    // where x = 7d + u d and y = axis - value * 5r say.
    void schemes()
    {
        QFETCH(bool, black);
        QFETCH(QColor, background);
        QFETCH(QColor, average);
        const int age = 7; // emotional crest at u = 0
        ChartScene s = sceneFor(black ? ColourScheme::Black : ColourScheme::White, anglesAt(age), std::nullopt);
        s.thickness = 5;
        const QImage img = render(s, QSize(820, 630));
        const ChartGeometry g = s.geometry();
        QCOMPARE(img.pixelColor(int(g.xForDayOffset(20.5)), int(g.r * 17.5)), background);
        QCOMPARE(img.pixelColor(int(g.width - 2), int(g.r * 2.5)).rgb() == background.rgb() ||
                     img.pixelColor(int(g.width - 2), int(g.r * 2.5)) == QColor(64, 64, 64),
                 true);
        // A whole day after the chart date each curve lands where its value says.
        const double u = 3.0;
        const int x = int(std::lround(g.xForDayOffset(u)));
        for (size_t c = 0; c < 3; ++c) {
            const double v = CycleValue(AllCycles[c], age, u);
            const int y = int(std::lround(g.manAxisY() - v * g.amplitude()));
            const Rgb expect = cycleInfo(AllCycles[c]).colour;
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                found = img.pixelColor(x, y + dy) == QColor(expect.red, expect.green, expect.blue);
            QVERIFY2(found, qPrintable(QStringLiteral("cycle %1 at %2,%3").arg(c).arg(x).arg(y)));
        }
        double m = 0;
        for (CycleKind k : AllCycles)
            m += CycleValue(k, age, u);
        const int ym = int(std::lround(g.manAxisY() - m / 3 * g.amplitude()));
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            found = img.pixelColor(x, ym + dy) == average;
        QVERIFY(found);
        // The ink: axes in the opposite colour of the background.
        QCOMPARE(img.pixelColor(int(g.axisX()), int(g.r * 14.5)), average);
    }

    // Printing paints the same chart at a larger size: same picture, scaled.
    void scalesToAnyDevice()
    {
        ChartScene s = sceneFor(ColourScheme::Black, anglesAt(7), anglesAt(100));
        const QImage small = render(s, QSize(820, 630));
        const QImage big = render(s, QSize(1640, 1260));
        int same = 0, total = 0;
        for (int y = 5; y < 630; y += 37) {
            for (int x = 5; x < 820; x += 41) {
                ++total;
                same += small.pixel(x, y) == big.pixel(2 * x, 2 * y);
            }
        }
        QVERIFY2(same > total * 8 / 10, qPrintable(QString::number(same) + "/" + QString::number(total)));
        QVERIFY(!big.allGray());
    }

    void labelsOfTheScene()
    {
        const ChartScene s = sceneFor(ColourScheme::Black, std::nullopt, std::nullopt);
        int dayLabels = 0;
        QString seventh;
        for (const ChartLabel &l : chartLabels(s)) {
            if (l.objectName == u"Label1") {
                ++dayLabels;
                if (l.index == 7)
                    seventh = l.text;
            }
        }
        QCOMPARE(dayLabels, 40);
        QCOMPARE(seventh, QStringLiteral("1"));
    }
};

QTEST_MAIN(TestChartDrawing)
#include "test_chartdrawing.moc"
