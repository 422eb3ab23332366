#include "web/engine/enginebrowser.h"

#include "web/browserpanel.h"
#include "web/webpanels.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace revo {

namespace {

const QString ScriptLinkTag = QStringLiteral("revo-script-link:");

// No scroll bars, no border around the body, and script links reported.
const QString PageSetup = QStringLiteral(
    "if (document.body) { document.body.scroll = 'no'; document.body.style.borderStyle = 'none';"
    " document.body.style.overflow = 'hidden'; }"
    "if (!window.revoScriptLinks) { window.revoScriptLinks = true;"
    " document.addEventListener('click', function (e) {"
    "  var a = e.target && e.target.closest ? e.target.closest('a[href]') : null;"
    "  if (a && /^\\s*(javascript|vbscript):/i.test(a.getAttribute('href')))"
    "   console.log('revo-script-link:' + a.getAttribute('href').trim());"
    " }, true); }");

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

    // Script links run inside the page and never reach the navigation
    // filter; the page reports them through the console instead.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int, const QString &) override
    {
        if (message.startsWith(ScriptLinkTag))
            m_panel.acceptNavigation(QUrl(message.mid(ScriptLinkTag.size())));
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
            m_view->page()->runJavaScript(PageSetup);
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
