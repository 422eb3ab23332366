// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QString>

#include <array>

namespace revo {

// Left, top, width, height in twips.
struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const TwipsRect &, const TwipsRect &) = default;
};

// What the version file says about the panels of one window.
struct PanelRow
{
    int mode = 9;     // 0-7: chance in sixths of "New"; 8: both; 9: none
    int interval = 0; // rotation interval in ms; 0 = off
    TwipsRect browserNew, browserDef, frameNew, frameDef;
    friend bool operator==(const PanelRow &, const PanelRow &) = default;
};

// Window numbers of the panel table; 3-5 are the day, couple and partner searches.
enum PanelWindow { StripWindow = 1, ChartWindow = 2, DayWindow = 3, CoupleWindow = 4, PartnerWindow = 5 };
inline constexpr int FirstPanelWindow = 1;
inline constexpr int LastPanelWindow = 5;
inline constexpr int PanelPages = 6;

// Rows 1..5 are used; the search windows start with their own geometry.
using PanelTable = std::array<PanelRow, 7>;
PanelTable defaultPanelTable();

inline const QString PanelPath = QStringLiteral("/cn/Ads/Apps/CycApp/");
enum class PanelKind { New, Def };
// base + window number + "New"/"Def" + page + ".html"
QString panelPageAddress(const QString &base, int window, PanelKind kind, int page);

// One rotation: which panels to show and which labels, for a mode and a page
// number drawn at random in 0..5.
struct RotationStep
{
    bool showNew = false;
    bool showDef = false;
    bool showNameLabels = false;
};
RotationStep rotationStep(int mode, int page);

// The strip and chart windows move their frames on small screens. formWidth
// is the strip's width, buttonBottom the chart's quit button bottom (twips).
void adjustForSmallScreen(PanelRow &row, int window, QSize screen, int formWidth, int buttonBottom);

} // namespace revo
