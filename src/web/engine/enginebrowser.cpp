// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/browserengine.h"
#include "web/browserpanel.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace revo {

namespace {

// No scroll bars and no border around the body.
const QString PageSetup = QStringLiteral("if (document.body) { document.body.scroll = 'no';"
                                         " document.body.style.borderStyle = 'none';"
                                         " document.body.style.overflow = 'hidden'; }");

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
        // The engine would hand other schemes to the desktop behind the filter's back.
        settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    }

    void setUp() { runJavaScript(PageSetup, QWebEngineScript::ApplicationWorld); }

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool) override
    {
        return m_panel.acceptNavigation(url);
    }

    // Without the user's click there is no new window at all.
    QWebEnginePage *createWindow(WebWindowType) override
    {
        return m_panel.userJustActed() ? new NewWindowCatcher(m_panel, this) : nullptr;
    }

    // A page cannot hold the user with boxes: alerts, questions and prompts
    // are not shown, and leaving a page is never held up.
    void javaScriptAlert(const QUrl &, const QString &) override {}
    bool javaScriptConfirm(const QUrl &, const QString &message) override
    {
        // The engine asks "leave this page?" through here too, in these words.
        return message ==
            QCoreApplication::translate(
                   "QWebEnginePage",
                   "Are you sure you want to leave this page? Changes that you made may not be saved.");
    }
    bool javaScriptPrompt(const QUrl &, const QString &, const QString &, QString *) override { return false; }
    QStringList chooseFiles(FileSelectionMode, const QStringList &, const QStringList &) override { return {}; }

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

class EngineBrowser : public QObject, public BrowserEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RevoBrowserEngine_iid)
    Q_INTERFACES(revo::BrowserEngine)

public:
    BrowserView *createView(BrowserPanel &panel) override { return new EngineView(panel); }
};

} // namespace revo

#include "enginebrowser.moc"
