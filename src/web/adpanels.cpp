// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/adpanels.h"

#include "app/context.h"
#include "platform/geometry.h"
#include "web/browserpanel.h"
#include "web/webpanels.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace revo {

// As a QObject child of the host it is deleted together with the host.
AdPanels::AdPanels(ProgramContext &context, int window, QWidget *host, QList<QWidget *> nameLabels)
    : QObject(host), m_context(context), m_web(WebPanels::of(context)), m_window(window), m_host(host)
{
    setObjectName(QStringLiteral("AdPanels"));
    // Held as QPointer, so labels deleted elsewhere are skipped when shown or hidden.
    for (QWidget *label : nameLabels)
        m_nameLabels << label;
    m_newPanel = new BrowserPanel(m_web, QStringLiteral("FrameWebBrowserNew"), QStringLiteral("WebBrowserNew"), host);
    m_defaultPanel =
        new BrowserPanel(m_web, QStringLiteral("FrameWebBrowserDef"), QStringLiteral("WebBrowserDef"), host);
    for (BrowserPanel *panel : {m_newPanel, m_defaultPanel}) {
        // Each finished page puts its panel in place; in the chart window it also hides the name
        // labels.
        connect(panel, &BrowserPanel::documentCompleted, this, [this, panel] {
            place(panel);
            if (m_window == ChartWindow)
                setNameLabelsVisible(false);
        });
        // Each panel starts on a blank page.
        panel->navigate(QStringLiteral("about:blank"));
    }

    m_rotationTimer = new QTimer(this);
    m_rotationTimer->setObjectName(QStringLiteral("TimerWBNewDefChangeAds"));
    connect(m_rotationTimer, &QTimer::timeout, this, &AdPanels::rotate);
    m_web.registerWindow(window, this);
    // The controls move with the window's size; the panels keep off them.
    host->installEventFilter(this);

    if (isSearchWindow()) {
        // Until their row has a non-zero interval, search windows poll every 100 ms;
        // layOutOnceConfigured then lays out again and stops the poll.
        m_configurationWait = new QTimer(this);
        m_configurationWait->setObjectName(QStringLiteral("TimerShowAds"));
        m_configurationWait->setInterval(100);
        connect(m_configurationWait, &QTimer::timeout, this, &AdPanels::layOutOnceConfigured);
        layOut();
        // Already configured: the rotation runs, there is nothing to wait for.
        if (m_rotationTimer->interval() < 1)
            m_configurationWait->start();
    }
}

bool AdPanels::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize) {
        for (BrowserPanel *panel : {m_newPanel, m_defaultPanel}) {
            // Deferred to a zero timer so the panel is placed after the resize; hidden and parked
            // panels wait for their page to finish.
            if (!panel->isHidden() && !panel->isParked())
                QTimer::singleShot(0, panel, [this, panel] { place(panel); });
        }
    }
    // The event always goes on; the filter only watches.
    return QObject::eventFilter(watched, event);
}

bool AdPanels::isSearchWindow() const
{
    return m_window >= DayWindow;
}

void AdPanels::layOut()
{
    const PanelRow &row = m_web.row(m_window);
    const auto place = [](QWidget *w, const TwipsRect &r) { placeTwips(w, r.left, r.top, r.width, r.height); };
    place(m_newPanel->browser(), row.browserNew);
    place(m_defaultPanel->browser(), row.browserDef);
    place(m_newPanel, row.frameNew);
    place(m_defaultPanel, row.frameDef);
    // An interval of 0 or less leaves the timer stopped; one rotation runs at once either way.
    m_rotationTimer->stop();
    m_rotationTimer->setInterval(row.interval);
    if (row.interval > 0)
        m_rotationTimer->start();
    rotate();
}

void AdPanels::applyConfiguration()
{
    PanelRow &row = m_web.row(m_window);
    int buttonBottom = 0;
    // The bottom edge of the button in host coordinates, as rounded twips; 0 without the button.
    if (const QWidget *button = m_smallScreenTop)
        buttonBottom = static_cast<int>(
            std::lround(pixelsToTwips(button->mapTo(m_host, QPoint(0, button->height())).y(), m_host)));
    // The row is changed in place and then laid out.
    adjustForSmallScreen(row, m_window, m_context.desktop.screenSize(),
                         static_cast<int>(std::lround(pixelsToTwips(m_host->width(), m_host))), buttonBottom);
    layOut();
}

void AdPanels::layOutOnceConfigured()
{
    // No rotation here yet, but a non-zero interval in the row means the configuration has
    // arrived.
    if (m_rotationTimer->interval() < 1 && m_web.row(m_window).interval != 0) {
        layOut();
        m_configurationWait->stop();
    }
}

void AdPanels::rotate()
{
    // Nothing rotates while the main frame is minimized.
    if (m_web.mainFrame(m_host)->isMinimized())
        return;
    // Windows below DayWindow stop rotating while any tool window is open.
    if (!isSearchWindow() && m_context.openToolWindowCount() >= 1)
        return;
    // Without a site there is nothing to show.
    const int mode = m_web.site.enabled() ? m_web.row(m_window).mode : 9;
    if (mode != 9 && m_web.randomPage)
        m_page = std::clamp(m_web.randomPage(), 0, PanelPages - 1);
    const RotationStep step = rotationStep(mode, m_page);
    setNameLabelsVisible(step.showNameLabels);
    for (auto [panel, shown, kind] : {std::tuple{m_newPanel, step.showNew, PanelKind::New},
                                      std::tuple{m_defaultPanel, step.showDef, PanelKind::Def}}) {
        // Off screen until its page has loaded.
        if (shown)
            panel->park();
        showPanel(panel, shown);
        // Placed in the area only when the page completes.
        if (shown)
            panel->navigate(panelPageAddress(m_web.base(), m_window, kind, m_page));
    }
}

void AdPanels::setNameLabelsVisible(bool visible)
{
    for (const QPointer<QWidget> &label : m_nameLabels) {
        if (label)
            label->setVisible(visible);
    }
}

void AdPanels::showPanel(BrowserPanel *panel, bool visible)
{
    panel->browser()->setVisible(visible);
    // Raised above the window's own controls when shown.
    panel->setVisible(visible);
    if (visible)
        panel->raise();
}

QRect AdPanels::panelArea() const
{
    const QRect host = m_host->rect();
    if (m_window == ChartWindow) {
        // Below the buttons, the quit button last of them.
        const QWidget *button = m_smallScreenTop;
        // Without the button the area starts at the top.
        const int top = button ? button->mapTo(m_host, QPoint(0, button->height())).y() : 0;
        return host.adjusted(0, std::max(0, top), 0, 0);
    }
    if (isSearchWindow()) {
        // Right of the window's own controls.
        int left = 0;
        // The area starts right of the rightmost visible direct child other than the two panels.
        for (const QWidget *child : m_host->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->isHidden() && child != m_newPanel && child != m_defaultPanel)
                left = std::max(left, child->geometry().right() + 1);
        }
        return host.adjusted(left, 0, 0, 0);
    }
    return host;
}

void AdPanels::place(BrowserPanel *panel)
{
    // Where the version file asks, moved and cut to the area the window keeps
    // for its panels, so no page covers the window's controls.
    const PanelRow &row = m_web.row(m_window);
    const TwipsRect &frame = panel == m_newPanel ? row.frameNew : row.frameDef;
    const QRect area = panelArea();
    QRect r = twipsRect(frame.left, frame.top, frame.width, frame.height, panel);
    // A frame larger than the area is cut to its size.
    r.setSize(r.size().boundedTo(area.size()));
    // Example: in an area from x 120 to 619, a 400-pixel-wide frame asked at x 0 lands at 120;
    // asked at 300 it lands at 220, the last x that still fits.
    r.moveLeft(std::clamp(r.left(), area.left(), std::max(area.left(), area.right() + 1 - r.width())));
    r.moveTop(std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() + 1 - r.height())));
    panel->setGeometry(r);
}

} // namespace revo
