// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/drawing/chartgeometry.h"
#include "chart/drawing/colourscheme.h"
#include "model/cycles.h"

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace revo {

// Everything one picture of the chart shows, in the surface's own units.
struct ChartScene
{
    QSizeF size; // the surface size the geometry was taken from
    ChartScheme scheme;
    DateAxis axis;
    QString manName; // empty: no label
    QString womanName;
    CurveSweep sweep;
    int thickness = 3; // dot diameter

    ChartGeometry geometry() const { return ChartGeometry::forSize(size); }
};

// One text box drawn over the curves (day strip, scale digits, axis letters, names).
struct ChartLabel
{
    QString objectName; // Label1, Label2, Label3, Label4, LManName, LWomenName
    int index = 0;
    QString text;
    QRectF rect;
    QFont font;
    QColor textColour;
    QColor background; // invalid: transparent
};
std::vector<ChartLabel> chartLabels(const ChartScene &scene);

// Raster: every curve point a dot, as the surface sweeps them. Vector (SVG, PDF):
// each curve one path and the texts as outlines, so a picture stays small and
// looks the same without our fonts.
enum class ChartMedium { Raster, Vector };

// The whole chart (background, curves, then grid, axes, arrows and labels)
// scaled into target on any paint device: screen image, printer, test image.
void paintChart(QPainter &painter, const ChartScene &scene, const QRectF &target,
                ChartMedium medium = ChartMedium::Raster);

// The same in layers, in scene units, for the surface's animated sweep.
void paintChartBackground(QPainter &painter, const ChartScene &scene);
void paintCurveSteps(QPainter &painter, const ChartScene &scene, size_t fromStep, size_t toStep);
void paintChartOverlay(QPainter &painter, const ChartScene &scene, ChartMedium medium = ChartMedium::Raster);
// Every curve of the sweep as one stroked path each, in plotting order.
void paintCurvePaths(QPainter &painter, const ChartScene &scene);

// Text centred in box, as drawText would place it; outlines on a vector medium.
void drawCentredText(QPainter &painter, const QRectF &box, const QFont &font, const QColor &colour, const QString &text,
                     ChartMedium medium);

// Colours of the curves in plotting order: intellectual, emotional, physical, average.
std::array<QColor, 4> curveColours(const ChartScheme &scheme);

// A person's curves and readouts appear only for a real birth date not after
// the chart date; otherwise the readouts keep "XXX" and no curve is drawn.
std::optional<PersonReading> chartReading(const QDate &birth, const QDate &chartDate);

// The chart of a chart date for whoever is given: the name labels always,
// the curves where chartReading allows them.
struct ChartPerson
{
    QString name;
    QDate birth;
};
ChartScene chartSceneFor(const QSizeF &size, const ChartScheme &scheme, const QDate &chartDate,
                         const std::optional<ChartPerson> &man, const std::optional<ChartPerson> &woman, int speed,
                         int thickness);

} // namespace revo
