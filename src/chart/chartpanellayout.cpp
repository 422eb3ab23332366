// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's geometry in one place: the design layout, its compaction on
// small screens, and the centring of m_content in the panel.
#include "chart/chartpanel.h"

#include "app/context.h"
#include "chart/chartsurface.h"
#include "platform/geometry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <optional>
#include <vector>

namespace revo {

namespace {

// One row of the small-screen compaction, applied to the design positions.
struct Compaction
{
    // The widgets one rule moves. Each widget starts from its own stored design box, so when left
    // is an offset the widgets of a row keep their design spacing.
    std::vector<QWidget *> widgets;
    double left; // moved by this much, or placed here when absolute
    // A new top in twips; an empty value keeps the design top. In the rules {} leaves it empty, so
    // {{m_aboutButton}, -60, {}, 300} keeps top 0 and sets the height to 300.
    std::optional<double> top;
    // A new height in twips; an empty value keeps the design height.
    std::optional<double> height;
    // Added to the design width. The day-search and lunar buttons use -60, so their 2355 becomes
    // 2295.
    double widthChange = 0;
    // When true, left is the position itself rather than an offset from the design left.
    bool absolute = false;
};

} // namespace

// Places every listed control at its design box and records that box on the widget as the
// designTwips property. compactForSmallScreen reads that property, so this must run before any
// compaction. m_content is first in the list, so it is placed before its children.
void ChartPanel::applyDesignLayout()
{
    // Design positions in twips inside m_content (2595 x 8655).
    // clang-format off
    const std::vector<std::pair<QWidget *, TwipsBox>> design = {
        {m_content, {0, 0, 2595, 8655}},
        {m_aboutButton, {120, 0, 1125, 375}},       {m_helpButton, {1350, 0, 1125, 375}},
        {m_showManCheck, {120, 480, 555, 255}},        {m_addManButton, {690, 400, 585, 375}},
        {m_showWomanCheck, {1380, 480, 555, 255}},       {m_addWomanButton, {1950, 400, 585, 375}},
        {m_manList, {120, 840, 1155, 315}},       {m_womanList, {1380, 840, 1155, 315}},
        {m_manYearEdit, {120, 1200, 735, 375}},        {m_manYearSpinner, {855, 1200, 210, 375}},
        {m_birthYearUnits[0], {1080, 1260, 180, 255}},  {m_womanYearEdit, {1380, 1200, 735, 375}},
        {m_womanYearSpinner, {2115, 1200, 210, 375}},    {m_birthYearUnits[1], {2340, 1260, 180, 255}},
        {m_manMonthEdit, {120, 1560, 735, 375}},        {m_manMonthSpinner, {855, 1560, 210, 375}},
        {m_birthMonthUnits[0], {1080, 1620, 180, 255}},  {m_womanMonthEdit, {1380, 1560, 735, 375}},
        {m_womanMonthSpinner, {2115, 1560, 210, 375}},   {m_birthMonthUnits[1], {2340, 1620, 180, 255}},
        {m_manDayEdit, {120, 1920, 735, 375}},        {m_manDaySpinner, {855, 1920, 210, 375}},
        {m_birthDayUnits[0], {1080, 1980, 180, 255}},  {m_womanDayEdit, {1380, 1920, 735, 375}},
        {m_womanDaySpinner, {2115, 1920, 210, 375}},   {m_birthDayUnits[1], {2340, 1980, 180, 255}},
        {m_chartDateCaption, {120, 2400, 1500, 255}},
        {m_chartYearEdit, {60, 2640, 600, 375}},         {m_chartYearSpinner, {660, 2640, 180, 375}},
        {m_chartYearUnit, {855, 2700, 180, 255}},       {m_chartMonthEdit, {1050, 2640, 360, 375}},
        {m_chartMonthSpinner, {1410, 2640, 180, 375}},    {m_chartMonthUnit, {1605, 2700, 180, 255}},
        {m_chartDayEdit, {1800, 2640, 360, 375}},      {m_chartDaySpinner, {2160, 2640, 180, 375}},
        {m_chartDayUnit, {2355, 2700, 165, 255}},
        {m_readoutTitle, {120, 3105, 2355, 255}},
        {m_intellectualHead, {405, 3360, 450, 240}},   {m_emotionalHead, {870, 3360, 450, 240}},
        {m_physicalHead, {1335, 3360, 450, 240}},   {m_averageHead, {1800, 3360, 450, 240}},
        {m_manRowHead, {60, 3600, 330, 240}}, {m_manIntellectual, {405, 3600, 450, 240}},
        {m_manEmotional, {870, 3600, 450, 240}},   {m_manPhysical, {1335, 3600, 450, 240}},
        {m_manAverage, {1800, 3600, 450, 240}},  {m_manPercent, {2370, 3600, 210, 240}},
        {m_womanRowHead, {60, 3840, 330, 240}}, {m_womanIntellectual, {405, 3860, 450, 240}},
        {m_womanEmotional, {870, 3860, 450, 240}}, {m_womanPhysical, {1335, 3860, 450, 240}},
        {m_womanAverage, {1800, 3860, 450, 240}}, {m_womanPercent, {2370, 3840, 210, 240}},
        {m_daySearchButton, {120, 4120, 2355, 375}},   {m_lunarButton, {120, 4580, 2355, 375}},
        {m_coupleSearchButton, {120, 5040, 1125, 375}},    {m_partnerSearchButton, {1350, 5040, 1125, 375}},
        {m_settingsButton, {120, 5520, 1125, 375}},   {m_drawButton, {1350, 5520, 1125, 375}},
        {m_printButton, {120, 6000, 1125, 375}},    {m_quitButton, {1350, 6000, 1125, 375}},
        {m_siteNameLink, {600, 6600, 1395, 255}}, {m_studioNameLink, {600, 6960, 1395, 255}},
    };
    // clang-format on
    for (const auto &[w, b] : design) {
        // The design box is stored, not the current geometry, and compaction always starts from
        // it. Applying the compaction more than once therefore gives the same layout.
        w->setProperty("designTwips", QRectF(b.left, b.top, b.width, b.height));
        placeTwips(w, b);
    }
    // Runs only after all the controls are placed, because the minimum size comes from their
    // bounding rectangle.
    keepContentReachable();
}

// Rewrites each listed widget's box from its stored design box by its rule. m_helpButton's design
// {1350, 0, 1125, 375}, with left -200 and height 300, becomes {1150, 0, 1125, 300}.
// m_manYearEdit's {120, 1200, 735, 375}, with -120, top 900 and height 300, becomes {0, 900, 735,
// 300}.
void ChartPanel::compactForSmallScreen()
{
    // m_content is put at 0, 0 and keeps its size. Most rules shift left by -120 or -200 and raise
    // the rows' tops. The two link rules place their widgets absolutely: m_siteNameLink goes to
    // left 500, top 5200.
    const std::vector<Compaction> rules = {
        {{m_content}, 0, 0, {}, 0, true},
        {{m_aboutButton}, -60, {}, 300},
        {{m_helpButton}, -200, {}, 300},
        {{m_addManButton}, -120, 300, 300},
        {{m_addWomanButton}, -200, 300, 300},
        {{m_showManCheck, m_showWomanCheck}, -120, 320, {}},
        {{m_manList, m_womanList}, -120, 600, {}},
        {{m_manYearEdit, m_womanYearEdit, m_manYearSpinner, m_womanYearSpinner}, -120, 900, 300},
        {{m_birthYearUnits[0], m_birthYearUnits[1]}, -120, 960, {}},
        {{m_manMonthEdit, m_womanMonthEdit, m_manMonthSpinner, m_womanMonthSpinner}, -120, 1200, 300},
        {{m_birthMonthUnits[0], m_birthMonthUnits[1]}, -120, 1260, {}},
        {{m_manDayEdit, m_womanDayEdit, m_manDaySpinner, m_womanDaySpinner}, -120, 1500, 300},
        {{m_birthDayUnits[0], m_birthDayUnits[1]}, -120, 1560, {}},
        {{m_chartDateCaption}, -120, 1800, {}},
        {{m_chartYearEdit, m_chartMonthEdit, m_chartDayEdit, m_chartYearSpinner, m_chartMonthSpinner,
          m_chartDaySpinner},
         -120,
         2010,
         300},
        {{m_chartYearUnit, m_chartMonthUnit, m_chartDayUnit}, -120, 2070, {}},
        {{m_readoutTitle}, -120, 2310, {}},
        {{m_intellectualHead, m_emotionalHead, m_physicalHead, m_averageHead}, -120, 2520, {}},
        {{m_manRowHead}, -60, 2730, {}},
        {{m_manIntellectual, m_manEmotional, m_manPhysical, m_manAverage}, -120, 2730, {}},
        {{m_manPercent}, -220, 2730, {}},
        {{m_womanRowHead}, -60, 2940, {}},
        {{m_womanIntellectual, m_womanEmotional, m_womanPhysical, m_womanAverage}, -120, 2940, {}},
        {{m_womanPercent}, -220, 2940, {}},
        {{m_daySearchButton}, -120, 3150, 300, -60},
        {{m_lunarButton}, -120, 3450, 300, -60},
        {{m_coupleSearchButton}, -120, 3750, 300},
        {{m_partnerSearchButton}, -200, 3750, 300},
        {{m_settingsButton}, -120, 4050, 300},
        {{m_drawButton}, -200, 4050, 300},
        {{m_printButton}, -120, 4350, 300},
        {{m_quitButton}, -200, 4350, 300},
        {{m_siteNameLink}, 500, 5200, {}, 0, true},
        {{m_studioNameLink}, 0, 5800, {}, 0, true},
    };
    for (const Compaction &rule : rules) {
        for (QWidget *w : rule.widgets) {
            // A widget that was never given a design box reads an invalid property, which toRectF
            // turns into an empty rectangle at 0, 0.
            QRectF b = w->property("designTwips").toRectF();
            b.moveLeft(rule.absolute ? rule.left : b.left() + rule.left);
            if (rule.top)
                b.moveTop(*rule.top);
            if (rule.height)
                b.setHeight(*rule.height);
            // A widthChange of 0, the default, leaves the width as designed.
            b.setWidth(b.width() + rule.widthChange);
            placeTwips(w, b.left(), b.top(), b.width(), b.height());
        }
    }
    // The compacted controls take less room, so the minimum size and the centring are worked out
    // again.
    keepContentReachable();
}

// Compacts the layout the first time the screen is found small. m_compacted keeps compaction from
// running twice, and a later larger screen does not bring the design layout back here.
void ChartPanel::fitToScreen()
{
    // Once the timer is stopped, resizeEvent places the print captions again; it skips them while
    // this timer runs.
    m_screenSizeTimer->stop();
    if (isSmallScreen(m_context.desktop.screenSize()) && !m_compacted) {
        m_compacted = true;
        compactForSmallScreen();
    }
    // The captions are placed here even when no compaction ran.
    if (m_surface)
        m_surface->placePrintCaptions();
}

// The panel is never smaller than what m_content's controls take, so a frame
// too small for it scrolls the panel instead of cutting its controls off.
// The last pixel may stay over the edge: twips rounded to pixels put the
// small-screen layout's widest list one pixel beyond its 20 %.
void ChartPanel::keepContentReachable()
{
    // childrenRect is in m_content's own coordinates, so the minimum covers the controls' extent
    // from m_content's origin. centreContent never moves that origin above or left of the panel's
    // edge.
    const QRect content = m_content->childrenRect();
    setMinimumSize(content.right(), content.bottom());
    centreContent();
}

void ChartPanel::centreContent()
{
    // Centred on large screens, as far as the panel leaves room; the controls
    // never start above or left of its edges.
    const QSize screen = m_context.desktop.screenSize();
    // Only the position changes; the content keeps its size. For a panel 900 high and content 700
    // high, the top becomes 100. For a panel 600 high it would be -50, so max keeps it at 0.
    QRect g = m_content->geometry();
    // Strictly taller: a screen of exactly the threshold keeps the frame at the top.
    if (screen.height() > SmallScreenHeight)
        g.moveTop(std::max(0, (height() - g.height()) / 2));
    // Horizontal centring needs a screen at least 1024 wide. On a narrower screen, and vertically
    // on one not taller than SmallScreenHeight, m_content keeps the left or top it already has.
    if (screen.width() >= 1024)
        g.moveLeft(std::max(0, (width() - g.width()) / 2));
    m_content->setGeometry(g);
}

// Re-centres on every resize. While m_screenSizeTimer runs, the print captions wait, because
// fitToScreen stops that timer and places them itself.
void ChartPanel::resizeEvent(QResizeEvent *)
{
    centreContent();
    // The print captions follow the panel's height.
    if (m_surface && !m_screenSizeTimer->isActive())
        m_surface->placePrintCaptions();
}

} // namespace revo
