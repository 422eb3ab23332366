/*
 * Draws the biorhythm chart for one or two people on a chart date. chartSceneFor gathers the size,
 * colour scheme, date axis, names and curve sweep into a ChartScene, and paintChart scales that
 * scene into a target rectangle and draws the background, every curve step and then the overlay of
 * grid, strip labels, axes, arrows, axis letters and names. Positions are in scene units built
 * from the geometry's day width d and row height r. chartLabels places every label once, and its
 * object names decide which overlay pass draws each one; paintCurveSteps also draws a partial
 * range of steps, so the curves can be laid down piece by piece between a background and an
 * overlay pass.
 */
#include "chart/chartpainter.h"

#include "model/calendar.h"
#include "model/cycles.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace revo {

namespace {

// The pixel size starts at 14 and is capped by half a row and by 0.62 of a day column, then
// floored with a floor of 6; e.g. r = 20 and d = 30 give min(14, 10, 18.6) = 10 px.
QFont stripFont(const ChartGeometry &g)
{
    // 黑体 10.5 pt, made smaller only when the rows are too tight for two lines.
    QFont f;
    f.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    f.setStyleHint(QFont::SansSerif);
    double px = 14.0;
    px = std::min(px, g.r / 2.0);
    px = std::min(px, g.d * 0.62);
    f.setPixelSize(std::max(6, static_cast<int>(std::floor(px))));
    return f;
}

QFont letterFont(const ChartGeometry &g)
{
    QFont f;
    f.setFamilies({QStringLiteral("Nimbus Roman"), QStringLiteral("DejaVu Serif")});
    f.setStyleHint(QFont::Serif);
    f.setItalic(true);
    // Nine tenths of a row, at most 24 px and at least 8, truncated; e.g. r = 20 gives 18 px.
    f.setPixelSize(std::max(8, static_cast<int>(std::min(24.0, g.r * 0.9))));
    return f;
}

QFont nameFont()
{
    QFont f;
    f.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(12);
    return f;
}

// The rectangle starts at topLeft, is as wide as the text plus padding on both sides and as tall
// as the font's line height.
ChartLabel label(const QString &name, int index, const QString &text, QPointF topLeft, const QFont &font,
                 const QColor &fg, const QColor &bg, double padding)
{
    const QFontMetricsF fm(font);
    const QSizeF size(fm.horizontalAdvance(text) + 2 * padding, fm.height());
    return ChartLabel{name, index, text, QRectF(topLeft, size), font, fg, bg};
}

void drawLabel(QPainter &p, const ChartLabel &l)
{
    // Empty text, such as a person not chosen, draws nothing at all; an invalid (default)
    // background colour draws no fill.
    if (l.text.isEmpty())
        return;
    if (l.background.isValid())
        p.fillRect(l.rect, l.background);
    p.setFont(l.font);
    p.setPen(l.textColour);
    p.drawText(l.rect, Qt::AlignCenter, l.text);
}

} // namespace

// The first entries follow AllCycles' order with each cycle's own colour; entry 3, set after the
// loop, is always the scheme's average colour.
std::array<QColor, 4> curveColours(const ChartScheme &scheme)
{
    std::array<QColor, 4> colours;
    for (size_t i = 0; i < AllCycles.size(); ++i) {
        const Rgb c = cycleInfo(AllCycles[i]).colour;
        colours[i] = QColor(c.red, c.green, c.blue);
    }
    colours[3] = scheme.average;
    return colours;
}

std::vector<ChartLabel> chartLabels(const ChartScene &scene)
{
    const ChartGeometry g = scene.geometry();
    std::vector<ChartLabel> labels;
    const QFont strip = stripFont(g);
    const ChartScheme &s = scene.scheme;
    const double pad = 1.0;
    // Label1: day numbers along the strip, only for entries with a positive day, a sixth of a
    // column in from each day line at row 10.
    for (int k = 0; k < DateAxis::Items; ++k) {
        if (scene.axis.days[k] > 0)
            labels.push_back(label(QStringLiteral("Label1"), k, QString::number(scene.axis.days[k]),
                                   {k * g.d + g.d / 6, 10 * g.r}, strip, s.stripText, s.stripBackground, pad));
    }
    // Label2: weekday names half a row below the day numbers.
    for (int k = 0; k < DateAxis::Items; ++k) {
        if (scene.axis.weekdays[k] > 0)
            labels.push_back(label(QStringLiteral("Label2"), k, weekdayName(scene.axis.weekdays[k]),
                                   {k * g.d + g.d / 6, 10 * g.r + g.r / 2}, strip, s.stripText, s.stripBackground,
                                   pad));
    }
    // Label3: the digits 0..9 twice at 7.5d, raised 0.6 row from their row line; index k counts up
    // from row 21 in the lower band and index k + 11 up from row 10 in the upper band, e.g. k = 0
    // sits at 21r − 0.6r and 10r − 0.6r.
    for (int k = 0; k <= 9; ++k) {
        const QString digit = QString::number(k);
        labels.push_back(label(QStringLiteral("Label3"), k, digit, {7 * g.d + g.d / 2, (21 - k) * g.r - 0.6 * g.r},
                               strip, s.stripText, s.stripBackground, pad));
        labels.push_back(label(QStringLiteral("Label3"), k + 11, digit, {7 * g.d + g.d / 2, (10 - k) * g.r - 0.6 * g.r},
                               strip, s.stripText, s.stripBackground, pad));
    }
    const QFont letters = letterFont(g);
    const QColor none;
    // Label4: the four axis letters in ink with no background and no padding.
    labels.push_back(label(QStringLiteral("Label4"), 0, QStringLiteral("Y1"), {4 * g.d, 0}, letters, s.ink, none, 0));
    labels.push_back(label(QStringLiteral("Label4"), 1, QStringLiteral("X1"), {g.width - 3.5 * g.d, 3 * g.r}, letters,
                           s.ink, none, 0));
    labels.push_back(label(QStringLiteral("Label4"), 2, QStringLiteral("X2"), {g.width - 3.5 * g.d, 14 * g.r}, letters,
                           s.ink, none, 0));
    labels.push_back(
        label(QStringLiteral("Label4"), 3, QStringLiteral("Y2"), {4 * g.d, 11 * g.r}, letters, s.ink, none, 0));
    const QFont names = nameFont();
    // The two names, with 3 px padding; only the man's name gets a background.
    labels.push_back(label(QStringLiteral("LManName"), 0, scene.manName, {0, g.r / 5}, names, QColor(128, 128, 255),
                           QColor(192, 192, 192), 3));
    labels.push_back(label(QStringLiteral("LWomenName"), 0, scene.womanName, {0, g.r / 5 + 11 * g.r}, names,
                           QColor(0, 255, 0), none, 3));
    return labels;
}

void paintChartBackground(QPainter &p, const ChartScene &scene)
{
    p.fillRect(QRectF(QPointF(0, 0), scene.size), scene.scheme.background);
}

void paintCurveSteps(QPainter &p, const ChartScene &scene, size_t fromStep, size_t toStep)
{
    const CurveSweep &sw = scene.sweep;
    // toStep is clamped to the sweep's length; an empty or reversed range draws nothing.
    toStep = std::min(toStep, sw.steps());
    if (fromStep >= toStep)
        return;
    const std::array<QColor, 4> colours = curveColours(scene.scheme);
    // Thickness is the dot's diameter and counts as at least 1; e.g. thickness 3 gives a radius of
    // 1.5.
    const double radius = std::max(1, scene.thickness) / 2.0;
    const double width = scene.size.width();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    auto dots = [&](const std::array<float, 4> &ys, double x) {
        // Each step gets four dots, one per colour entry, three cycles and then the average.
        for (size_t c = 0; c < 4; ++c) {
            p.setBrush(colours[c]);
            p.drawEllipse(QPointF(x, ys[c]), radius, radius);
        }
    };
    for (size_t i = fromStep; i < toStep; ++i) {
        const double x = sw.x[i];
        // A step whose x lies more than a radius outside the surface would leave no mark and is
        // skipped.
        if (x < -radius || x > width + radius)
            continue; // off the surface
        // Each person's series is drawn only when the sweep has one; the woman's dots go on after
        // the man's and cover them where they meet.
        if (!sw.man.empty())
            dots(sw.man[i], x);
        if (!sw.woman.empty())
            dots(sw.woman[i], x);
    }
    p.restore();
}

void paintChartOverlay(QPainter &p, const ChartScene &scene)
{
    const ChartGeometry g = scene.geometry();
    const ChartScheme &s = scene.scheme;
    p.save();
    // The grid is drawn without antialiasing so its dotted 1 px lines stay on whole pixels.
    p.setRenderHint(QPainter::Antialiasing, false);

    // Grid: day lines at 6d and d .. 44d, rows from the bottom edge up.
    QPen grid(QColor(64, 64, 64), 1, Qt::DotLine);
    p.setPen(grid);
    p.drawLine(QLineF(6 * g.d, 0, 6 * g.d, 21 * g.r));
    for (int k = 1; k <= 44; ++k)
        p.drawLine(QLineF(k * g.d, 0, k * g.d, 21 * g.r));
    // Twenty-one horizontal lines, from the bottom edge at 21r up to r.
    for (int k = 0; k <= 20; ++k)
        p.drawLine(QLineF(0, (21 - k) * g.r, g.width, (21 - k) * g.r));

    // The labels are built once and drawn in two passes: the strip labels before the axes so the
    // axes lie over them, the letters and names after the arrows.
    const std::vector<ChartLabel> labels = chartLabels(scene);
    for (const ChartLabel &l : labels) {
        if (l.objectName == u"Label1" || l.objectName == u"Label2" || l.objectName == u"Label3")
            drawLabel(p, l);
    }

    // Axes and arrow strokes in the ink colour.
    p.setPen(QPen(s.ink, 2));
    // One vertical axis and two horizontal ones, one each for the man's and the woman's band.
    p.drawLine(QLineF(g.axisX(), 0, g.axisX(), 21 * g.r));
    p.drawLine(QLineF(0, g.manAxisY(), g.width, g.manAxisY()));
    p.drawLine(QLineF(0, g.womanAxisY(), g.width, g.womanAxisY()));
    const double d = g.d, r = g.r, w = g.width;
    // Pairs of strokes form arrow heads: two pointing up at (7d, 0) and at (7d, 11r), and two
    // pointing right near the right edge at rows 5 and 16.
    const QLineF arrows[] = {
        {7 * d, 0, 7 * d - d / 4, r},
        {7 * d, 0, 7 * d + d / 4, r},
        {w - 2 * d, 5 * r - r / 4, w - d / 4, 5 * r + r / 8},
        {w - 2 * d, 5 * r + r / 4, w - d / 4, 5 * r - r / 8},
        {w - 2 * d, 16 * r - r / 4, w - d / 4, 16 * r + r / 8},
        {w - 2 * d, 16 * r + r / 4, w - d / 4, 16 * r - r / 8},
        {7 * d, 11 * r, 7 * d - d / 4, 12 * r},
        {7 * d, 11 * r, 7 * d + d / 4, 12 * r},
    };
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const QLineF &a : arrows)
        p.drawLine(a);

    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const ChartLabel &l : labels) {
        if (l.objectName == u"Label4" || l.objectName == u"LManName" || l.objectName == u"LWomenName")
            drawLabel(p, l);
    }
    p.restore();
}

// Nothing for an invalid birth or chart date, nor for a chart date before the birth (a negative
// age).
std::optional<PersonReading> chartReading(const QDate &birth, const QDate &chartDate)
{
    if (!birth.isValid() || !chartDate.isValid())
        return std::nullopt;
    const PersonReading reading = readPerson(birth, chartDate);
    if (reading.ageDays < 0)
        return std::nullopt;
    return reading;
}

ChartScene chartSceneFor(const QSizeF &size, const ChartScheme &scheme, const QDate &chartDate,
                         const std::optional<ChartPerson> &man, const std::optional<ChartPerson> &woman, int speed,
                         int thickness)
{
    ChartScene scene;
    scene.size = size;
    scene.scheme = scheme;
    scene.axis = buildDateAxis(chartDate);
    scene.thickness = thickness;
    // The name is set even when no reading can be made, so it still shows without curves; an
    // absent person leaves the name empty.
    auto angles = [&](const std::optional<ChartPerson> &person, QString &name) -> std::optional<PhaseAngles> {
        if (!person)
            return std::nullopt;
        name = person->name;
        const std::optional<PersonReading> reading = chartReading(person->birth, chartDate);
        return reading ? std::optional<PhaseAngles>(reading->angles) : std::nullopt;
    };
    const std::optional<PhaseAngles> his = angles(man, scene.manName);
    const std::optional<PhaseAngles> hers = angles(woman, scene.womanName);
    // computeSweep gets nullopt for a person who is absent or has no reading.
    scene.sweep = computeSweep(scene.geometry(), speed, his, hers);
    return scene;
}

void paintChart(QPainter &p, const ChartScene &scene, const QRectF &target)
{
    // An empty scene size returns early, which also keeps the scale below from dividing by zero.
    if (scene.size.isEmpty())
        return;
    p.save();
    p.translate(target.topLeft());
    // Scene units map onto the target, stretched unevenly when the aspect ratios differ; the clip
    // is in scene units and keeps every pass inside the scene.
    p.scale(target.width() / scene.size.width(), target.height() / scene.size.height());
    p.setClipRect(QRectF(QPointF(0, 0), scene.size));
    paintChartBackground(p, scene);
    paintCurveSteps(p, scene, 0, scene.sweep.steps());
    paintChartOverlay(p, scene);
    p.restore();
}

} // namespace revo
