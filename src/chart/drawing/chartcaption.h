// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/drawing/chartpainter.h"

#include <QDate>
#include <QFont>
#include <QRectF>
#include <QString>

#include <array>
#include <vector>

class QPainter;

namespace revo {

// The maker's studio line under every printed chart.
inline const QString PrintStudioName = QStringLiteral("中国北京 律动通软件工作室");
inline const QString PrintColourLegend = QStringLiteral("兰色：体力；黄色：情绪；红色：智力；白色或黑色：平均");

QString printChartDateLine(const QString &year, const QString &month, const QString &day);
QString printDateLine(const QDate &today);
// The label with the maker's page from site.txt; the label alone without one.
QString printSiteLine(const QString &makerPage);

// The six caption lines in the order of their places: chart date, print date,
// colour legend, the program's caption, the site, the studio.
using CaptionTexts = std::array<QString, 6>;

// Where each caption line sits, in twips: line 1 lies 200 twips below the
// chart's seen height; every line is 210 twips high.
struct CaptionPlace
{
    int left, width, offset;
};
inline constexpr int CaptionGapTwips = 200;
inline constexpr int CaptionHeightTwips = 210;
inline constexpr std::array<CaptionPlace, 6> CaptionPlaces = {
    {{1080, 3060, 0}, {4215, 2520, 0}, {1080, 5460, 230}, {2220, 2520, 460}, {1740, 3990, 690}, {1140, 4830, 920}}};

// One caption line: centred black text on white.
struct CaptionBox
{
    QRectF rect;
    QString text;
    QFont font;
};

// A chart with, optionally, caption lines below it, in the chart's units.
struct ChartPicture
{
    ChartScene scene;
    std::vector<CaptionBox> captions;
    // The whole picture: the chart alone, or down to a margin below the last caption.
    QSizeF frame() const;
    double bottomMargin = 0;
};

// The caption block under a chart at 15 twips per unit (96 dpi), as a
// picture of the chart shows it.
ChartPicture captionedPicture(const ChartScene &scene, const CaptionTexts &texts);

// The chart and its captions scaled together into page, kept in proportion,
// from page's top left corner: the printer's page and every picture.
void paintChartPicture(QPainter &painter, const ChartPicture &picture, const QRectF &page,
                       ChartMedium medium = ChartMedium::Raster);

} // namespace revo
