// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/drawing/chartpainter.h"

#include "model/calendar.h"
#include "model/cycles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace revo {

namespace {

QFont stripFont(const ChartGeometry &g)
{
    // 黑体 10.5 pt, made smaller only when the rows are too tight for two lines.
    QFont f;
    f.setFamilies({QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    f.setStyleHint(QFont::SansSerif);
    // The size starts at 14 px and is capped at half a row, since the day and weekday lines share
    // one row, and at 0.62 of a day. With d = r = 20 this gives min(14, 10, 12.4) = 10 px, never
    // below 6.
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
    // The letter size is 0.9 of a row, capped at 24 and at least 8 px; r = 20 gives 18 px.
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

ChartLabel label(const QString &name, int index, const QString &text, QPointF topLeft, const QFont &font,
                 const QColor &fg, const QColor &bg, double padding)
{
    const QFontMetricsF fm(font);
    // The box starts at topLeft, is as wide as the text plus padding on both sides, and is as tall
    // as the font's line height.
    const QSizeF size(fm.horizontalAdvance(text) + 2 * padding, fm.height());
    return ChartLabel{name, index, text, QRectF(topLeft, size), font, fg, bg};
}

// Text centred in box as drawText would place it, as glyph outlines.
QPainterPath centredTextOutline(const QRectF &box, const QFont &font, const QString &text)
{
    const QFontMetricsF fm(font);
    // The text's advance is centred horizontally. Vertically, the ascent-plus-descent block is
    // centred and the ascent is added back to reach the baseline.
    const QPointF baseline(box.left() + (box.width() - fm.horizontalAdvance(text)) / 2,
                           box.top() + (box.height() - fm.ascent() - fm.descent()) / 2 + fm.ascent());
    QPainterPath outline;
    outline.addText(baseline, font, text);
    return outline;
}

// Each label's background, then its text. A vector picture gathers the
// backgrounds, then the texts, into one path per colour, so its file holds a
// few shapes instead of two per label; no label's text reaches under another
// label's background, so the order changes nothing that shows.
void drawLabels(QPainter &p, const std::vector<const ChartLabel *> &labels, ChartMedium medium)
{
    if (medium == ChartMedium::Raster) {
        for (const ChartLabel *l : labels) {
            // A label with empty text is skipped along with its background, so an absent name
            // leaves no grey box.
            if (l->text.isEmpty())
                continue;
            if (l->background.isValid())
                p.fillRect(l->rect, l->background);
            drawCentredText(p, l->rect, l->font, l->textColour, l->text, medium);
        }
        return;
    }
    std::vector<std::pair<QColor, QPainterPath>> backgrounds, texts;
    // Each colour is looked up linearly and a new path is appended on first use, so every distinct
    // colour gets exactly one path.
    auto pathOf = [](std::vector<std::pair<QColor, QPainterPath>> &paths, const QColor &c) -> QPainterPath & {
        for (auto &[colour, path] : paths) {
            if (colour == c)
                return path;
        }
        return paths.emplace_back(c, QPainterPath()).second;
    };
    for (const ChartLabel *l : labels) {
        if (l->text.isEmpty())
            continue;
        if (l->background.isValid())
            pathOf(backgrounds, l->background).addRect(l->rect);
        pathOf(texts, l->textColour).addPath(centredTextOutline(l->rect, l->font, l->text));
    }
    p.save();
    for (const auto &[colour, path] : backgrounds)
        p.fillPath(path, colour);
    // Antialiasing is turned on only after the backgrounds, so the rectangle fills keep the
    // painter's current setting.
    p.setRenderHint(QPainter::Antialiasing, true);
    for (const auto &[colour, path] : texts)
        p.fillPath(path, colour);
    p.restore();
}

// Douglas-Peucker: marks the points a polyline needs to stay within tolerance of all of them.
void keepNeeded(const std::vector<QPointF> &pts, size_t first, size_t last, double tolerance, std::vector<bool> &keep)
{
    // An explicit stack of spans replaces recursion; each span is split at its farthest point
    // until every interior point lies within tolerance.
    std::vector<std::pair<size_t, size_t>> spans{{first, last}};
    while (!spans.empty()) {
        const auto [a, b] = spans.back();
        spans.pop_back();
        // A span with no interior point has nothing to test.
        if (b <= a + 1)
            continue;
        const QPointF chord = pts[b] - pts[a];
        const double length = std::hypot(chord.x(), chord.y());
        size_t worst = a;
        double worstDistance = 0;
        for (size_t i = a + 1; i < b; ++i) {
            const QPointF v = pts[i] - pts[a];
            // The cross product divided by the chord length is the distance from the chord's line.
            // When both ends coincide, the distance from the start point is used instead.
            const double distance =
                length > 0 ? std::abs(chord.x() * v.y() - chord.y() * v.x()) / length : std::hypot(v.x(), v.y());
            if (distance > worstDistance) {
                worstDistance = distance;
                worst = i;
            }
        }
        // If no interior point exceeds the tolerance, none of them is marked, and the chord alone
        // replaces them.
        if (worstDistance > tolerance) {
            keep[worst] = true;
            spans.push_back({a, worst});
            spans.push_back({worst, b});
        }
    }
}

// One curve as one path, for a pen as wide as the dots. Dots that overlap
// closely enough to read as a line (the union's edge within a quarter pixel of
// the stroke's) become a line through their centres, simplified within a tenth
// of a pixel; dots that stand apart stay dots, as a round cap on a tiny segment.
QPainterPath curvePath(const std::vector<QPointF> &pts, double radius, double pixelsPerUnit)
{
    QPainterPath path;
    if (pts.empty())
        return path;
    const double quarter = 0.25 / pixelsPerUnit;
    const double sag = std::max(0.0, radius - quarter);
    // This is the chord of a dot cut at depth sag. With radius 1.5 at one pixel per unit, sag =
    // 1.25 and join = 2 * sqrt(2.25 - 1.5625) ≈ 1.66, so centres that close merge into a line. If
    // the radius is at most a quarter pixel, join is the full diameter.
    const double join = 2 * std::sqrt(radius * radius - sag * sag);
    const double tolerance = 0.1 / pixelsPerUnit;
    const double dotLength = 0.05 / pixelsPerUnit; // survives rounding to hundredths
    size_t start = 0;
    // i runs up to pts.size() so that the last run is flushed. Any gap wider than join ends the
    // current run.
    for (size_t i = 1; i <= pts.size(); ++i) {
        if (i < pts.size()) {
            const QPointF gap = pts[i] - pts[i - 1];
            if (std::hypot(gap.x(), gap.y()) <= join)
                continue;
        }
        // A run start .. i - 1 of joined dots.
        path.moveTo(pts[start]);
        if (i - 1 == start) {
            // A lone dot becomes a tiny horizontal segment, which the round cap draws as a dot.
            path.lineTo(pts[start] + QPointF(dotLength, 0));
        } else {
            std::vector<bool> keep(i - start, false);
            // Both ends of a run are always kept; keepNeeded marks only the interior points that
            // must stay.
            keep.front() = keep.back() = true;
            const std::vector<QPointF> run(pts.begin() + static_cast<std::ptrdiff_t>(start),
                                           pts.begin() + static_cast<std::ptrdiff_t>(i));
            keepNeeded(run, 0, run.size() - 1, tolerance, keep);
            for (size_t k = 1; k < run.size(); ++k) {
                if (keep[k])
                    path.lineTo(run[k]);
            }
        }
        start = i;
    }
    return path;
}

} // namespace

std::array<QColor, 4> curveColours(const ChartScheme &scheme)
{
    std::array<QColor, 4> colours;
    for (size_t i = 0; i < AllCycles.size(); ++i) {
        const Rgb c = cycleInfo(AllCycles[i]).colour;
        colours[i] = QColor(c.red, c.green, c.blue);
    }
    // The first three colours come from the cycle table in AllCycles order, which must match the
    // intellectual, emotional, physical order of CurveSweep's y values. The fourth is the scheme's
    // average colour.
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
    for (int k = 0; k < DateAxis::Items; ++k) {
        // Day numbers sit in row 10, a sixth of a day into column k; zero entries get no label.
        if (scene.axis.days[k] > 0)
            labels.push_back(label(QStringLiteral("Label1"), k, QString::number(scene.axis.days[k]),
                                   {k * g.d + g.d / 6, 10 * g.r}, strip, s.stripText, s.stripBackground, pad));
    }
    for (int k = 0; k < DateAxis::Items; ++k) {
        if (scene.axis.weekdays[k] > 0)
            labels.push_back(label(QStringLiteral("Label2"), k, weekdayName(scene.axis.weekdays[k]),
                                   {k * g.d + g.d / 6, 10 * g.r + g.r / 2}, strip, s.stripText, s.stripBackground,
                                   pad));
    }
    for (int k = 0; k <= 9; ++k) {
        const QString digit = QString::number(k);
        // The scale digits 0..9 appear twice. Index k counts up from the bottom edge ((21 - k)
        // rows), and index k + 11 counts up from row 10. Raising each by 0.6 of a row puts k = 0
        // at 20.4r and 9.4r.
        labels.push_back(label(QStringLiteral("Label3"), k, digit, {7 * g.d + g.d / 2, (21 - k) * g.r - 0.6 * g.r},
                               strip, s.stripText, s.stripBackground, pad));
        labels.push_back(label(QStringLiteral("Label3"), k + 11, digit, {7 * g.d + g.d / 2, (10 - k) * g.r - 0.6 * g.r},
                               strip, s.stripText, s.stripBackground, pad));
    }
    const QFont letters = letterFont(g);
    // An invalid colour means the axis letters and the woman's name have no background fill.
    const QColor none;
    labels.push_back(label(QStringLiteral("Label4"), 0, QStringLiteral("Y1"), {4 * g.d, 0}, letters, s.ink, none, 0));
    labels.push_back(label(QStringLiteral("Label4"), 1, QStringLiteral("X1"), {g.width - 3.5 * g.d, 3 * g.r}, letters,
                           s.ink, none, 0));
    labels.push_back(label(QStringLiteral("Label4"), 2, QStringLiteral("X2"), {g.width - 3.5 * g.d, 14 * g.r}, letters,
                           s.ink, none, 0));
    labels.push_back(
        label(QStringLiteral("Label4"), 3, QStringLiteral("Y2"), {4 * g.d, 11 * g.r}, letters, s.ink, none, 0));
    const QFont names = nameFont();
    // The name colours are fixed whatever the scheme; only the man's name has a grey background.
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
    // toStep is clamped to the sweep's size, and an empty or reversed range draws nothing, so
    // callers may pass any range.
    toStep = std::min(toStep, sw.steps());
    if (fromStep >= toStep)
        return;
    const std::array<QColor, 4> colours = curveColours(scene.scheme);
    // The thickness is raised to at least 1, and the dot radius is half of it.
    const double radius = std::max(1, scene.thickness) / 2.0;
    const double width = scene.size.width();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    auto dots = [&](const std::array<float, 4> &ys, double x) {
        for (size_t c = 0; c < 4; ++c) {
            p.setBrush(colours[c]);
            p.drawEllipse(QPointF(x, ys[c]), radius, radius);
        }
    };
    for (size_t i = fromStep; i < toStep; ++i) {
        const double x = sw.x[i];
        // Points more than a radius beyond either side edge would not show at all, so they are
        // skipped.
        if (x < -radius || x > width + radius)
            continue; // off the surface
        // An empty person array means that person is not drawn; otherwise it has one entry per x.
        if (!sw.man.empty())
            dots(sw.man[i], x);
        if (!sw.woman.empty())
            dots(sw.woman[i], x);
    }
    p.restore();
}

void paintCurvePaths(QPainter &p, const ChartScene &scene)
{
    const CurveSweep &sw = scene.sweep;
    const std::array<QColor, 4> colours = curveColours(scene.scheme);
    const double diameter = std::max(1, scene.thickness);
    const double radius = diameter / 2.0;
    const double width = scene.size.width();
    const QTransform &t = p.worldTransform();
    // The square root of the determinant gives the mean scale from units to device pixels. The
    // 1e-6 floor keeps curvePath's divisions finite.
    const double pixelsPerUnit = std::max(1e-6, std::sqrt(std::abs(t.determinant())));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Qt::NoBrush);
    // Each shown person gets four separate paths, one per curve colour, in plotting order.
    for (const auto *person : {&sw.man, &sw.woman}) {
        if (person->empty())
            continue;
        for (size_t c = 0; c < 4; ++c) {
            std::vector<QPointF> pts;
            pts.reserve(sw.steps());
            for (size_t i = 0; i < sw.steps(); ++i) {
                // The same visibility filter as paintCurveSteps applies, so both media show the
                // same points.
                if (sw.x[i] >= -radius && sw.x[i] <= width + radius)
                    pts.emplace_back(sw.x[i], (*person)[i][c]);
            }
            // A round-capped pen as wide as a dot makes a stroked path look like the raster dots.
            p.setPen(QPen(colours[c], diameter, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(curvePath(pts, radius, pixelsPerUnit));
        }
    }
    p.restore();
}

void drawCentredText(QPainter &p, const QRectF &box, const QFont &font, const QColor &colour, const QString &text,
                     ChartMedium medium)
{
    if (medium == ChartMedium::Raster) {
        p.setFont(font);
        p.setPen(colour);
        p.drawText(box, Qt::AlignCenter, text);
        return;
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillPath(centredTextOutline(box, font, text), colour);
    p.restore();
}

void paintChartOverlay(QPainter &p, const ChartScene &scene, ChartMedium medium)
{
    const ChartGeometry g = scene.geometry();
    const ChartScheme &s = scene.scheme;
    p.save();
    // The grid and axis lines are drawn without antialiasing; only the arrow strokes turn it on
    // later.
    p.setRenderHint(QPainter::Antialiasing, false);

    // Grid: day lines at 6d and d .. 44d, rows from the bottom edge up.
    QPen grid(QColor(64, 64, 64), 1, Qt::DotLine);
    p.setPen(grid);
    p.drawLine(QLineF(6 * g.d, 0, 6 * g.d, 21 * g.r));
    for (int k = 1; k <= 44; ++k)
        p.drawLine(QLineF(k * g.d, 0, k * g.d, 21 * g.r));
    // Rows are counted from the bottom edge: k = 0 lies at 21r, the surface's height.
    for (int k = 0; k <= 20; ++k)
        p.drawLine(QLineF(0, (21 - k) * g.r, g.width, (21 - k) * g.r));

    const std::vector<ChartLabel> labels = chartLabels(scene);
    std::vector<const ChartLabel *> strip, letters;
    // Strip labels are drawn before the axes so the axes cross over them. Letters and names come
    // after the arrows, on top.
    for (const ChartLabel &l : labels) {
        if (l.objectName == u"Label1" || l.objectName == u"Label2" || l.objectName == u"Label3")
            strip.push_back(&l);
        else
            letters.push_back(&l);
    }
    drawLabels(p, strip, medium);

    // Axes and arrow strokes in the ink colour.
    p.setPen(QPen(s.ink, 2));
    p.drawLine(QLineF(g.axisX(), 0, g.axisX(), 21 * g.r));
    p.drawLine(QLineF(0, g.manAxisY(), g.width, g.manAxisY()));
    p.drawLine(QLineF(0, g.womanAxisY(), g.width, g.womanAxisY()));
    const double d = g.d, r = g.r, w = g.width;
    // Each arrowhead has two strokes. Y1 sits at the top of the date axis and Y2 at row 11, where
    // the woman's band starts. The X arrows sit at the right edge on the man's axis (5r) and the
    // woman's axis (16r).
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
    drawLabels(p, letters, medium); // axis letters and names
    p.restore();
}

std::optional<PersonReading> chartReading(const QDate &birth, const QDate &chartDate)
{
    // An invalid date on either side gives no reading, so that person's curves are not drawn.
    if (!birth.isValid() || !chartDate.isValid())
        return std::nullopt;
    const PersonReading reading = readPerson(birth, chartDate);
    // A negative age, meaning a birth after the chart date, is treated like a missing reading.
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
    auto angles = [&](const std::optional<ChartPerson> &person, QString &name) -> std::optional<PhaseAngles> {
        if (!person)
            return std::nullopt;
        // The name is stored even when the reading fails, so the name label appears without
        // curves.
        name = person->name;
        const std::optional<PersonReading> reading = chartReading(person->birth, chartDate);
        return reading ? std::optional<PhaseAngles>(reading->angles) : std::nullopt;
    };
    const std::optional<PhaseAngles> his = angles(man, scene.manName);
    const std::optional<PhaseAngles> hers = angles(woman, scene.womanName);
    // The sweep is computed after size is set, because geometry() derives from it.
    scene.sweep = computeSweep(scene.geometry(), speed, his, hers);
    return scene;
}

void paintChart(QPainter &p, const ChartScene &scene, const QRectF &target, ChartMedium medium)
{
    // An empty size would make the scale factors below divide by zero.
    if (scene.size.isEmpty())
        return;
    p.save();
    p.translate(target.topLeft());
    // Each axis is scaled independently, so the scene fills target exactly even if the proportions
    // differ.
    p.scale(target.width() / scene.size.width(), target.height() / scene.size.height());
    // Clipping to the scene's rectangle keeps dots and labels that spill over the edge inside
    // target.
    p.setClipRect(QRectF(QPointF(0, 0), scene.size));
    paintChartBackground(p, scene);
    // A vector medium gets one stroked path per curve; a raster medium draws every step as dots.
    if (medium == ChartMedium::Vector)
        paintCurvePaths(p, scene);
    else
        paintCurveSteps(p, scene, 0, scene.sweep.steps());
    paintChartOverlay(p, scene, medium);
    p.restore();
}

} // namespace revo
