// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/browserpanel.h"

#include "app/context.h"
#include "platform/geometry.h"
#include "web/navigationfilter.h"
#include "web/webpanels.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace revo {

// Off screen, in twips.
static constexpr int ParkedLeft = -90000;
// How long a click or key in a panel lets its page open a page outside, as
// long as a browser lets a page act on a click.
static constexpr int GestureLifetimeMs = 5000;

// Wraps one web panel: a hidden frame holding a plain browser widget into which the engine's view
// is put on the first real address. The event filter watches the user's own clicks and Return,
// Enter or Space presses on that widget and on every child the engine adds, restarting a timer.
// The engine asks acceptNavigation about each navigation, which follows navigationAction with the
// address last sent, and passes new-window requests to newWindowRequested. Either way a web
// address reaches the desktop only if a fresh gesture can be taken, and documentComplete relays
// the engine's finish as a signal.
BrowserPanel::BrowserPanel(WebPanels &web, const QString &frameName, const QString &browserName, QWidget *parent)
    : QFrame(parent), m_web(web)
{
    setObjectName(frameName);
    setFrameShape(QFrame::NoFrame);
    m_browser = new QWidget(this);
    m_browser->setObjectName(browserName);
    auto *layout = new QVBoxLayout(m_browser);
    layout->setContentsMargins(0, 0, 0, 0);
    // Installed before any view exists, so widgets added later are caught through ChildAdded.
    watchInput(m_browser);
    hide();
}

void BrowserPanel::watchInput(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool BrowserPanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        // The engine builds its widgets as it goes; their input counts too.
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            watchInput(child);
        break;
    case QEvent::MouseButtonRelease:
        // spontaneous() is true only for input from the window system, so clicks sent by code
        // never count as the user's.
        if (event->spontaneous())
            m_gesture.start();
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (event->spontaneous() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space))
            m_gesture.start();
        break;
    }
    default:
        break;
    }
    // The base result is returned for every event, so input still reaches the page.
    return QFrame::eventFilter(watched, event);
}

bool BrowserPanel::userJustActed() const
{
    // Example: a click at 0 ms counts until 5000 ms; asked at 6000 ms it no longer does.
    return m_gesture.isValid() && m_gesture.elapsed() <= GestureLifetimeMs;
}

bool BrowserPanel::takeUserGesture()
{
    const bool fresh = userJustActed();
    // Invalidated whether fresh or not, so one click opens at most one outside page.
    m_gesture.invalidate();
    return fresh;
}

void BrowserPanel::openOutside(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if ((scheme == u"http" || scheme == u"https") && takeUserGesture())
        m_web.context.desktop.openUrl(url);
}

void BrowserPanel::navigate(const QString &address)
{
    // Stored before the early returns, so the filter knows the address even when nothing loads.
    m_lastSent = address;
    if (!m_view) {
        if (address == u"about:blank" || !m_web.viewFactory)
            return;
        m_view = m_web.viewFactory(*this);
        // With no view made, the panel stays empty and the next navigate tries the factory again.
        if (!m_view)
            return;
        m_browser->layout()->addWidget(m_view);
    }
    m_view->load(QUrl(address));
}

void BrowserPanel::park()
{
    move(twipsToPixels(ParkedLeft, this), y());
}

bool BrowserPanel::isParked() const
{
    return x() == twipsToPixels(ParkedLeft, this);
}

bool BrowserPanel::acceptNavigation(const QUrl &url)
{
    const bool loaded = m_view && m_view->loaded();
    switch (navigationAction(url.toString(), m_lastSent, m_web.site, loaded)) {
    case NavigationAction::Proceed:
        return true;
    case NavigationAction::OpenOutside:
        openOutside(url);
        return false;
    case NavigationAction::Drop:
        return false;
    }
    // Reached only for a value outside the three named actions.
    return true;
}

void BrowserPanel::newWindowRequested(const QUrl &url)
{
    openOutside(url);
}

void BrowserPanel::documentComplete()
{
    emit documentCompleted();
}

} // namespace revo
