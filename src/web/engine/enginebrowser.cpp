#include "web/engine/enginebrowser.h"

#include "web/browserpanel.h"
#include "web/webpanels.h"

#include <QRandomGenerator>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace revo {

namespace {

const QString ScriptLinkTag = QStringLiteral("revo-script-link:");

// No scroll bars, no border around the body, and script links reported.
// It runs in a world of its own, so neither the page's scripts nor a frame
// inside it can see the key that marks its reports.
QString pageSetup(const QString &key)
{
    return QStringLiteral("if (document.body) { document.body.scroll = 'no'; document.body.style.borderStyle = 'none';"
                          " document.body.style.overflow = 'hidden'; }"
                          "if (!window.revoScriptLinks) { window.revoScriptLinks = true;"
                          " document.addEventListener('click', function (e) {"
                          "  var a = e.target && e.target.closest ? e.target.closest('a[href]') : null;"
                          "  if (a && /^\\s*(javascript|vbscript):/i.test(a.getAttribute('href')))"
                          "   console.log('%1' + a.getAttribute('href').trim());"
                          " }, true); }")
        .arg(ScriptLinkTag + key + u':');
}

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
    PanelPage(BrowserPanel &panel, QObject *parent)
        : QWebEnginePage(parent), m_panel(panel), m_key(QString::number(QRandomGenerator::system()->generate64(), 36))
    {
        settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        settings()->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        // The engine would hand other schemes to the desktop behind the filter's back.
        settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    }

    void setUp() { runJavaScript(pageSetup(m_key), QWebEngineScript::ApplicationWorld); }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        return m_panel.acceptNavigation(url);
    }

    // Script links run inside the page and never reach the navigation
    // filter; the set-up script reports them through the console instead.
    // Only its reports count, and only script links: any other message, from
    // the page or a frame in it, is ignored.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &message, int, const QString &) override
    {
        const QString tag = ScriptLinkTag + m_key + u':';
        if (!message.startsWith(tag))
            return;
        const QString link = message.mid(tag.size());
        const QString lower = link.toLower();
        if (lower.startsWith(u"javascript:") || lower.startsWith(u"vbscript:"))
            m_panel.acceptNavigation(QUrl(link));
    }

    QWebEnginePage *createWindow(WebWindowType) override
    {
        m_panel.newWindowRequested(QUrl());
        return new NewWindowCatcher(m_panel, this);
    }

private:
    BrowserPanel &m_panel;
    const QString m_key;
};

class EngineView : public BrowserView
{
public:
    explicit EngineView(BrowserPanel &panel) : BrowserView(panel.browser())
    {
        m_view = new QWebEngineView(this);
        m_view->setContextMenuPolicy(Qt::NoContextMenu);
        auto *page = new PanelPage(panel, m_view);
        m_view->setPage(page);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_view);
        connect(m_view, &QWebEngineView::loadStarted, this, [this] { m_loaded = false; });
        connect(m_view, &QWebEngineView::loadFinished, this, [this, page, &panel](bool) {
            m_loaded = true;
            page->setUp();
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
