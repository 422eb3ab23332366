#include "web/panelwindows.h"

#include "app/context.h"
#include "web/adpanels.h"
#include "web/linkclick.h"
#include "web/versionnotice.h"
#include "web/webpanels.h"

#include <QHBoxLayout>
#include <QLabel>

namespace revo {

AdPanels *setUpStripWindow(ProgramContext &context, QWidget *form1)
{
    auto *name = new QLabel(QStringLiteral("Tamsoft"), form1);
    name->setObjectName(QStringLiteral("LabelSiteName"));
    QFont font = name->font();
    font.setPointSize(14);
    font.setBold(true);
    name->setFont(font);
    // Centred in whatever size the frame gives the strip; the panels are
    // placed by hand over it.
    auto *layout = new QHBoxLayout(form1);
    layout->addWidget(name, 0, Qt::AlignCenter);
    return new AdPanels(context, StripWindow, form1, {name});
}

VersionNotice *setUpChartWindow(ProgramContext &context, QWidget *form2)
{
    QWidget *site = form2->findChild<QWidget *>(QStringLiteral("LabelSiteName"));
    QWidget *studio = form2->findChild<QWidget *>(QStringLiteral("LabelStudioName"));
    new AdPanels(context, ChartWindow, form2, {site, studio});
    for (QWidget *label : {site, studio})
        onClick(label, [&context] { WebPanels::of(context).openSitePage(MakerPagePath); });
    return new VersionNotice(context, form2);
}

void openHelpPage(ProgramContext &context)
{
    context.redrawPending = true;
    WebPanels::of(context).openSitePage(HelpPagePath);
}

} // namespace revo
