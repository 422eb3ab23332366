// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/drawing/chartcaption.h"
#include "chart/drawing/chartgeometry.h"
#include "chart/drawing/chartpainter.h"
#include "chart/drawing/chartpicture.h"
#include "chart/drawing/colourscheme.h"
#include "model/calendar.h"
#include "model/cycles.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "support/pictures.h"

#include <cmath>

using namespace revo;

// Registering these types lets QList<int> and ColourScheme serve as QTest data columns.
Q_DECLARE_METATYPE(QList<int>)
Q_DECLARE_METATYPE(revo::ColourScheme)

namespace {
QList<int> days(const DateAxis &a)
{
    return QList<int>(a.days.begin(), a.days.end());
}
// Both ends are included, so run(27, 31) gives the five values 27 to 31.
QList<int> run(int from, int to)
{
    QList<int> r;
    for (int i = from; i <= to; ++i)
        r << i;
    return r;
}

// The scene is built on the first day of a month, with the given phase angles for each person and
// speed 1. A person passed as nullopt gets no curve.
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
    // Filling with magenta first means any pixel that paintChart leaves untouched stands out
    // against every colour scheme.
    img.fill(Qt::magenta);
    QPainter p(&img);
    paintChart(p, s, QRectF(QPointF(0, 0), QSizeF(size)));
    return img;
}

// Each pixel as the mean of its 3 x 3 neighbourhood: what hinting and
// anti-aliasing move by a fraction of a pixel averages out.
QImage softened(const QImage &image)
{
    const QImage in = image.convertToFormat(QImage::Format_RGB32);
    QImage out(in.size(), QImage::Format_RGB32);
    for (int row = 0; row < in.height(); ++row) {
        for (int col = 0; col < in.width(); ++col) {
            // Only the neighbours inside the image are counted, so a corner pixel is the mean of 4
            // pixels and an edge pixel the mean of 6. n is never 0, because the centre pixel is
            // always valid.
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (!in.valid(col + dx, row + dy))
                        continue;
                    const QRgb c = in.pixel(col + dx, row + dy);
                    r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
                }
            }
            out.setPixel(col, row, qRgb(r / n, g / n, b / n));
        }
    }
    return out;
}

// Pixels of a that no pixel of b within one pixel comes close to, both softened.
int unexplainedPixels(const QImage &a, const QImage &b)
{
    // A pixel is matched when any pixel of b within one step differs by at most 48 in each
    // channel. The check is one-sided, so callers run it in both directions.
    const QImage x = softened(a);
    const QImage y = softened(b);
    int count = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb c = x.pixel(col, row);
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    if (!y.valid(col + dx, row + dy))
                        continue;
                    const QRgb o = y.pixel(col + dx, row + dy);
                    near = std::abs(qRed(c) - qRed(o)) <= 48 && std::abs(qGreen(c) - qGreen(o)) <= 48 &&
                        std::abs(qBlue(c) - qBlue(o)) <= 48;
                }
            }
            count += !near;
        }
    }
    return count;
}

PhaseAngles anglesAt(int ageDays)
{
    // readPerson is given two dates ageDays apart, so the angles are those of a person exactly
    // that many days old.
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
        // The axis holds 40 days: the 7 days before the chart date, then the date at index 7, then
        // the rest. In the first row, that is the last 5 days of the previous month, all 31 days
        // of the month, and 4 days of the next month, 5 + 31 + 4 = 40.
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
        // Weekdays run from 1 to 7 and wrap: after 7 comes 7 % 7 + 1 = 1.
        for (int k = 1; k < DateAxis::Items; ++k)
            QCOMPARE(axis.weekdays[k], axis.weekdays[k - 1] % 7 + 1);
        QCOMPARE(axis.weekdays[7], weekdayNumber(chartDate));
    }

    // x = 7d + u d for every step; on the birth date all curves cross the axis upward there.
    void sweepPoints()
    {
        const ChartGeometry g = ChartGeometry::forSize(QSizeF(820, 630));
        const CurveSweep sw = computeSweep(g, 1, anglesAt(0), anglesAt(0));
        // At speed 1 there are 3142 steps of 0.1 in t, which is about 314.2, or about 50 days of
        // u. Step i maps to u = 0.1 i / 2π - 10, so u runs from -10 to about 40.
        QCOMPARE(sw.steps(), size_t(3142));
        QCOMPARE(sw.man.size(), sw.steps());
        QCOMPARE(sw.woman.size(), sw.steps());
        float t = -static_cast<float>(TwoPi * 10);
        for (size_t i = 0; i < sw.steps(); i += 97) {
            // The float sum is written out so that it rounds the same way as a float sweep. Only
            // every 97th step is checked.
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
            // Screen y grows downward, so a curve that rises just after the axis has a smaller y
            // five steps later.
            QVERIFY(sw.man[nearest + 5][c] < sw.man[nearest][c]); // rising: y goes up
        }
    }

    void sweepSpeedAndPeople()
    {
        const ChartGeometry g = ChartGeometry::forSize(QSizeF(820, 630));
        // Speed 10 takes steps ten times as long, so 315 steps cover the same span, about 3142 /
        // 10 rounded up. With no second person, the woman's list stays empty.
        QCOMPARE(computeSweep(g, 10, anglesAt(7), std::nullopt).steps(), size_t(315));
        QVERIFY(computeSweep(g, 10, anglesAt(7), std::nullopt).woman.empty());
        // Out-of-range speeds from speed.txt still end (0 would never advance).
        QCOMPARE(computeSweep(g, 0, std::nullopt, anglesAt(7)).steps(), size_t(3142));
        QCOMPARE(computeSweep(g, 99, std::nullopt, anglesAt(7)).steps(), size_t(315));
        // Emotional phase 7 is its crest: five rows above the man's axis at u = 0.
        const CurveSweep sw = computeSweep(g, 1, anglesAt(7), std::nullopt);
        size_t at = 0;
        // Stops at the first step at or past the vertical axis, which is u = 0.
        while (sw.x[at] < g.axisX())
            ++at;
        // Column 1 holds the emotional curve. At the crest its value is 1, so it sits a full
        // amplitude of 5r above the man's axis.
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
        // Only the man's curves are drawn, so any coloured pixel near his axis belongs to him.
        // Thickness 5 makes the curves wide enough to hit within ±1 row.
        const int age = 7; // emotional crest at u = 0
        ChartScene s = sceneFor(black ? ColourScheme::Black : ColourScheme::White, anglesAt(age), std::nullopt);
        s.thickness = 5;
        const QImage img = render(s, QSize(820, 630));
        const ChartGeometry g = s.geometry();
        // This point, at day offset 20.5 and row 17.5r, is expected to hold no ink at all.
        QCOMPARE(img.pixelColor(int(g.xForDayOffset(20.5)), int(g.r * 17.5)), background);
        // Near the right edge, the pixel may be either plain background or the grey (64, 64, 64).
        QCOMPARE(img.pixelColor(int(g.width - 2), int(g.r * 2.5)).rgb() == background.rgb() ||
                     img.pixelColor(int(g.width - 2), int(g.r * 2.5)) == QColor(64, 64, 64),
                 true);
        // A whole day after the chart date each curve lands where its value says.
        const double u = 3.0;
        // Each coloured curve is checked at u = 3, mapping x = xForDayOffset(u) and y = man's axis
        // - value * amplitude.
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
        // The average curve is drawn at the mean of the three cycle values, in the ink colour
        // opposite to the background.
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
        // The grid holds 20 columns by 17 rows, 340 samples in all. More than 272 of them must
        // match the pixel at twice the coordinates in the big image.
        for (int y = 5; y < 630; y += 37) {
            for (int x = 5; x < 820; x += 41) {
                ++total;
                same += small.pixel(x, y) == big.pixel(2 * x, 2 * y);
            }
        }
        QVERIFY2(same > total * 8 / 10, qPrintable(QString::number(same) + "/" + QString::number(total)));
        // allGray fails on any coloured pixel, which shows that the curve colours survived the
        // scaling.
        QVERIFY(!big.allGray());
    }

    // SVG and PDF draw each curve as one path and the texts as outlines; opened
    // in a viewer they show what the screen shows, within anti-aliasing. Where
    // two curves cross, the screen's dots interleave while a path lies wholly
    // over the ones drawn before it: a patch about as wide as the pen per crossing.
    void vectorPicturesLookLikeTheScreen_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<ColourScheme>("scheme");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("thickness");
        QTest::addColumn<bool>("caption");
        // The rows vary format, scheme, speed and pen thickness. Speed 10 spaces the dots apart,
        // and thickness 12 makes the crossing patches largest.
        QTest::newRow("svg, dense dots") << "svg" << ColourScheme::Black << 1 << 3 << false;
        QTest::newRow("pdf, dense dots") << "pdf" << ColourScheme::White << 1 << 3 << false;
        QTest::newRow("svg, dots apart") << "svg" << ColourScheme::White << 10 << 3 << false;
        QTest::newRow("pdf, dots apart") << "pdf" << ColourScheme::Black << 10 << 4 << false;
        QTest::newRow("svg, thinnest") << "svg" << ColourScheme::Black << 1 << 1 << false;
        QTest::newRow("pdf, thick") << "pdf" << ColourScheme::White << 4 << 12 << false;
        QTest::newRow("svg, with the caption block") << "svg" << ColourScheme::Black << 1 << 3 << true;
    }
    void vectorPicturesLookLikeTheScreen()
    {
        QFETCH(QString, suffix);
        QFETCH(ColourScheme, scheme);
        QFETCH(int, speed);
        QFETCH(int, thickness);
        QFETCH(bool, caption);
        const ChartScene scene =
            chartSceneFor(QSizeF(1024, 600), chartScheme(scheme), QDate(2006, 1, 3),
                          ChartPerson{QStringLiteral("小明"), QDate(1979, 4, 26)},
                          ChartPerson{QStringLiteral("小红"), QDate(1981, 2, 14)}, speed, thickness);
        // Without a caption, the picture is the bare scene with an empty caption block of height
        // 0.
        const ChartPicture picture = caption
            ? captionedPicture(scene,
                               {QStringLiteral("Y轴对应的日期：2006年01月03日"),
                                QStringLiteral("打印日期：2006年1月3日"), PrintColourLegend, QStringLiteral("revO2.21"),
                                QStringLiteral("软件更新站点："), PrintStudioName})
            : ChartPicture{scene, {}, 0};
        // The picture is written at its own frame size, so the reopened image must have exactly
        // that size.
        const QSize size = picture.frame().toSize();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chart.") + suffix);
        QVERIFY(writeChartPicture(path, *pictureTypeOf(path), picture, size).ok);
        const QImage seen = openPicture(path);
        QCOMPARE(seen.size(), size);
        const QImage screen = chartImage(picture, size);
        // The allowance grows with the square of the pen, since each crossing patch is about as
        // wide as the pen. Thickness 3 allows 300 + 40 * 9 = 660 pixels, and thickness 12 allows
        // 6060.
        const int allowed = 300 + 40 * thickness * thickness;
        // Running the check both ways catches ink the file lost (missing) as well as ink it gained
        // (added).
        const int missing = unexplainedPixels(screen, seen);
        const int added = unexplainedPixels(seen, screen);
        QVERIFY2(missing < allowed && added < allowed,
                 qPrintable(QStringLiteral("%1 and %2 pixels differ").arg(missing).arg(added)));
        if (suffix == u"svg") {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray svg = file.readAll();
            // No text element means the texts were turned into outlines. Fewer than 400 paths is
            // consistent with each curve being drawn as one path rather than as separate dots.
            QVERIFY(!svg.contains("<text"));
            QVERIFY2(svg.count("<path") < 400, qPrintable(QString::number(svg.count("<path"))));
        }
    }

    void labelsOfTheScene()
    {
        const ChartScene s = sceneFor(ColourScheme::Black, std::nullopt, std::nullopt);
        int dayLabels = 0;
        QString seventh;
        for (const ChartLabel &l : chartLabels(s)) {
            // Day labels are named Label1 and indexed by their position on the date axis.
            if (l.objectName == u"Label1") {
                ++dayLabels;
                if (l.index == 7)
                    seventh = l.text;
            }
        }
        // There is one label per axis day, 40 in all. Index 7 is the chart date, which is the
        // first of the month here, so it reads "1".
        QCOMPARE(dayLabels, 40);
        QCOMPARE(seventh, QStringLiteral("1"));
    }
};

QTEST_MAIN(TestChartDrawing)
#include "test_chartdrawing.moc"
