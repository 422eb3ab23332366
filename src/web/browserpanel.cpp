#include "web/browserpanel.h"

#include "app/context.h"
#include "platform/geometry.h"
#include "web/navigationfilter.h"
#include "web/webpanels.h"

#include <QVBoxLayout>

namespace revo {

// Off screen, in twips.
static constexpr int ParkedLeft = -90000;

BrowserPanel::BrowserPanel(WebPanels &web, const QString &frameName, const QString &browserName, QWidget *parent)
    : QFrame(parent), m_web(web)
{
    setObjectName(frameName);
    setFrameShape(QFrame::NoFrame);
    m_browser = new QWidget(this);
    m_browser->setObjectName(browserName);
    auto *layout = new QVBoxLayout(m_browser);
    layout->setContentsMargins(0, 0, 0, 0);
    hide();
}

void BrowserPanel::navigate(const QString &address)
{
    m_lastSent = address;
    if (!m_view) {
        if (address == u"about:blank" || !m_web.viewFactory)
            return;
        m_view = m_web.viewFactory(*this);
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

bool BrowserPanel::acceptNavigation(const QUrl &url)
{
    const bool loaded = m_view && m_view->loaded();
    switch (navigationAction(url.toString(), m_lastSent, m_web.site, loaded)) {
    case NavigationAction::Proceed:
        return true;
    case NavigationAction::MinimiseAndProceed:
        minimiseFrame();
        return true;
    case NavigationAction::OpenOutside:
        minimiseFrame();
        m_web.context.desktop.openUrl(url);
        return false;
    case NavigationAction::Drop:
        return false;
    }
    return true;
}

void BrowserPanel::newWindowRequested(const QUrl &url)
{
    minimiseFrame();
    const QString scheme = url.scheme().toLower();
    if (scheme == u"http" || scheme == u"https")
        m_web.context.desktop.openUrl(url);
}

void BrowserPanel::documentComplete()
{
    emit documentCompleted();
}

void BrowserPanel::minimiseFrame()
{
    m_web.mainFrame(this)->showMinimized();
}

} // namespace revo
