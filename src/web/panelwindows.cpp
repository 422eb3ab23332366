// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/panelwindows.h"

#include "app/context.h"
#include "web/adpanels.h"
#include "web/linkclick.h"
#include "web/versionnotice.h"
#include "web/webpanels.h"

#include <QHBoxLayout>
#include <QLabel>

namespace revo {

// Makes a bold 14-point name label in the strip and passes it to AdPanels in its widget list; the
// layout keeps the label centred however the strip is resized, and Qt parenting gives the strip
// ownership of the label, the layout and the panels.
AdPanels *setUpStripWindow(ProgramContext &context, QWidget *strip)
{
    auto *name = new QLabel(QStringLiteral("Tamsoft"), strip);
    name->setObjectName(QStringLiteral("LabelSiteName"));
    QFont font = name->font();
    font.setPointSize(14);
    font.setBold(true);
    name->setFont(font);
    // Centred in whatever size the frame gives the strip; the panels are
    // placed by hand over it.
    auto *layout = new QHBoxLayout(strip);
    layout->addWidget(name, 0, Qt::AlignCenter);
    return new AdPanels(context, StripWindow, strip, {name});
}

VersionNotice *setUpChartWindow(ProgramContext &context, const ChartWindowParts &parts)
{
    // Both name labels go to the panels, and on small screens the quit button sets the top edge
    // the panels are placed against.
    auto *panels = new AdPanels(context, ChartWindow, parts.window, {parts.siteName, parts.studioName});
    panels->setSmallScreenTop(parts.quitButton);
    for (QWidget *label : {parts.siteName, parts.studioName})
        onClick(label, [&context] { WebPanels::of(context).openSitePage(MakerPagePath); });
    return new VersionNotice(context, parts.noticeArea, parts.searchButton);
}

bool openHelpPage(ProgramContext &context)
{
    // The redraw is asked for first, so it happens even when there is no site and false is
    // returned.
    context.requestRedraw();
    return WebPanels::of(context).openSitePage(HelpPagePath);
}

} // namespace revo
