// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/geometry.h"
#include "search/couplesearchwindow.h"
#include "search/daysearchwindow.h"
#include "search/partnersearchwindow.h"
#include "web/adpanels.h"
#include "web/browserpanel.h"
#include "web/webpanels.h"
#include "webfixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

using namespace revo;

// The search windows carry one pair of panels each, laid out from their row.
class TestSearchPanels : public QObject
{
    Q_OBJECT

private slots:
    // Each of the first two windows searches twice, yet every window must still hold exactly two
    // browser panels, so a repeated search reuses the pair instead of adding panels; the third
    // window is only constructed and never searched.
    void onePairPerWindowAcrossSearches()
    {
        WebFixture f(QStringLiteral("\"http://maker.test\""));
        f.context->men.setPeople(
            {{QStringLiteral("张三"), QStringLiteral("1979"), QStringLiteral("04"), QStringLiteral("26")}});
        f.context->women.setPeople(
            {{QStringLiteral("李四"), QStringLiteral("1981"), QStringLiteral("02"), QStringLiteral("14")}});
        f.context->currentManIndex = 1;
        f.context->currentWomanIndex = 1;
        WebPanels &web = WebPanels::of(*f.context);
        // Every row from DayWindow to PartnerWindow gets the same mode, a 20000 ms interval and a
        // 4245 by 6000 twip New frame, so the size check below holds for all three windows alike.
        for (int t = DayWindow; t <= PartnerWindow; ++t) {
            web.row(t).mode = 6;
            web.row(t).interval = 20000;
            web.row(t).frameNew = {5000, 100, 4245, 6000};
        }
        DaySearchWindow one(*f.context);
        CoupleSearchWindow two(*f.context);
        PartnerSearchWindow three(*f.context);
        one.search();
        one.search();
        two.search();
        two.search();
        // No search may reach the desktop; if one does, the failure message shows the text of its
        // first call.
        QVERIFY2(f.desktop.calls.isEmpty(), qPrintable(f.desktop.calls.value(0).text));
        for (QWidget *w : std::initializer_list<QWidget *>{&one, &two, &three}) {
            const auto panels = w->findChildren<BrowserPanel *>();
            QCOMPARE(panels.size(), 2);
            const auto *ads = w->findChild<AdPanels *>();
            QVERIFY(ads);
            // The panels are registered under their own window number, so looking that number up
            // must return this very object.
            QCOMPARE(web.window(ads->windowNumber()), ads);
            // Only the size is compared: the frame's 4245 by 6000 twips converted by twipsRect,
            // whatever position the panel was given.
            QCOMPARE(ads->newPanel()->size(), twipsRect(0, 0, 4245, 6000).size());
            // lastSent is the address the panel was last told to load, so this shows a New page
            // was requested.
            QVERIFY(ads->newPanel()->lastSent().contains(QStringLiteral("New")));
            QVERIFY(ads->rotationTimer()->isActive());
        }
    }
};

QTEST_MAIN(TestSearchPanels)
#include "test_searchpanels.moc"
