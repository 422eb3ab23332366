// SPDX-License-Identifier: GPL-3.0-or-later
#include "loopbackserver.h"
#include "platform/geometry.h"
#include "web/adpanels.h"
#include "web/browserengine.h"
#include "web/browserpanel.h"
#include "web/webpanels.h"
#include "webfixture.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

using namespace revo;

// Records what reaches the desktop's own opener for other schemes.
class SchemeRecorder : public QObject
{
    Q_OBJECT
public:
    SchemeRecorder()
    {
        for (const char *scheme : {"file", "ftp", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~SchemeRecorder()
    {
        for (const char *scheme : {"file", "ftp", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QStringList opened;
public slots:
    void open(const QUrl &url) { opened << url.toString(); }
};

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

    // A page and a frame from another site that try to reach the desktop's
    // opener with addresses that are not web addresses, and without a click.
    static QByteArray hostilePage(quint16 port)
    {
        return QStringLiteral(
                   "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>hostile</title>"
                   "<style>body { margin: 0 } iframe { width: 120px; height: 40px; border: 0 }</style></head><body>\n"
                   "<a id=\"file\" href=\"file:///etc/passwd\">file</a>\n"
                   "<a id=\"ftp\" href=\"ftp://other.invalid/file.txt\">ftp</a>\n"
                   "<a id=\"mail\" href=\"mailto:someone@other.invalid\">mail</a>\n"
                   "<a id=\"out\" href=\"http://other.invalid/page.html\">elsewhere</a>\n"
                   "<iframe id=\"frame\" src=\"http://localhost:%1/frame.html\"></iframe>\n"
                   "</body></html>")
            .arg(port)
            .toUtf8();
    }
    static constexpr auto HostileFrame =
        "<!DOCTYPE html><html><body style=\"margin: 0\">"
        "<a id=\"ftp\" style=\"display: block; height: 40px\" href=\"ftp://other.invalid/frame.txt\">ftp</a><script>\n"
        "window.onmessage = function (e) {\n"
        "  if (e.data === 'report') console.log('revo-script-link:http://other.invalid/from-frame');\n"
        "  if (e.data === 'web') location.href = 'http://other.invalid/frame.html';\n"
        "};\n"
        "</script></body></html>";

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
        // Lays the strip out and waits until its "New" page has come up.
        QWebEngineView *shownPage()
        {
            panels->layOut();
            if (!QTest::qWaitFor([this] { return panels->newPanel()->x() == 20; }, 20000))
                qWarning("the page never came up");
            return view(panels->newPanel());
        }
        QWidget widget;
        QLabel *label = nullptr;
        AdPanels *panels = nullptr;
    };

    static void click(QWebEngineView *view, const char *id)
    {
        view->page()->runJavaScript(QStringLiteral("document.getElementById('%1').click()").arg(QLatin1String(id)));
    }

    // A click of the mouse, as the user makes it, in the middle of an element.
    static void mouseClick(QWebEngineView *view, const QString &id)
    {
        QVariantList centre;
        view->page()->runJavaScript(
            QStringLiteral("(function () { var r = document.getElementById('%1').getBoundingClientRect();"
                           " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                .arg(id),
            [&centre](const QVariant &v) { centre = v.toList(); });
        QTRY_COMPARE(centre.size(), 2);
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(centre[0].toInt(), centre[1].toInt()));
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
        QTest::qWait(300); // no request can only be seen by watching for a while
        QVERIFY(server.requests.isEmpty());
    }

    void framesAppearWhenTheirPagesHaveLoaded()
    {
        LoopbackServer server;
        WebFixture f(QStringLiteral("\"%1\"").arg(server.address()));
        Strip strip(f, 8);
        strip.panels->layOut();
        BrowserPanel *newPanel = strip.panels->newPanel();
        BrowserPanel *defPanel = strip.panels->defaultPanel();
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
        QWebEngineView *view = strip.shownPage();
        const QUrl page = view->url();

        // Another site, clicked by the user: cancelled, opened in the user's browser, the frame left as it is.
        mouseClick(view, QStringLiteral("out"));
        QTRY_COMPARE(f.desktop.callsOf(QStringLiteral("url")).size(), 1);
        QCOMPARE(f.desktop.callsOf(QStringLiteral("url")).first().text,
                 QStringLiteral("http://other.invalid/page.html"));
        QTest::qWait(300); // the page must stay: watching for a while shows it
        QCOMPARE(view->url(), page);
        QVERIFY(!strip.widget.isMinimized());

        // A new window: its address opened outside.
        f.desktop.clear();
        mouseClick(view, QStringLiteral("blank"));
        QTRY_COMPARE(f.desktop.callsOf(QStringLiteral("url")).size(), 1);
        QCOMPARE(f.desktop.callsOf(QStringLiteral("url")).first().text,
                 QStringLiteral("http://other.invalid/new.html"));
        QVERIFY(!strip.widget.isMinimized());

        // The same links clicked by the page's script, with no click of the user, open nothing.
        f.desktop.clear();
        QTest::qWait(5100); // the user's last click has worn off
        click(view, "out");
        click(view, "blank");
        QTest::qWait(1000); // nothing may happen: watching for a while shows it
        QVERIFY(f.desktop.calls.isEmpty());
        QCOMPARE(view->url(), page);

        // A script link runs in the panel.
        click(view, "js");
        QTRY_COMPARE(view->title(), QStringLiteral("script ran"));
        QVERIFY(f.desktop.calls.isEmpty());
        QVERIFY(!strip.widget.isMinimized());

        // The maker's own page loads inside the panel.
        click(view, "in");
        QTRY_COMPARE_WITH_TIMEOUT(view->url().path(), QStringLiteral("/cn/cyclora/index.htm"), 20000);
        QVERIFY(f.desktop.calls.isEmpty());
        QVERIFY(!strip.widget.isMinimized());
    }

    void hostilePages_data()
    {
        // Runs every 200 ms once the page has loaded (while loading a page
        // may go where it likes); its title counts the runs.
        QTest::addColumn<QString>("script");
        QTest::newRow("open loop") << "window.open('http://other.invalid/pop.html');";
        QTest::newRow("click loop") << "document.getElementById('out').click();";
        QTest::newRow("alert loop") << "alert('trapped');";
        QTest::newRow("confirm loop") << "if (confirm('stay?')) return;";
        QTest::newRow("prompt loop") << "if (prompt('name?', 'x') !== null) return;";
    }

    // A page of a tampered site cannot open pages outside, keep the user in
    // boxes or move the frame; it runs on, unseen.
    void hostilePages()
    {
        QFETCH(QString, script);
        LoopbackServer server;
        server.setReply(
            QStringLiteral("/cn/Ads/Apps/CycApp/1New0.html"),
            QStringLiteral("<!DOCTYPE html><html><head><title>0</title></head><body>"
                           "<a id=\"out\" href=\"http://other.invalid/page.html\">out</a><script>"
                           "var n = 0; window.onload = function () { setTimeout(function () {"
                           " setInterval(function () { ++n; %1 document.title = 'n' + n; }, 200); }, 1000); };"
                           "</script></body></html>")
                .arg(script)
                .toUtf8());
        WebFixture f(QStringLiteral("\"%1\"").arg(server.address()));
        Strip strip(f, 7);
        QWebEngineView *view = strip.shownPage();
        const QUrl page = view->url();
        // The page goes on running: no box holds it.
        QTRY_VERIFY_WITH_TIMEOUT(view->title().mid(1).toInt() >= 5, 10000);
        QVERIFY(!QApplication::activeModalWidget());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY2(!w->isVisible() || w == &strip.widget, qPrintable(w->metaObject()->className()));
        QVERIFY(f.desktop.calls.isEmpty());
        QVERIFY(!strip.widget.isMinimized());
        QCOMPARE(view->url(), page);
    }

    // A page that asks before it may be left is left all the same when the panel rotates.
    void leavingIsNotHeldUp()
    {
        LoopbackServer server;
        server.setReply(QStringLiteral("/cn/Ads/Apps/CycApp/1New0.html"),
                        "<!DOCTYPE html><html><head><title>stay</title></head><body style=\"height: 200px\">"
                        "<script>window.onbeforeunload = function (e) { e.preventDefault(); e.returnValue = 'stay';"
                        " return 'stay'; };</script></body></html>");
        WebFixture f(QStringLiteral("\"%1\"").arg(server.address()));
        Strip strip(f, 7);
        QWebEngineView *view = strip.shownPage();
        // The engine asks only of a page the user has touched.
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(10, 10));
        QTest::qWait(200);
        strip.panels->newPanel()->navigate(server.address() + QStringLiteral("/cn/Ads/Apps/CycApp/1New1.html"));
        QTRY_COMPARE_WITH_TIMEOUT(view->url().path(), QStringLiteral("/cn/Ads/Apps/CycApp/1New1.html"), 20000);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(f.desktop.calls.isEmpty());
    }

    void onlyWebAddressesLeave_data()
    {
        QTest::addColumn<QString>("script"); // run in the page, or "click:" and the element clicked
        QTest::addColumn<QString>("opened"); // empty: nothing reaches the desktop
        const QString toFrame = QStringLiteral("document.getElementById('frame').contentWindow.postMessage('%1', '*')");
        QTest::newRow("file link") << "click:file"
                                   << "";
        QTest::newRow("ftp link") << "click:ftp"
                                  << "";
        QTest::newRow("mail link") << "click:mail"
                                   << "";
        QTest::newRow("ftp link in the frame") << "click:frame"
                                               << "";
        QTest::newRow("page reports a file address") << "console.log('revo-script-link:file:///etc/passwd')"
                                                     << "";
        QTest::newRow("page reports a script link") << "console.log('revo-script-link:javascript:void(0)')"
                                                    << "";
        QTest::newRow("frame reports a web address") << toFrame.arg(QLatin1String("report")) << "";
        // A frame's script sending the page elsewhere is no click of the user's.
        QTest::newRow("frame goes to another site") << toFrame.arg(QLatin1String("web")) << "";
        // The user's click on a web address does reach the desktop.
        QTest::newRow("web link") << "click:out"
                                  << "http://other.invalid/page.html";
    }
    void onlyWebAddressesLeave()
    {
        QFETCH(QString, script);
        QFETCH(QString, opened);
        LoopbackServer server;
        server.setReply(QStringLiteral("/cn/Ads/Apps/CycApp/1New0.html"), hostilePage(server.serverPort()));
        server.setReply(QStringLiteral("/frame.html"), HostileFrame);
        WebFixture f(QStringLiteral("\"%1\"").arg(server.address()));
        Strip strip(f, 7);
        QWebEngineView *view = strip.shownPage();
        QVERIFY(server.requests.contains(QStringLiteral("/frame.html")));
        const QUrl page = view->url();

        // The engine would hand schemes it does not know to the desktop itself.
        SchemeRecorder schemes;
        if (script.startsWith(u"click:"))
            mouseClick(view, script.mid(6));
        else
            view->page()->runJavaScript(script);
        if (opened.isEmpty()) {
            QTest::qWait(1000); // nothing may happen: watching for a while shows it
            QVERIFY(f.desktop.calls.isEmpty());
            QCOMPARE(schemes.opened, QStringList());
            QVERIFY(!strip.widget.isMinimized());
        } else {
            QTRY_COMPARE(f.desktop.callsOf(QStringLiteral("url")).size(), 1);
            QCOMPARE(f.desktop.callsOf(QStringLiteral("url")).first().text, opened);
            QVERIFY(!strip.widget.isMinimized());
        }
        QCOMPARE(view->url(), page);
    }
};

QTEST_MAIN(TestPanelBrowser)
#include "test_panelbrowser.moc"
