// SPDX-License-Identifier: GPL-3.0-or-later
#include "loopbackserver.h"
#include "web/adpanels.h"
#include "web/browserpanel.h"
#include "web/panelwindows.h"
#include "web/versioncheck.h"
#include "web/versionnotice.h"
#include "web/webpanels.h"
#include "webfixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace revo;

namespace {

// The parts of the chart window that its panels and version check use.
struct Chart
{
    // Builds a 200 by 600 window whose frame parents both buttons and both name labels, with
    // search above quit, so a notice can be placed against the search button's position inside the
    // frame.
    Chart()
    {
        widget.resize(200, 600);
        frame = new QWidget(&widget);
        frame->setGeometry(10, 10, 173, 577);
        search = new QPushButton(QStringLiteral("search"), frame);
        search->setGeometry(10, 100, 150, 24);
        quit = new QPushButton(QStringLiteral("quit"), frame);
        quit->setGeometry(10, 300, 150, 24);
        siteName = new QLabel(QStringLiteral("Tamsoft"), frame);
        studioName = new QLabel(QStringLiteral("dorid"), frame);
    }
    // Hands the widgets over in the order ChartWindowParts takes them: window, site name, studio
    // name, frame, search, quit.
    ChartWindowParts parts() { return {&widget, siteName, studioName, frame, search, quit}; }
    QWidget widget;
    QWidget *frame = nullptr;
    QPushButton *search = nullptr;
    QPushButton *quit = nullptr;
    QLabel *siteName = nullptr;
    QLabel *studioName = nullptr;
};

// A site.txt line whose first quoted field is the server's address, so every address the program
// builds from the site leads to this loopback server; the other fields are fixed.
QString siteRecord(const LoopbackServer &server)
{
    return QStringLiteral("\"%1\",\"\",\"mail@maker.test\",\"\"").arg(server.address());
}

} // namespace

class TestVersionCheck : public QObject
{
    Q_OBJECT

    // Runs the check now instead of a second after the window loads.
    static void runCheck(VersionNotice &notice)
    {
        // The spy must exist before checkNow starts the request; the check then has up to 10
        // seconds to report done.
        QSignalSpy done(notice.check(), &VersionCheck::done);
        notice.checkNow();
        QVERIFY(done.wait(10000));
    }

private slots:
    void publishedVersionDecides_data()
    {
        QTest::addColumn<QByteArray>("reply"); // empty: the shipped file
        QTest::addColumn<bool>("configured");
        QTest::addColumn<bool>("notice");
        // All replies are built from the same sample rows; only the version field differs, " 222"
        // here and "abcd" below.
        const QByteArray v222 = versionFileText(QStringLiteral(" 222"), sampleRows()).toLatin1();
        const QByteArray abcd = versionFileText(QStringLiteral("abcd"), sampleRows()).toLatin1();
        // A file with version " 221" that is valid except that the replace removes its end marker.
        QByteArray noEnd = versionFileText(QStringLiteral(" 221"), sampleRows()).toLatin1();
        noEnd.replace("198964ChinaBeiJingEnd", "");
        // An empty reply sets no reply, so the server answers with the shipped file; by the
        // expected values that file configures the panels but raises no notice.
        QTest::newRow("221") << QByteArray() << true << false;
        QTest::newRow("222") << v222 << false << true;
        QTest::newRow("abcd") << abcd << false << false;
        QTest::newRow("no end marker") << noEnd << false << false;
        // 1100 KiB of leading spaces push an otherwise valid " 222" file over 1 MB; the expected
        // values show it is neither applied nor noticed.
        QTest::newRow("over 1 MB") << QByteArray(1100 * 1024, ' ') +
                versionFileText(QStringLiteral(" 222"), sampleRows()).toLatin1()
                                   << false << false;
    }
    // Only the shipped file configures the rows, a newer version only raises the notice, and an
    // unreadable, unterminated or oversized file changes nothing; in no case does anything reach
    // the desktop.
    void publishedVersionDecides()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, configured);
        QFETCH(bool, notice);
        LoopbackServer server;
        if (!reply.isEmpty())
            server.setReply(QStringLiteral("/cn/cyclora/version/version220.txt"), reply);
        WebFixture f(siteRecord(server));
        Chart chart;
        chart.widget.show();
        auto *check = new VersionNotice(*f.context, chart.frame, chart.search);
        QSignalSpy found(check, &VersionNotice::newVersionFound);
        // Construction alone arms the check timer at 1000 ms; runCheck below fires the check at
        // once instead of waiting for it.
        QVERIFY(check->checkTimer()->isActive());
        QCOMPARE(check->checkTimer()->interval(), 1000);
        runCheck(*check);
        // Exactly one request is made, for the version file, whatever the reply turns out to be.
        QCOMPARE(server.requests, QStringList{QStringLiteral("/cn/cyclora/version/version220.txt")});

        WebPanels &web = WebPanels::of(*f.context);
        // Row 1 goes from mode 9 to 8 and row 5 gets a 30000 ms interval only when the file was
        // applied; otherwise they keep 9 and 0.
        QCOMPARE(web.row(1).mode, configured ? 8 : 9);
        QCOMPARE(web.row(5).interval, configured ? 30000 : 0);
        QCOMPARE(check->noticeLabel()->isVisible(), notice);
        QCOMPARE(check->blinkTimer()->isActive(), notice);
        QCOMPARE(found.count(), notice ? 1 : 0);
        QVERIFY(f.desktop.calls.isEmpty());
    }

    // A reply with version "0300" raises the notice once; clicking it opens the update page and
    // asks the program to quit.
    void noticeLeadsToTheUpdate()
    {
        LoopbackServer server;
        server.setReply(QStringLiteral("/cn/cyclora/version/version220.txt"),
                        versionFileText(QStringLiteral("0300"), sampleRows()).toLatin1());
        WebFixture f(siteRecord(server));
        Chart chart;
        chart.widget.show();
        auto *check = new VersionNotice(*f.context, chart.frame, chart.search);
        QSignalSpy found(check, &VersionNotice::newVersionFound);
        QSignalSpy quits(check, &VersionNotice::quitRequested);
        runCheck(*check);
        QCOMPARE(found.count(), 1);

        // In the frame, over the search button, centred, on green.
        QLabel *label = check->noticeLabel();
        QCOMPARE(label->parentWidget(), chart.frame);
        QCOMPARE(label->text(), QStringLiteral("点击这里下载新版本"));
        // The label sits one pixel below the search button's top, inside the same frame.
        QCOMPARE(label->y(), chart.search->y() + 1);
        // Centred with integer division: for a frame of 173 px and a label 100 px wide, x is (173
        // - 100) / 2 = 36.
        QCOMPARE(label->x(), (chart.frame->width() - label->width()) / 2);
        QCOMPARE(label->palette().color(QPalette::Window), QColor(0, 192, 0));

        // Blinking: blue and black in turn.
        const QColor first = label->palette().color(QPalette::WindowText);
        // Two blinks bring the text colour back to where it started, so it alternates: black
        // first, then blue (0, 0, 192).
        check->blink();
        const QColor second = label->palette().color(QPalette::WindowText);
        check->blink();
        QCOMPARE(first, QColor(Qt::black));
        QCOMPARE(second, QColor(0, 0, 192));
        QCOMPARE(label->palette().color(QPalette::WindowText), first);

        // Two clicks lead to only one url call: the update page is opened on the first click
        // alone.
        QTest::mouseClick(label, Qt::LeftButton);
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(f.desktop.callsOf(QStringLiteral("url")).size(), 1);
        QCOMPARE(f.desktop.callsOf(QStringLiteral("url")).first().text, server.address() + "/cn/cyclora/update.html");
        // The quit request does not come at once but within 3 seconds of the click.
        QCOMPARE(quits.count(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(quits.count(), 1, 3000);
        QTest::qWait(1200); // and only once: watching for a while shows it
        QCOMPARE(quits.count(), 1);
    }

    // On an 800 by 600 screen the notice is not centred but placed at x 4, 40 px tall, in a 16
    // point font; the chart need not even be shown.
    void smallScreenNotice()
    {
        LoopbackServer server;
        server.setReply(QStringLiteral("/cn/cyclora/version/version220.txt"),
                        versionFileText(QStringLiteral(" 222"), sampleRows()).toLatin1());
        WebFixture f(siteRecord(server));
        f.desktop.screen = QSize(800, 600);
        Chart chart;
        auto *check = new VersionNotice(*f.context, chart.frame, chart.search);
        runCheck(*check);
        QCOMPARE(check->noticeLabel()->x(), 4);
        QCOMPARE(check->noticeLabel()->height(), 40);
        QCOMPARE(check->noticeLabel()->font().pointSize(), 16);
    }

    // Applying the shipped file sets a 30000 ms rotation for the strip (window 1) and the chart
    // (window 2), and sends the strip's New and Def pages from the site.
    void panelsOfStripAndChartStartRotating()
    {
        LoopbackServer server;
        WebFixture f(siteRecord(server));
        QWidget strip;
        auto *stripPanels = new AdPanels(*f.context, 1, &strip);
        Chart chart;
        auto *chartPanels = new AdPanels(*f.context, 2, &chart.widget);
        auto *check = new VersionNotice(*f.context, chart.frame, chart.search);
        runCheck(*check);
        QCOMPARE(stripPanels->rotationTimer()->interval(), 30000);
        QVERIFY(stripPanels->newPanel()->lastSent().startsWith(server.address() + "/cn/Ads/Apps/CycApp/1New"));
        QVERIFY(stripPanels->defaultPanel()->lastSent().startsWith(server.address() + "/cn/Ads/Apps/CycApp/1Def"));
        QCOMPARE(chartPanels->rotationTimer()->interval(), 30000);
    }

    void chartAndStripWindows()
    {
        LoopbackServer server;
        WebFixture f(siteRecord(server));
        QWidget strip;
        // setUpStripWindow builds the strip's panels and its site name label; setUpChartWindow
        // does the same for the chart and returns its version notice.
        AdPanels *stripPanels = setUpStripWindow(*f.context, &strip);
        strip.show();
        Chart chart;
        chart.widget.show();
        VersionNotice *check = setUpChartWindow(*f.context, chart.parts());
        auto *stripName = strip.findChild<QLabel *>(QStringLiteral("LabelSiteName"));
        QVERIFY(stripName && stripName->isVisible());
        QCOMPARE(stripName->text(), QStringLiteral("Tamsoft"));
        runCheck(*check);
        // The shipped file shows both strip panels, without the name.
        QVERIFY(!stripName->isVisible());
        QVERIFY(stripPanels->newPanel()->isVisible());
        QVERIFY(WebPanels::of(*f.context).window(ChartWindow));

        QTest::mouseClick(chart.siteName, Qt::LeftButton);
        QTest::mouseClick(chart.studioName, Qt::LeftButton);
        // The redraw flag is cleared first so that only openHelpPage can set it again.
        f.context->clearRedrawPending();
        openHelpPage(*f.context);
        QVERIFY(f.context->redrawPending());
        // Both name labels open the site address with "/cn"; the help page is the third call.
        const auto urls = f.desktop.callsOf(QStringLiteral("url"));
        QCOMPARE(urls.size(), 3);
        QCOMPARE(urls[0].text, server.address() + "/cn");
        QCOMPARE(urls[1].text, server.address() + "/cn");
        QCOMPARE(urls[2].text, server.address() + "/cn/cyclora/index.htm");
    }

    // Every request the program makes, to whatever host, goes through the
    // loopback server as its proxy; only a site in site.txt leads to one.
    void onlyTheConfiguredSiteIsFetched_data()
    {
        QTest::addColumn<QString>("record"); // null: no site.txt
        QTest::addColumn<QStringList>("requests");
        QTest::newRow("site") << "\"http://maker.invalid\""
                              << QStringList{QStringLiteral("http://maker.invalid/cn/cyclora/version/version220.txt")};
        QTest::newRow("no site.txt") << QString() << QStringList();
        QTest::newRow("second site only") << "\"\",\"http://maker.invalid\"" << QStringList();
    }
    // The timer is armed exactly when a request is expected, yet even the forced checkNow fetches
    // nothing without a site in the first field; row 1 stays at mode 9 in every row.
    void onlyTheConfiguredSiteIsFetched()
    {
        QFETCH(QString, record);
        QFETCH(QStringList, requests);
        LoopbackServer proxy;
        ProxyThrough through(proxy);
        WebFixture f(record);
        Chart chart;
        auto *check = new VersionNotice(*f.context, chart.frame, chart.search);
        const bool armed = check->checkTimer()->isActive();
        check->checkNow();
        QTest::qWait(1500); // also whether none is made, which only watching for a while shows
        QCOMPARE(proxy.requests, requests);
        QCOMPARE(armed, !requests.isEmpty());
        QCOMPARE(WebPanels::of(*f.context).row(1).mode, 9);
    }

    void unreachableSiteChangesNothing()
    {
        // The server is destroyed at the end of the inner block, so its port no longer answers;
        // the check must still finish and leave the panels, the notice and the desktop untouched.
        quint16 port;
        {
            LoopbackServer gone;
            port = gone.serverPort();
        }
        WebFixture f(QStringLiteral("\"http://127.0.0.1:%1\"").arg(port));
        Chart chart;
        auto *check = new VersionNotice(*f.context, chart.frame, chart.search);
        runCheck(*check);
        QCOMPARE(WebPanels::of(*f.context).row(1).mode, 9);
        QVERIFY(check->noticeLabel()->isHidden());
        QVERIFY(f.desktop.calls.isEmpty());
    }
};

QTEST_MAIN(TestVersionCheck)
#include "test_versioncheck.moc"
