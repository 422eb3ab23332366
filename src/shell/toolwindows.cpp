#include "shell/toolwindows.h"

#include "app/context.h"
#include "chart/form2.h"
#include "chart/formcurve.h"
#include "print/chartprint.h"
#include "lunar/calendarwindow.h"
#include "settings/backgroundmusic.h"
#include "settings/setting.h"
#include "registers/registereditor.h"
#include "search/baby4.h"
#include "search/friends5.h"
#include "search/okdate3.h"
#include "shell/mdimain.h"
#include "web/about.h"
#include "web/engine/enginebrowser.h"
#include "web/panelwindows.h"
#include "web/webpanels.h"

#include <memory>

namespace revo {

void registerToolWindows(ProgramContext &context)
{
    // One line per tool window: context.setWindowFactory(ToolWindow::x, [](ProgramContext &c) { ... });
    context.setWindowFactory(ToolWindow::addm, [](ProgramContext &c) { return new addm(c); });
    context.setWindowFactory(ToolWindow::addw, [](ProgramContext &c) { return new addw(c); });
    context.setWindowFactory(ToolWindow::friends5, [](ProgramContext &c) { return new friends5(c); });
    context.setWindowFactory(ToolWindow::okdate3, [](ProgramContext &c) { return new okdate3(c); });
    context.setWindowFactory(ToolWindow::baby4, [](ProgramContext &c) { return new baby4(c); });
    context.setWindowFactory(ToolWindow::calendar, [](ProgramContext &c) { return new calendar(c); });
    context.setWindowFactory(ToolWindow::about, [](ProgramContext &c) { return new about(c); });
}

void registerFrameHooks(MDImain &frame)
{
    // frame.form2()->onPrint, frame.form2()->onHelp, frame.context().player are set here.
    ProgramContext &context = frame.context();
    installBrowserEngine(WebPanels::of(context));
    setUpStripWindow(context, frame.form1());
    setUpChartWindow(context, frame.form2());
    frame.form2()->onHelp = [&context] { openHelpPage(context); };
    FormCurve *surface = frame.formCurve();
    // The one player, owned by the frame; it sets context.player.
    new BackgroundMusic(context, {}, &frame);
    context.setWindowFactory(ToolWindow::setting, [surface](ProgramContext &c) { return new setting(c, surface); });
    auto printing = std::make_shared<ChartPrinting>(context, *frame.form2(), *surface, &frame);
    frame.form2()->onPrint = [printing] { printing->Command7_Click(); };
}

} // namespace revo
