// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/webpanels.h"

#include "app/context.h"
#include "web/adpanels.h"

#include <QRandomGenerator>
#include <QUrl>
#include <QWidget>

namespace revo {

WebPanels &WebPanels::of(ProgramContext &context)
{
    // Looks only at direct children. The first call creates the instance parented to the context,
    // and later calls find that one.
    if (auto *existing = context.findChild<WebPanels *>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new WebPanels(context);
}

WebPanels::WebPanels(ProgramContext &context_) : QObject(&context_), context(context_)
{
    // site.txt is read once, here; later changes to the file are not seen.
    site = readSiteConfig(context.folder);
    // bounded gives 0 to PanelPages−1. The member is a std::function, so it can be replaced.
    randomPage = [] { return static_cast<int>(QRandomGenerator::global()->bounded(PanelPages)); };
}

void WebPanels::registerWindow(int window, AdPanels *panels)
{
    // Window numbers out of range are ignored. The array is indexed by window number, and its
    // QPointer slots turn null when a window's AdPanels is destroyed.
    if (window >= FirstPanelWindow && window <= LastPanelWindow)
        m_windows[static_cast<size_t>(window)] = panels;
}

AdPanels *WebPanels::window(int window) const
{
    if (window < FirstPanelWindow || window > LastPanelWindow)
        return nullptr;
    return m_windows[static_cast<size_t>(window)];
}

void WebPanels::configure(const VersionFile &file)
{
    if (file.status != VersionFile::Panels)
        return;
    // Rows are copied into the table even from a partial file, starting at FirstPanelWindow.
    for (int i = 0; i < file.rows.size(); ++i)
        row(FirstPanelWindow + i) = file.rows.at(i);
    // The strip and chart windows are laid out again only when every row was read.
    if (file.complete()) {
        for (int w : {StripWindow, ChartWindow}) {
            if (AdPanels *panels = window(w))
                panels->applyConfiguration();
        }
    }
}

QWidget *WebPanels::mainFrame(QWidget *panel) const
{
    // The context's frame is used when there is one; otherwise the panel's own top-level window.
    if (QWidget *frame = context.frame())
        return frame;
    return panel->window();
}

bool WebPanels::openSitePage(const QString &path)
{
    if (!site.enabled())
        return false;
    context.desktop.openUrl(QUrl(site.page(path)));
    return true;
}

} // namespace revo
