// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/geometry.h"
#include "support/testfiles.h"
#include "web/adpanels.h"
#include "web/browserengine.h"
#include "web/browserpanel.h"
#include "web/webpanels.h"
#include "webfixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace revo;

// The panels' rotation and placement without a browser engine: the panels
// only remember what they were sent.
class TestAdPanels : public QObject
{
    Q_OBJECT

    static constexpr auto Site = "\"http://maker.test\"";

    static QString page(int window, const char *kind, int number)
    {
        // Builds the address a panel is sent for a window, a kind and a page number. For example,
        // page(1, "Def", 0) ends in "/CycApp/1Def0.html".
        return QStringLiteral("http://maker.test/cn/Ads/Apps/CycApp/%1%2%3.html")
            .arg(window)
            .arg(QLatin1String(kind))
            .arg(number);
    }

    struct Host
    {
        explicit Host(WebFixture &f, int window, int mode, int pageNumber = 2)
        {
            // The row is filled before AdPanels is constructed, so the panels start from this
            // configuration. Frames are given in twips.
            WebPanels &web = WebPanels::of(*f.context);
            // Pinning the random page means every rotation picks pageNumber, so the expected
            // addresses are known in advance.
            web.randomPage = [pageNumber] { return pageNumber; };
            web.row(window).mode = mode;
            web.row(window).interval = 5000;
            web.row(window).frameNew = {1500, 150, 3000, 1500};
            web.row(window).frameDef = {6000, 300, 3000, 1500};
            widget.resize(900, 400);
            label = new QLabel(QStringLiteral("Tamsoft"), &widget);
            // The label is handed over as one the panels may hide. AdPanels is parented to widget,
            // so Host's widget owns it.
            panels = new AdPanels(*f.context, window, &widget, {label});
            widget.show();
        }
        QWidget widget;
        QLabel *label = nullptr;
        AdPanels *panels = nullptr;
    };

private slots:
    void rotationShowsTheModesPanels_data()
    {
        // Each row pairs a window, a mode and a pinned page with the address each panel should
        // last be sent. As listed, mode 9 shows neither panel, mode 0 only the default, modes 6
        // and 7 only the new, and mode 8 both while hiding the labels. Mode 2 shows the new panel
        // for page 1 and the default for page 2.
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("newPage"); // empty: hidden
        QTest::addColumn<QString>("defPage");
        QTest::addColumn<bool>("labels");
        QTest::newRow("mode 9") << 1 << 9 << 2 << QString() << QString() << true;
        QTest::newRow("mode 0") << 1 << 0 << 0 << QString() << page(1, "Def", 0) << true;
        QTest::newRow("mode 6") << 2 << 6 << 5 << page(2, "New", 5) << QString() << true;
        QTest::newRow("mode 7") << 4 << 7 << 5 << page(4, "New", 5) << QString() << true;
        QTest::newRow("mode 8") << 1 << 8 << 4 << page(1, "New", 4) << page(1, "Def", 4) << false;
        QTest::newRow("mode 2 below") << 5 << 2 << 1 << page(5, "New", 1) << QString() << true;
        QTest::newRow("mode 2 at") << 3 << 2 << 2 << QString() << page(3, "Def", 2) << true;
    }
    void rotationShowsTheModesPanels()
    {
        QFETCH(int, window);
        QFETCH(int, mode);
        QFETCH(int, page);
        QFETCH(QString, newPage);
        QFETCH(QString, defPage);
        WebFixture f(QString::fromLatin1(Site));
        Host host(f, window, mode, page);
        host.panels->layOut();
        // A shown panel waits parked at -90000 twips, off the widget, until its page completes.
        const int parked = twipsToPixels(-90000);
        for (auto [panel, expected] :
             {std::pair{host.panels->newPanel(), newPage}, std::pair{host.panels->defaultPanel(), defPage}}) {
            QCOMPARE(panel->isVisible(), !expected.isEmpty());
            if (!expected.isEmpty()) {
                QCOMPARE(panel->lastSent(), expected);
                QCOMPARE(panel->x(), parked);
            }
        }
        // QTEST compares against the "labels" column of the current row.
        QTEST(host.label->isVisible(), "labels");
        // The rotation interval comes straight from the row's 5000 ms.
        QCOMPARE(host.panels->rotationTimer()->interval(), 5000);
        QVERIFY(host.panels->rotationTimer()->isActive());
    }

    void pageCompletePlacesItsFrame()
    {
        WebFixture f(QString::fromLatin1(Site));
        Host strip(f, 1, 8);
        strip.panels->layOut();
        // documentComplete stands in for a finished load: the default panel moves to its row's
        // frameDef. The new panel's page never reported completion, so it stays parked.
        strip.panels->defaultPanel()->documentComplete();
        QCOMPARE(strip.panels->defaultPanel()->geometry(), twipsRect(6000, 300, 3000, 1500));
        QCOMPARE(strip.panels->newPanel()->x(), twipsToPixels(-90000));

        // The chart window's name labels go when a page is up.
        Host chart(f, 2, 3, 1);
        // Window 2 in mode 3 on page 1 shows the new panel. Its labels stay visible until that
        // page completes.
        chart.panels->layOut();
        QVERIFY(chart.label->isVisible());
        chart.panels->newPanel()->documentComplete();
        // Once its page completes, the panel moves to frameNew's left edge of 1500 twips and the
        // label is hidden.
        QCOMPARE(chart.panels->newPanel()->x(), twipsToPixels(1500));
        QVERIFY(!chart.label->isVisible());
    }

    void toolWindowPausesStripAndChartOnly()
    {
        WebFixture f(QString::fromLatin1(Site));
        // next is captured by reference so the test can change the page that the next rotation
        // picks.
        int next = 1;
        Host strip(f, 1, 7), search(f, 3, 7);
        WebPanels::of(*f.context).randomPage = [&next] { return next; };
        strip.panels->layOut();
        search.panels->layOut();
        // While a tool window is open, the strip's rotation keeps page 1 but the search window (3)
        // moves on to page 4.
        f.context->toolWindowOpened(ToolWindow::about);
        next = 4;
        strip.panels->rotate();
        search.panels->rotate();
        QCOMPARE(strip.panels->newPanel()->lastSent(), page(1, "New", 1));
        QCOMPARE(search.panels->newPanel()->lastSent(), page(3, "New", 4));
        f.context->toolWindowLeft(ToolWindow::about);
        // After the tool window is left, the strip's next rotation takes page 4.
        strip.panels->rotate();
        QCOMPARE(strip.panels->newPanel()->lastSent(), page(1, "New", 4));
    }

    void minimisedFramePausesEveryWindow()
    {
        WebFixture f(QString::fromLatin1(Site));
        QWidget frame;
        frame.resize(900, 700);
        auto *search = new QWidget(&frame);
        search->resize(600, 600);
        WebPanels::of(*f.context).row(5).mode = 6;
        WebPanels::of(*f.context).row(5).interval = 1000;
        // The frame is minimised before AdPanels is created, so the panel stays at about:blank
        // instead of being sent a page.
        frame.showMinimized();
        auto *panels = new AdPanels(*f.context, 5, search);
        QCOMPARE(panels->newPanel()->lastSent(), QStringLiteral("about:blank"));
        frame.showNormal();
        // After restoring, a rotation sends a page. The number is read back from page() because
        // randomPage is not pinned here.
        panels->rotate();
        QVERIFY(panels->newPanel()->lastSent().endsWith(QStringLiteral("/5New") + QString::number(panels->page()) +
                                                        ".html"));
    }

    void searchWindowWaitsForTheConfiguration()
    {
        WebFixture f(QString::fromLatin1(Site));
        QWidget search;
        // Window 4 has no row yet when its panels are made.
        auto *panels = new AdPanels(*f.context, 4, &search);
        // Opened before the version file: nothing shown, the wait timer runs.
        QVERIFY(panels->configurationWait()->isActive());
        QVERIFY(!panels->rotationTimer()->isActive());
        QVERIFY(panels->newPanel()->isHidden());
        QTest::qWait(250); // still waiting a while later: no event marks that
        QVERIFY(panels->configurationWait()->isActive());

        WebPanels &web = WebPanels::of(*f.context);
        web.row(4).mode = 8;
        web.row(4).interval = 7000;
        web.row(4).frameNew = {4000, 0, 4245, 8175};
        // Filling the row is all the test does. QTRY_VERIFY waits until the panels notice it and
        // stop the wait timer on their own.
        QTRY_VERIFY(!panels->configurationWait()->isActive());
        QCOMPARE(panels->rotationTimer()->interval(), 7000);
        QVERIFY(panels->newPanel()->lastSent().contains(QStringLiteral("/4New")));
        // The new panel takes frameNew's size of 4245 by 8175 twips.
        QCOMPARE(panels->newPanel()->size(), twipsRect(0, 0, 4245, 8175).size());
    }

    void configuredSearchWindowStartsAtOnce()
    {
        WebFixture f(QString::fromLatin1(Site));
        WebPanels &web = WebPanels::of(*f.context);
        web.row(3).mode = 0;
        web.row(3).interval = 3000;
        QWidget search;
        // Configured before construction, so nothing waits: rotation starts at once, and mode 0
        // sends only the default panel.
        auto *panels = new AdPanels(*f.context, 3, &search);
        QVERIFY(!panels->configurationWait()->isActive());
        QVERIFY(panels->rotationTimer()->isActive());
        QVERIFY(panels->defaultPanel()->lastSent().contains(QStringLiteral("/3Def")));
    }

    void withoutSiteNothingIsShown()
    {
        // A fixture with no site line.
        WebFixture f;
        Host strip(f, 1, 8);
        strip.panels->layOut();
        QVERIFY(strip.panels->newPanel()->isHidden());
        QVERIFY(strip.panels->defaultPanel()->isHidden());
        // Without a site, the new panel is never sent past about:blank and the strip's labels stay
        // shown.
        QCOMPARE(strip.panels->newPanel()->lastSent(), QStringLiteral("about:blank"));
        QVERIFY(strip.label->isVisible());
    }

    void withoutTheEngineThePanelsStayEmpty_data()
    {
        // A null array means no file is written, which is different from an empty file.
        QTest::addColumn<QByteArray>("plugin"); // the file's bytes; null: no file
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a plugin") << QByteArray("\x7f\x45LF broken");
    }

    // A broken installation: the program goes on with empty panels and says why once.
    void withoutTheEngineThePanelsStayEmpty()
    {
        QFETCH(QByteArray, plugin);
        WebFixture f(QString::fromLatin1(Site));
        const QString file = f.dir.filePath(QStringLiteral("revo-webengine.so"));
        if (!plugin.isNull())
            putBytes(file, plugin);
        // WebPanels is pointed at that file, so the engine cannot be loaded in either row.
        installBrowserEngine(WebPanels::of(*f.context), file);
        Host strip(f, 1, 8);
        // The reason is expected exactly once, at layOut. After that, failOnWarning turns any
        // further "browser engine" warning into a failure.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^no browser engine, the web panels stay empty: ")));
        strip.panels->layOut();
        QTest::failOnWarning(QRegularExpression(QStringLiteral("browser engine")));
        // navigate still records the address even though no view exists to load it.
        strip.panels->newPanel()->navigate(page(1, "New", 3));
        for (BrowserPanel *panel : {strip.panels->newPanel(), strip.panels->defaultPanel()}) {
            // Without an engine, neither panel gets a view and both stay parked.
            QVERIFY(!panel->view());
            QVERIFY(panel->isParked());
        }
        QCOMPARE(strip.panels->newPanel()->lastSent(), page(1, "New", 3));
        // The user sees no box; the reason goes only to the log.
        QVERIFY(f.desktop.calls.isEmpty());
    }

    void configureLaysOutStripAndChart_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1280x1024") << QSize(1280, 1024);
        QTest::newRow("800x600") << QSize(800, 600);
    }
    void configureLaysOutStripAndChart()
    {
        QFETCH(QSize, screen);
        WebFixture f(QString::fromLatin1(Site));
        f.desktop.screen = screen;
        WebPanels &web = WebPanels::of(*f.context);
        QWidget strip, chart;
        strip.resize(800, 150);
        chart.resize(180, 500);
        auto *frame1 = new QWidget(&chart);
        frame1->setGeometry(0, 20, 175, 450);
        auto *quit = new QPushButton(frame1);
        quit->setGeometry(10, 290, 80, 20);
        auto *stripPanels = new AdPanels(*f.context, 1, &strip);
        auto *chartPanels = new AdPanels(*f.context, 2, &chart);
        // On a small screen, the chart's default panel is placed just below this quit button.
        chartPanels->setSmallScreenTop(quit);

        VersionFile file;
        file.status = VersionFile::Panels;
        file.rows = sampleRows();
        // With status Panels and a full set of rows, configure stores every row and lays out the
        // panels already made.
        web.configure(file);

        const QList<PanelRow> rows = sampleRows();
        // Rows 3 to 5 must be stored exactly as given. Rows 1 and 2 are checked below because a
        // small screen moves their frames.
        for (int t = 3; t <= 5; ++t)
            QCOMPARE(web.row(t), rows[t - 1]);
        QCOMPARE(stripPanels->rotationTimer()->interval(), rows[0].interval);
        QCOMPARE(chartPanels->rotationTimer()->interval(), rows[1].interval);
        QCOMPARE(stripPanels->newPanel()->browser()->geometry(),
                 twipsRect(rows[0].browserNew.left, rows[0].browserNew.top, rows[0].browserNew.width,
                           rows[0].browserNew.height));
        // A screen narrower than 1024 pixels counts as small.
        const bool small = screen.width() < 1024;
        const int stripWidth = qRound(pixelsToTwips(800));
        // On a small screen, the strip's new frame keeps its size but is centred across the
        // strip's 800-pixel width in twips, 10 twips from the top. On a large screen, the row's
        // frame stands as given.
        const TwipsRect expectedStrip = small ? TwipsRect{qRound((stripWidth - rows[0].frameNew.width) / 2.0), 10,
                                                          rows[0].frameNew.width, rows[0].frameNew.height}
                                              : rows[0].frameNew;
        QCOMPARE(web.row(1).frameNew, expectedStrip);
        QCOMPARE(stripPanels->newPanel()->size(), twipsRect(0, 0, expectedStrip.width, expectedStrip.height).size());
        // On a small screen, the chart frame sits just under the quit button at left 0: frame1's
        // top of 20, plus the button's 290, plus its height of 20, gives 330 pixels, expressed in
        // twips.
        const TwipsRect expectedChart = small
            ? TwipsRect{0, qRound(pixelsToTwips(20 + 290 + 20)), rows[1].frameDef.width, rows[1].frameDef.height}
            : rows[1].frameDef;
        QCOMPARE(web.row(2).frameDef, expectedChart);
        QCOMPARE(chartPanels->defaultPanel()->y(), twipsToPixels(expectedChart.top));
    }

    void partialFileStoresRowsButLaysOutNothing()
    {
        WebFixture f(QString::fromLatin1(Site));
        WebPanels &web = WebPanels::of(*f.context);
        QWidget strip;
        auto *panels = new AdPanels(*f.context, 1, &strip);
        VersionFile file;
        file.status = VersionFile::Panels;
        // A file with only two rows stores them but lays out nothing. Row 3 keeps mode 9, and the
        // strip's rotation interval stays 0.
        file.rows = sampleRows().mid(0, 2);
        web.configure(file);
        QCOMPARE(web.row(2), sampleRows()[1]);
        QCOMPARE(web.row(3).mode, 9);
        QCOMPARE(panels->rotationTimer()->interval(), 0);
    }
};

QTEST_MAIN(TestAdPanels)
#include "test_adpanels.moc"
