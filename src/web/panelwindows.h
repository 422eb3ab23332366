#pragma once

class QWidget;

namespace revo {

class AdPanels;
class ProgramContext;
class VersionNotice;

// The strip window below the chart: the maker's name and window 1's panels.
AdPanels *setUpStripWindow(ProgramContext &context, QWidget *form1);

// The chart window's panels (window 2), its version check and its two
// name labels as links to the maker's site.
VersionNotice *setUpChartWindow(ProgramContext &context, QWidget *form2);

// The help button: the help page in the user's browser.
void openHelpPage(ProgramContext &context);

} // namespace revo
