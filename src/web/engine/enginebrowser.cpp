#include "web/engine/enginebrowser.h"

#include "web/browserpanel.h"
#include "web/webpanels.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace revo {

namespace {

// Holds a new window's first navigation only to learn where it leads.
class NewWindowCatcher : public QWebEnginePage
{
public:
    NewWindowCatcher(BrowserPanel &panel, QObject *parent) : QWebEnginePage(parent), m_panel(panel) {}

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        if (!m_done) {
            m_done = true;
            m_panel.newWindowRequested(url);
            deleteLater();
        }
        return false;
    }

private:
    BrowserPanel &m_panel;
    bool m_done = false;
};

class PanelPage : public QWebEnginePage
{
public:
    PanelPage(BrowserPanel &panel, QObject *parent) : QWebEnginePage(parent), m_panel(panel)
    {
        settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        return m_panel.acceptNavigation(url);
    }

    QWebEnginePage *createWindow(WebWindowType) override
    {
        m_panel.newWindowRequested(QUrl());
        return new NewWindowCatcher(m_panel, this);
    }

private:
    BrowserPanel &m_panel;
};

class EngineView : public BrowserView
{
public:
    explicit EngineView(BrowserPanel &panel) : BrowserView(panel.browser())
    {
        m_view = new QWebEngineView(this);
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        m_view->setPage(new PanelPage(panel, m_view));
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);
        connect(m_view, &QWebEngineView::loadStarted, this, [this] { m_loaded = false; });
        connect(m_view, &QWebEngineView::loadFinished, this, [this, &panel](bool) {
            m_loaded = true;
            // No scroll bars and no border around the page's body.
            m_view->page()->runJavaScript(QStringLiteral(
                "if (document.body) { document.body.scroll = 'no'; document.body.style.borderStyle = 'none';"
                " document.body.style.overflow = 'hidden'; }"));
            panel.documentComplete();
        });
    }

    void load(const QUrl &url) override
    {
        m_loaded = false;
        m_view->load(url);
    }
    bool loaded() const override { return m_loaded; }

private:
    QWebEngineView *m_view = nullptr;
    bool m_loaded = false;
};

} // namespace

void installBrowserEngine(WebPanels &web)
{
    web.viewFactory = [](BrowserPanel &panel) -> BrowserView * { return new EngineView(panel); };
}

} // namespace revo
