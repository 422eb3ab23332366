// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartpanel.h"
#include "loopbackserver.h"
#include "platform/geometry.h"
#include "shell/toolwindows.h"
#include "support/named.h"
#include "support/runningprogram.h"
#include "web/adpanels.h"
#include "web/browserpanel.h"
#include "web/versionnotice.h"
#include "web/webpanels.h"
#include "webfixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace revo;

// The panels, the version check and the about window in the running frame.
class TestWebFrame : public QObject
{
    Q_OBJECT

    // The program with the given record in site.txt (none when null), on the day the panels were published.
    static RunningProgram::Setup site(const QString &siteRecord)
    {
        // Fixes the date and a 1280 by 1000 frame; the before hook runs on the program's folder
        // before start and writes site.txt only when the record is not null, so an empty but
        // non-null string still writes a one-line file.
        return {.today = QDate(2026, 12, 12), .frame = QSize(1280, 1000), .before = [siteRecord](const QDir &folder) {
                    if (!siteRecord.isNull())
                        writeTextLines(folder.filePath(QStringLiteral("site.txt")), {siteRecord});
                }};
    }

private slots:
    // A newer published version makes the notice appear within 10 seconds, hides and disables the
    // search controls, leaves the two buttons checked below usable, and its click ends the
    // program.
    void newerVersionLocksThePanelAndLeadsToTheUpdate()
    {
        LoopbackServer server;
        server.setReply(QStringLiteral("/cn/cyclora/version/version220.txt"),
                        versionFileText(QStringLiteral(" 222"), sampleRows()).toLatin1());
        RunningProgram p(site(QStringLiteral("\"%1\"").arg(server.address())));
        auto *notice = p.panel().findChild<VersionNotice *>();
        QVERIFY(notice);
        QTRY_VERIFY_WITH_TIMEOUT(notice->noticeLabel()->isVisible(), 10000);
        ChartPanel &f = p.panel();
        // Command12 and Command10 are hidden here and also appear in the disabled list below, so
        // they are both hidden and disabled.
        QVERIFY(named<QPushButton>(&f, "Command12")->isHidden() && named<QPushButton>(&f, "Command10")->isHidden());
        for (QWidget *locked :
             std::initializer_list<QWidget *>{named<QPushButton>(&f, "Command7"),  named<QPushButton>(&f, "Command10"),
                                              named<QPushButton>(&f, "Command6"),  named<QPushButton>(&f, "Command8"),
                                              named<QPushButton>(&f, "Command12"), named<QPushButton>(&f, "Command9"),
                                              named<QPushButton>(&f, "Command11"), named<QPushButton>(&f, "Command5"),
                                              named<QPushButton>(&f, "Command1"),  named<QPushButton>(&f, "Command4"),
                                              named<QLineEdit>(&f, "Text8"),       named<QLineEdit>(&f, "Text9"),
                                              named<QLineEdit>(&f, "Text10"),      named<QLineEdit>(&f, "Text1"),
                                              named<QLineEdit>(&f, "Text2"),       named<QLineEdit>(&f, "Text3"),
                                              named<QLineEdit>(&f, "Text5"),       named<QLineEdit>(&f, "Text6"),
                                              named<QLineEdit>(&f, "Text7"),       named<Spinner>(&f, "VScroll1"),
                                              named<Spinner>(&f, "VScroll2"),      named<Spinner>(&f, "VScroll3"),
                                              named<Spinner>(&f, "VScroll4"),      named<Spinner>(&f, "VScroll5"),
                                              named<Spinner>(&f, "VScroll6"),      named<Spinner>(&f, "VScroll9"),
                                              named<Spinner>(&f, "VScroll10"),     named<Spinner>(&f, "VScroll11"),
                                              named<QLabel>(&f, "Label6"),         named<QLabel>(&f, "Label7"),
                                              named<QLabel>(&f, "Label8"),         named<QComboBox>(&f, "Combo1"),
                                              named<QComboBox>(&f, "Combo2"),      named<QCheckBox>(&f, "Check1"),
                                              named<QCheckBox>(&f, "Check2")})
            QVERIFY2(!locked->isEnabled(), qPrintable(locked->objectName()));
        // Of the buttons checked, only these two stay enabled; Command3 is the one that opens the
        // about window below.
        QVERIFY(named<QPushButton>(&f, "Command2")->isEnabled() && named<QPushButton>(&f, "Command3")->isEnabled());
        // Over the hidden search button.
        QCOMPARE(notice->noticeLabel()->parentWidget(), named<QFrame>(&f, "Frame1"));
        // The notice lies 10 twips, converted for Frame1, below the top of the hidden Command12.
        QCOMPARE(notice->noticeLabel()->y(),
                 named<QPushButton>(&f, "Command12")->y() + twipsToPixels(10, named<QFrame>(&f, "Frame1")));

        // About still opens, counts itself and shows the site.
        named<QPushButton>(&p.panel(), "Command3")->click();
        QWidget *about = p.frame->toolWindows().window(ToolWindow::about);
        QVERIFY(about && about->isVisible());
        // Opening about raises the count of open tool windows to one; its Command2 closes it and
        // brings the count back to zero.
        QCOMPARE(p.context.openToolWindowCount(), 1);
        QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Label4"))->text(), server.address() + "/cn");
        about->findChild<QPushButton *>(QStringLiteral("Command2"))->click();
        QCOMPARE(p.context.openToolWindowCount(), 0);

        // The click opens the update page, but the program is not ended at once; it ends within 3
        // seconds.
        QTest::mouseClick(notice->noticeLabel(), Qt::LeftButton);
        QCOMPARE(p.desktop.callsOf(QStringLiteral("url")).value(0).text, server.address() + "/cn/cyclora/update.html");
        QCOMPARE(p.ended, 0);
        QTRY_COMPARE_WITH_TIMEOUT(p.ended, 1, 3000);
    }

    // With no reply set, the server's default file is applied: strip, chart and a search window
    // each show their pages once loaded, and the help button opens the help page outside.
    void publishedPanelsShowInStripAndPanel()
    {
        LoopbackServer server;
        RunningProgram p(site(QStringLiteral("\"%1\"").arg(server.address())));
        WebPanels &web = WebPanels::of(p.context);
        AdPanels *strip = web.window(StripWindow);
        AdPanels *chart = web.window(ChartWindow);
        QVERIFY(strip && chart);
        QTRY_COMPARE_WITH_TIMEOUT(chart->rotationTimer()->interval(), 30000, 10000);
        // Both strip pages come up at their places once loaded.
        QTRY_COMPARE_WITH_TIMEOUT(strip->newPanel()->x(), twipsToPixels(240), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(strip->defaultPanel()->x(), twipsToPixels(7680), 20000);
        QVERIFY(!p.frame->strip()->findChild<QLabel *>(QStringLiteral("LabelSiteName"))->isVisible());
        // Which chart panel comes up depends on the rotation: on pages below 3 it is the New
        // panel, otherwise the Default one, and either ends at 120 twips.
        QTRY_COMPARE_WITH_TIMEOUT((chart->page() < 3 ? chart->newPanel() : chart->defaultPanel())->x(),
                                  twipsToPixels(120), 20000);
        QVERIFY(!named<QLabel>(&p.panel(), "LabelSiteName")->isVisible());

        // A search window inside the frame shows its pages once they have loaded.
        named<QPushButton>(&p.panel(), "Command5")->click();
        auto *search = p.frame->toolWindows().window(ToolWindow::partnerSearch)->findChild<AdPanels *>();
        QVERIFY(search);
        // True once either panel is visible at a non-negative x; a panel still waiting for its
        // page is parked far to the left, as at -90000 twips.
        const auto pageUp = [search] {
            for (BrowserPanel *b : {search->newPanel(), search->defaultPanel()}) {
                if (b->isVisible() && b->x() >= 0)
                    return true;
            }
            return false;
        };
        QTRY_VERIFY_WITH_TIMEOUT(pageUp(), 20000);
        // All tool windows are closed before the help button is tried.
        p.frame->toolWindows().closeAll();

        // The help button opens the help page outside.
        p.context.clearRedrawPending();
        named<QPushButton>(&p.panel(), "Command4")->click();
        QVERIFY(p.context.redrawPending());
        QCOMPARE(p.desktop.callsOf(QStringLiteral("url")).value(0).text, server.address() + "/cn/cyclora/index.htm");
    }

    // A published file that once brought the browser engine down: panels of
    // 999999 twips. That line is faulty, so the strip shows no panel at all.
    void oversizedPanelsAreRefused()
    {
        // The first row gets mode 8 and all four rectangles 999999 twips wide and high; the
        // version field " 221" keeps it from raising a notice.
        LoopbackServer server;
        QList<PanelRow> rows = sampleRows();
        rows[0].mode = 8;
        rows[0].browserNew = rows[0].browserDef = rows[0].frameNew = rows[0].frameDef = {0, 0, 999999, 999999};
        server.setReply(QStringLiteral("/cn/cyclora/version/version220.txt"),
                        versionFileText(QStringLiteral(" 221"), rows).toLatin1());
        RunningProgram p(site(QStringLiteral("\"%1\"").arg(server.address())));
        QTRY_VERIFY_WITH_TIMEOUT(server.requests.contains(QStringLiteral("/cn/cyclora/version/version220.txt")), 10000);
        // Nothing more may be asked for; only watching for a while shows it.
        QTest::qWait(2000);
        // Only the version file was asked for: the refused row led to no page request.
        QCOMPARE(server.requests.size(), 1);
        AdPanels *strip = WebPanels::of(p.context).window(StripWindow);
        // The refused row drops to mode 9, neither strip panel creates a view, and the strip's
        // site name stays visible in a visible frame.
        QCOMPARE(WebPanels::of(p.context).row(StripWindow).mode, 9);
        QVERIFY(!strip->newPanel()->view() && !strip->defaultPanel()->view());
        QVERIFY(p.frame->strip()->findChild<QLabel *>(QStringLiteral("LabelSiteName"))->isVisible());
        QVERIFY(p.frame->isVisible());
    }

    // A tampered file whose panels take the whole frame: each window's pages
    // stay in the part it keeps for them, and every control can still be clicked.
    void panelsCoverNoControl()
    {
        // Every row gets mode 8 and all rectangles 28800 by 18000 twips, so each window's panels
        // ask for far more room than their window gives them.
        LoopbackServer server;
        QList<PanelRow> rows = sampleRows();
        for (PanelRow &row : rows) {
            row.mode = 8;
            row.browserNew = row.browserDef = row.frameNew = row.frameDef = {0, 0, 28800, 18000};
        }
        server.setReply(QStringLiteral("/cn/cyclora/version/version220.txt"),
                        versionFileText(QStringLiteral(" 221"), rows).toLatin1());
        RunningProgram p(site(QStringLiteral("\"%1\"").arg(server.address())));
        AdPanels *chart = WebPanels::of(p.context).window(ChartWindow);
        // Waits until the chart's New panel has left its parked place and is visible, so the
        // checks below see it in position.
        QTRY_VERIFY_WITH_TIMEOUT(chart && !chart->newPanel()->isParked() && chart->newPanel()->isVisible(), 20000);
        named<QPushButton>(&p.panel(), "Command5")->click();
        QWidget *search = p.frame->toolWindows().window(ToolWindow::partnerSearch);
        auto *searchPanels = search->findChild<AdPanels *>();
        QTRY_VERIFY_WITH_TIMEOUT(!searchPanels->newPanel()->isParked(), 20000);
        QVERIFY(searchPanels->newPanel()->isVisible());

        // For every visible button, the widget found at its centre must be the button itself, so
        // no panel covers it in the chart panel or the search window.
        for (QWidget *window : {static_cast<QWidget *>(&p.panel()), search}) {
            for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
                if (!button->isVisible())
                    continue;
                const QPoint centre = button->mapTo(window, button->rect().center());
                QCOMPARE(window->childAt(centre), button);
            }
        }
        // The panels are there, only moved and cut to their part.
        const QRect page = chart->newPanel()->geometry();
        // The chart page starts at the bottom edge of Command2, in the panel's coordinates, and
        // ends at the panel's own bottom.
        QCOMPARE(page.top(),
                 named<QPushButton>(&p.panel(), "Command2")
                     ->mapTo(&p.panel(), QPoint(0, named<QPushButton>(&p.panel(), "Command2")->height()))
                     .y());
        QCOMPARE(page.bottom(), p.panel().rect().bottom());
        // In the search window the page lies wholly right of List1.
        QVERIFY(searchPanels->newPanel()->geometry().left() >
                search->findChild<QWidget *>("List1")->geometry().right());
    }

    // The loopback server is the proxy of every request the program makes,
    // to whatever host; without a site in site.txt there is none.
    void withoutSiteNoRequestAndNoPanels_data()
    {
        QTest::addColumn<QString>("record"); // null: no site.txt
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("site") << "\"http://maker.invalid\""
                              << QStringList{QStringLiteral("http://maker.invalid/cn/cyclora/version/version220.txt")};
        QTest::newRow("no site.txt") << QString() << QStringList();
    }
    // With or without a site the proxy sees only the requests listed; four browser panels exist,
    // yet neither site name label is hidden and no panel has made a view.
    void withoutSiteNoRequestAndNoPanels()
    {
        QFETCH(QString, record);
        QFETCH(QStringList, requests);
        LoopbackServer proxy;
        ProxyThrough through(proxy);
        RunningProgram p(site(record));
        // Whether a request is made at all: only watching for a while shows it.
        QTest::qWait(2500);
        QCOMPARE(proxy.requests, requests);
        QVERIFY(p.frame->strip()->findChild<QLabel *>(QStringLiteral("LabelSiteName"))->isVisible());
        QVERIFY(named<QLabel>(&p.panel(), "LabelSiteName")->isVisible());
        QVERIFY(p.frame->findChildren<BrowserPanel *>().size() == 4);
        for (BrowserPanel *panel : p.frame->findChildren<BrowserPanel *>())
            QVERIFY(!panel->view());
    }
};

QTEST_MAIN(TestWebFrame)
#include "test_webframe.moc"
