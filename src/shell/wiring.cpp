// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/wiring.h"

#include "app/context.h"
#include "chart/chartpanel.h"
#include "chart/chartsurface.h"
#include "chart/matchwindow.h"
#include "lunar/lunarconverterwindow.h"
#include "print/chartprint.h"
#include "registers/registereditor.h"
#include "search/couplesearchwindow.h"
#include "search/daysearchwindow.h"
#include "search/partnersearchwindow.h"
#include "settings/backgroundmusic.h"
#include "settings/settingswindow.h"
#include "shell/mainframe.h"
#include "shell/toolwindows.h"
#include "web/aboutwindow.h"
#include "web/browserengine.h"
#include "web/guidewindow.h"
#include "web/panelwindows.h"
#include "web/versionnotice.h"
#include "web/webpanels.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include <memory>

namespace revo {

void registerToolWindows(MainFrame &frame)
{
    ToolWindows &tools = frame.toolWindows();
    ProgramContext &c = frame.context();
    ChartPanel *panel = frame.panel();
    ChartSurface *surface = frame.surface();
    // The editors match the panel's child window (the panel itself may be
    // taller and scroll in it) and end above the strip, title bar included.
    QWidget *panelArea = frame.panelScroller();
    const auto besidePanel = [panelArea] { return RegisterEditor::heightBesidePanel(panelArea->height(), panelArea); };
    tools.define(
        ToolWindow::manEditor, Placement::FrameCorner,
        [&c, panelArea] { return new RegisterEditor(c, Sex::Man, panelArea->height()); }, besidePanel);
    tools.define(
        ToolWindow::womanEditor, Placement::FrameCorner,
        [&c, panelArea] { return new RegisterEditor(c, Sex::Woman, panelArea->height()); }, besidePanel);
    tools.define(ToolWindow::daySearch, Placement::FrameCorner, [&c] { return new DaySearchWindow(c); });
    tools.define(ToolWindow::coupleSearch, Placement::FrameCorner, [&c] { return new CoupleSearchWindow(c); });
    tools.define(ToolWindow::partnerSearch, Placement::FrameCorner, [&c] { return new PartnerSearchWindow(c); });
    tools.define(ToolWindow::lunarConverter, Placement::OverChart, [&c] { return new LunarConverterWindow(c); });
    tools.define(ToolWindow::settings, Placement::OverChart, [&c, surface] { return new SettingsWindow(c, surface); });
    tools.define(ToolWindow::about, Placement::OverChart, [&c] { return new AboutWindow(c); });
    tools.define(ToolWindow::guide, Placement::FrameCorner, [&c, &frame] { return GuideWindow::create(c, &frame); });
    tools.define(ToolWindow::match, Placement::OverChart, [panel] { return new MatchWindow(*panel); });
    QObject::connect(surface, &ChartSurface::matchRequested, &tools, [&tools] { tools.open(ToolWindow::match); });
}

namespace {

// 帮助: the maker's help page when a site is configured, else the guide at the
// section of the window the user was in.
void openHelp(MainFrame &frame)
{
    if (openHelpPage(frame.context()))
        return;
    ToolWindows &tools = frame.toolWindows();
    // Asked before opening: the guide window itself becomes the active one.
    const std::optional<ToolWindow> from = tools.lastActive();
    auto *guide = qobject_cast<GuideWindow *>(tools.open(ToolWindow::guide));
    // Open and in use already: brought forward where the user is reading.
    if (guide && from != ToolWindow::guide)
        guide->showSection(from ? toolWindowName(*from) : QStringLiteral("main"));
}

} // namespace

void registerFrameHooks(MainFrame &frame)
{
    ProgramContext &context = frame.context();
    ChartPanel *panel = frame.panel();
    installBrowserEngine(WebPanels::of(context));
    setUpStripWindow(context, frame.strip());
    VersionNotice *notice = setUpChartWindow(context,
                                             {panel, panel->siteNameLink(), panel->studioNameLink(), panel->content(),
                                              panel->daySearchButton(), panel->quitButton()});
    QObject::connect(notice, &VersionNotice::newVersionFound, panel, &ChartPanel::lockForNewVersion);
    QObject::connect(notice, &VersionNotice::quitRequested, &frame, &MainFrame::quitProgram);
    QObject::connect(panel, &ChartPanel::helpRequested, &frame, [&frame] { openHelp(frame); });
    // The one player, owned by the frame; it sets context.player.
    new BackgroundMusic(context, {}, &frame);
    auto printing = std::make_shared<ChartPrinting>(context, *panel, *frame.surface(), &frame);
    QObject::connect(panel, &ChartPanel::printRequested, panel, [printing] { printing->print(); });
}

} // namespace revo
