#include "loopbackserver.h"
#include "platform/geometry.h"
#include "web/adpanels.h"
#include "web/browserpanel.h"
#include "web/engine/enginebrowser.h"
#include "web/webpanels.h"
#include "webfixture.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace revo;

// The panels on the real browser engine, served from loopback.
class TestPanelBrowser : public QObject
{
    Q_OBJECT

    static constexpr auto LinksPage =
        "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>links</title></head><body>\n"
        "<a id=\"out\" href=\"http://other.invalid/page.html\">elsewhere</a>\n"
        "<a id=\"in\" href=\"/cn/cyclora/index.htm\">help</a>\n"
        "<a id=\"js\" href=\"javascript:void(document.title='script ran')\">script</a>\n"
        "<a id=\"blank\" target=\"_blank\" href=\"http://other.invalid/new.html\">new window</a>\n"
        "</body></html>";

    struct Strip
    {
        Strip(WebFixture &f, int mode)
        {
            WebPanels &web = WebPanels::of(*f.context);
            installBrowserEngine(web);
            web.randomPage = [] { return 0; };
            web.row(1).mode = mode;
            web.row(1).frameNew = {300, 150, 6000, 2250};
            web.row(1).browserNew = {0, 0, 6000, 2250};
            web.row(1).frameDef = {6600, 150, 6000, 2250};
            web.row(1).browserDef = {0, 0, 6000, 2250};
            widget.resize(900, 200);
            label = new QLabel(QStringLiteral("Tamsoft"), &widget);
            panels = new AdPanels(*f.context, 1, &widget, {label});
            widget.show();
        }
        QWebEngineView *view(BrowserPanel *panel) const { return panel->findChild<QWebEngineView *>(); }
        QWidget widget;
        QLabel *label = nullptr;
        AdPanels *panels = nullptr;
    };

    static void click(QWebEngineView *view, const char *id)
    {
        view->page()->runJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(QLatin1String(id)));
    }

private slots:
    void noPanelNoEngine()
    {
        LoopbackServer server;
        WebFixture f(QStringLiteral("\"%1\"").arg(server.address()));
        Strip strip(f, 9);
        strip.panels->layOut();
        QVERIFY(strip.widget.findChildren<QWebEngineView *>().isEmpty());
        QVERIFY(strip.label->isVisible());
        QTest::qWait(300);
        QVERIFY(server.requests.isEmpty());
    }

    void framesAppearWhenTheirPagesHaveLoaded()
    {
        LoopbackServer server;
        WebFixture f(QStringLiteral("\"%1\"").arg(server.address()));
        Strip strip(f, 8);
        strip.panels->layOut();
        BrowserPanel *newPanel = strip.panels->FrameWebBrowserNew;
        BrowserPanel *defPanel = strip.panels->FrameWebBrowserDef;
        QCOMPARE(newPanel->x(), twipsToPixels(-90000));
        QVERIFY(newPanel->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(newPanel->x(), 20, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(defPanel->x(), 440, 20000);
        QCOMPARE(newPanel->geometry(), QRect(20, 10, 400, 150));
        QCOMPARE(strip.view(newPanel)->url().toString(), server.address() + "/cn/Ads/Apps/CycApp/1New0.html");
        QCOMPARE(strip.view(defPanel)->url().toString(), server.address() + "/cn/Ads/Apps/CycApp/1Def0.html");
        QTRY_VERIFY(strip.view(newPanel)->title().contains(QStringLiteral("1New0")));
        QVERIFY(server.requests.contains(QStringLiteral("/cn/Ads/Apps/CycApp/1Def0.html")));
        QVERIFY(!strip.label->isVisible());
    }

    void followedLinks()
    {
        LoopbackServer server;
        server.setReply(QStringLiteral("/cn/Ads/Apps/CycApp/1New0.html"), LinksPage);
        WebFixture f(QStringLiteral("\"%1\"").arg(server.address()));
        Strip strip(f, 7);
        strip.panels->layOut();
        BrowserPanel *panel = strip.panels->FrameWebBrowserNew;
        QTRY_COMPARE_WITH_TIMEOUT(panel->x(), 20, 20000);
        QWebEngineView *view = strip.view(panel);
        const QUrl page = view->url();

        // Another site: cancelled, frame minimised, opened in the user's browser.
        click(view, "out");
        QTRY_COMPARE(f.desktop.callsOf(QStringLiteral("url")).size(), 1);
        QCOMPARE(f.desktop.callsOf(QStringLiteral("url")).first().text, QStringLiteral("http://other.invalid/page.html"));
        QVERIFY(strip.widget.isMinimized());
        QTest::qWait(300);
        QCOMPARE(view->url(), page);

        // A new window: minimised, its address opened outside.
        strip.widget.showNormal();
        f.desktop.clear();
        click(view, "blank");
        QTRY_COMPARE(f.desktop.callsOf(QStringLiteral("url")).size(), 1);
        QCOMPARE(f.desktop.callsOf(QStringLiteral("url")).first().text, QStringLiteral("http://other.invalid/new.html"));
        QVERIFY(strip.widget.isMinimized());

        // A script link minimises the frame and runs in the panel.
        strip.widget.showNormal();
        f.desktop.clear();
        click(view, "js");
        QTRY_COMPARE(view->title(), QStringLiteral("script ran"));
        QTRY_VERIFY(strip.widget.isMinimized());
        QVERIFY(f.desktop.calls.isEmpty());
        strip.widget.showNormal();

        // The maker's own page loads inside the panel.
        click(view, "in");
        QTRY_COMPARE_WITH_TIMEOUT(view->url().path(), QStringLiteral("/cn/cyclora/index.htm"), 20000);
        QVERIFY(f.desktop.calls.isEmpty());
        QVERIFY(!strip.widget.isMinimized());
    }
};

QTEST_MAIN(TestPanelBrowser)
#include "test_panelbrowser.moc"
