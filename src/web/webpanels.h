// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "web/paneltable.h"
#include "web/site/siteconfig.h"
#include "web/versionfile.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class QWidget;

namespace revo {

class AdPanels;
class BrowserPanel;
class BrowserView;
class ProgramContext;

// What the five panel windows share: the site, the panel table, the random
// page source and the browser engine. One per program context, owned by it.
class WebPanels : public QObject
{
    Q_OBJECT

public:
    // Created with the site read from site.txt on first use.
    static WebPanels &of(ProgramContext &context);
    explicit WebPanels(ProgramContext &context);

    ProgramContext &context;
    SiteConfig site;
    PanelTable table = defaultPanelTable();
    PanelRow &row(int window) { return table[static_cast<size_t>(window)]; }
    // The base address of the panel pages; empty without a site.
    QString base() const { return site.page(PanelPath); }

    // A page number 0..5 for each rotation.
    std::function<int()> randomPage;
    // Builds the browser inside a panel (installBrowserEngine: the real one).
    // Without one the panels stay empty.
    using ViewFactory = std::function<BrowserView *(BrowserPanel &panel)>;
    ViewFactory viewFactory;

    void registerWindow(int window, AdPanels *panels);
    AdPanels *window(int window) const;

    // Stores the panel rows of a version file and lays out the strip and
    // chart windows when every row was read.
    void configure(const VersionFile &file);
    // Opens a page of the maker's site in the user's browser; false without a site.
    bool openSitePage(const QString &path);

    // The main frame a panel belongs to; the panel's own window when there is no frame.
    QWidget *mainFrame(QWidget *panel) const;

private:
    std::array<QPointer<AdPanels>, 7> m_windows{};
};

} // namespace revo
