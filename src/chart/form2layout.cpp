// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's geometry in one place: the design layout, its compaction on
// small screens, and the centring of Frame1 in the panel.
#include "chart/form2.h"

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

struct TwipsBox
{
    double left, top, width, height;
};

// One row of the small-screen compaction, applied to the design positions.
struct Compaction
{
    std::vector<QWidget *> widgets;
    double left; // moved by this much, or placed here when absolute
    std::optional<double> top;
    std::optional<double> height;
    double widthChange = 0;
    bool absolute = false;
};

} // namespace

void Form2::applyDesignLayout()
{
    // Design positions in twips inside Frame1 (2595 x 8655).
    // clang-format off
    const std::vector<std::pair<QWidget *, TwipsBox>> design = {
        {Frame1, {0, 0, 2595, 8655}},
        {Command3, {120, 0, 1125, 375}},       {Command4, {1350, 0, 1125, 375}},
        {Check1, {120, 480, 555, 255}},        {Command6, {690, 400, 585, 375}},
        {Check2, {1380, 480, 555, 255}},       {Command8, {1950, 400, 585, 375}},
        {Combo1, {120, 840, 1155, 315}},       {Combo2, {1380, 840, 1155, 315}},
        {Text5, {120, 1200, 735, 375}},        {VScroll1, {855, 1200, 210, 375}},
        {Label16[0], {1080, 1260, 180, 255}},  {Text1, {1380, 1200, 735, 375}},
        {VScroll9, {2115, 1200, 210, 375}},    {Label16[1], {2340, 1260, 180, 255}},
        {Text6, {120, 1560, 735, 375}},        {VScroll2, {855, 1560, 210, 375}},
        {Label18[0], {1080, 1620, 180, 255}},  {Text2, {1380, 1560, 735, 375}},
        {VScroll10, {2115, 1560, 210, 375}},   {Label18[1], {2340, 1620, 180, 255}},
        {Text7, {120, 1920, 735, 375}},        {VScroll3, {855, 1920, 210, 375}},
        {Label17[0], {1080, 1980, 180, 255}},  {Text3, {1380, 1920, 735, 375}},
        {VScroll11, {2115, 1920, 210, 375}},   {Label17[1], {2340, 1980, 180, 255}},
        {Label9, {120, 2400, 1500, 255}},
        {Text8, {60, 2640, 600, 375}},         {VScroll4, {660, 2640, 180, 375}},
        {Label6, {855, 2700, 180, 255}},       {Text9, {1050, 2640, 360, 375}},
        {VScroll5, {1410, 2640, 180, 375}},    {Label7, {1605, 2700, 180, 255}},
        {Text10, {1800, 2640, 360, 375}},      {VScroll6, {2160, 2640, 180, 375}},
        {Label8, {2355, 2700, 165, 255}},
        {LabelIndex, {120, 3105, 2355, 255}},
        {LabelZhiLi, {405, 3360, 450, 240}},   {LabelQingXu, {870, 3360, 450, 240}},
        {LabelTiLi, {1335, 3360, 450, 240}},   {LabelPingJun, {1800, 3360, 450, 240}},
        {LabelManIndex, {60, 3600, 330, 240}}, {LManIndexR, {405, 3600, 450, 240}},
        {LManIndexY, {870, 3600, 450, 240}},   {LManIndexB, {1335, 3600, 450, 240}},
        {LManIndexA, {1800, 3600, 450, 240}},  {Label12, {2370, 3600, 210, 240}},
        {LabelWomenIndex, {60, 3840, 330, 240}}, {LWomenIndexR, {405, 3860, 450, 240}},
        {LWomenIndexY, {870, 3860, 450, 240}}, {LWomenIndexB, {1335, 3860, 450, 240}},
        {LWomenIndexA, {1800, 3860, 450, 240}}, {Label13, {2370, 3840, 210, 240}},
        {Command12, {120, 4120, 2355, 375}},   {Command10, {120, 4580, 2355, 375}},
        {Command9, {120, 5040, 1125, 375}},    {Command5, {1350, 5040, 1125, 375}},
        {Command11, {120, 5520, 1125, 375}},   {Command1, {1350, 5520, 1125, 375}},
        {Command7, {120, 6000, 1125, 375}},    {Command2, {1350, 6000, 1125, 375}},
        {LabelSiteName, {600, 6600, 1395, 255}}, {LabelStudioName, {600, 6960, 1395, 255}},
    };
    // clang-format on
    for (const auto &[w, b] : design) {
        w->setProperty("designTwips", QRectF(b.left, b.top, b.width, b.height));
        placeTwips(w, b.left, b.top, b.width, b.height);
    }
    keepContentReachable();
}

void Form2::compactForSmallScreen()
{
    const std::vector<Compaction> rules = {
        {{Frame1}, 0, 0, {}, 0, true},
        {{Command3}, -60, {}, 300},
        {{Command4}, -200, {}, 300},
        {{Command6}, -120, 300, 300},
        {{Command8}, -200, 300, 300},
        {{Check1, Check2}, -120, 320, {}},
        {{Combo1, Combo2}, -120, 600, {}},
        {{Text5, Text1, VScroll1, VScroll9}, -120, 900, 300},
        {{Label16[0], Label16[1]}, -120, 960, {}},
        {{Text6, Text2, VScroll2, VScroll10}, -120, 1200, 300},
        {{Label18[0], Label18[1]}, -120, 1260, {}},
        {{Text7, Text3, VScroll3, VScroll11}, -120, 1500, 300},
        {{Label17[0], Label17[1]}, -120, 1560, {}},
        {{Label9}, -120, 1800, {}},
        {{Text8, Text9, Text10, VScroll4, VScroll5, VScroll6}, -120, 2010, 300},
        {{Label6, Label7, Label8}, -120, 2070, {}},
        {{LabelIndex}, -120, 2310, {}},
        {{LabelZhiLi, LabelQingXu, LabelTiLi, LabelPingJun}, -120, 2520, {}},
        {{LabelManIndex}, -60, 2730, {}},
        {{LManIndexR, LManIndexY, LManIndexB, LManIndexA}, -120, 2730, {}},
        {{Label12}, -220, 2730, {}},
        {{LabelWomenIndex}, -60, 2940, {}},
        {{LWomenIndexR, LWomenIndexY, LWomenIndexB, LWomenIndexA}, -120, 2940, {}},
        {{Label13}, -220, 2940, {}},
        {{Command12}, -120, 3150, 300, -60},
        {{Command10}, -120, 3450, 300, -60},
        {{Command9}, -120, 3750, 300},
        {{Command5}, -200, 3750, 300},
        {{Command11}, -120, 4050, 300},
        {{Command1}, -200, 4050, 300},
        {{Command7}, -120, 4350, 300},
        {{Command2}, -200, 4350, 300},
        {{LabelSiteName}, 500, 5200, {}, 0, true},
        {{LabelStudioName}, 0, 5800, {}, 0, true},
    };
    for (const Compaction &rule : rules) {
        for (QWidget *w : rule.widgets) {
            QRectF b = w->property("designTwips").toRectF();
            b.moveLeft(rule.absolute ? rule.left : b.left() + rule.left);
            if (rule.top)
                b.moveTop(*rule.top);
            if (rule.height)
                b.setHeight(*rule.height);
            b.setWidth(b.width() + rule.widthChange);
            placeTwips(w, b.left(), b.top(), b.width(), b.height());
        }
    }
    keepContentReachable();
}

void Form2::TimerScreenSize_Timer()
{
    TimerScreenSize->stop();
    if (isSmallScreen(m_context.desktop.screenSize()) && !m_compacted) {
        m_compacted = true;
        compactForSmallScreen();
    }
    if (m_surface)
        m_surface->placePrintCaptions();
}

// The panel is never smaller than what Frame1's controls take, so a frame
// too small for it scrolls the panel instead of cutting its controls off.
// The last pixel may stay over the edge: twips rounded to pixels put the
// small-screen layout's widest list one pixel beyond its 20 %.
void Form2::keepContentReachable()
{
    const QRect content = Frame1->childrenRect();
    setMinimumSize(content.right(), content.bottom());
    Form_Resize();
}

void Form2::Form_Resize()
{
    // Centred on large screens, as far as the panel leaves room; the controls
    // never start above or left of its edges.
    const QSize screen = m_context.desktop.screenSize();
    QRect g = Frame1->geometry();
    // Strictly taller: a screen of exactly the threshold keeps the frame at the top.
    if (screen.height() > SmallScreenHeight)
        g.moveTop(std::max(0, (height() - g.height()) / 2));
    if (screen.width() >= 1024)
        g.moveLeft(std::max(0, (width() - g.width()) / 2));
    Frame1->setGeometry(g);
}

void Form2::resizeEvent(QResizeEvent *)
{
    Form_Resize();
    // The print captions follow the panel's height.
    if (m_surface && !TimerScreenSize->isActive())
        m_surface->placePrintCaptions();
}

} // namespace revo
