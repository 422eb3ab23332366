// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace revo {

class AdPanels;
class ProgramContext;
class VersionNotice;

// The strip window below the chart: the maker's name and window 1's panels.
AdPanels *setUpStripWindow(ProgramContext &context, QWidget *strip);

// The parts of the chart window that its panels and version check use.
struct ChartWindowParts
{
    QWidget *window = nullptr;
    QWidget *siteName = nullptr; // the maker's name in two parts, links to the maker's site
    QWidget *studioName = nullptr;
    QWidget *noticeArea = nullptr;   // where the new-version notice is shown
    QWidget *searchButton = nullptr; // the button the notice covers
    QWidget *quitButton = nullptr;   // on small screens the panels sit below it
};

// The chart window's panels (window 2), its two name labels as links to the
// maker's site, and its version check.
VersionNotice *setUpChartWindow(ProgramContext &context, const ChartWindowParts &parts);

// The help button: the help page in the user's browser; false without a maker's site.
bool openHelpPage(ProgramContext &context);

} // namespace revo
