// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/navigationfilter.h"
#include "web/paneltable.h"
#include "web/site/siteconfig.h"
#include "web/versionfile.h"
#include "webfixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>

using namespace revo;

// Lets the two enum types travel through QTest data columns, QFETCH and QTEST like the built-in
// types.
Q_DECLARE_METATYPE(revo::NavigationAction)
Q_DECLARE_METATYPE(revo::VersionFile::Status)

class TestWebLogic : public QObject
{
    Q_OBJECT

private slots:
    void filter_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<NavigationAction>("expected");
        const auto go = NavigationAction::Proceed;
        const auto out = NavigationAction::OpenOutside;
        const auto drop = NavigationAction::Drop;
        QTest::newRow("short") << "http://x.y" << true << go;
        QTest::newRow("blank") << "about:blank" << true << go;
        // An exact match with the last-sent URL proceeds whatever its host; pages, the bare
        // address and a query on either site proceed too.
        QTest::newRow("last sent, even elsewhere") << "http://other.test/ad.html" << true << go;
        QTest::newRow("maker page") << "http://maker.test/cn/index.html" << true << go;
        QTest::newRow("maker site bare") << "http://maker.test" << true << go;
        QTest::newRow("maker query") << "http://maker.test?x=1" << true << go;
        QTest::newRow("second site") << "http://mirror.test:8080/a.html" << true << go;
        // Hosts and ports are compared whole: maker.test.evil.org only starts with the primary
        // host, and port 80801 only starts with 8080, so both open outside.
        QTest::newRow("look-alike host") << "http://maker.test.evil.org/x" << true << out;
        QTest::newRow("other port of second") << "http://mirror.test:80801/a" << true << out;
        QTest::newRow("other site, loaded") << "http://other.test/page.html" << true << out;
        // While a page is still loading, a foreign http page, a script URL and even ftp proceed;
        // after loading, a foreign http or https page opens outside.
        QTest::newRow("other site, loading") << "http://other.test/page.html" << false << go;
        // Scheme names match in any case, as JavaScript here and RES below show.
        QTest::newRow("javascript") << "JavaScript:void(document.title='x')" << true << go;
        QTest::newRow("vbscript") << "vbscript:msgbox(1)" << true << go;
        QTest::newRow("javascript while loading") << "javascript:void(document.title='x')" << false << go;
        QTest::newRow("browser resource") << "RES://c:/dnserror.htm" << true << go;
        QTest::newRow("not a resource") << "res://1:/dnserror.htm" << true << drop;
        QTest::newRow("other site, https") << "HTTPS://other.test/page.html" << true << out;
        // Once loaded, file, ftp, mailto and an http URL without // are dropped rather than opened
        // outside.
        QTest::newRow("file") << "file:///etc/passwd" << true << drop;
        QTest::newRow("ftp") << "ftp://other.test/file.txt" << true << drop;
        QTest::newRow("mailto") << "mailto:someone@other.test" << true << drop;
        QTest::newRow("scheme-less http") << "http:other.test/page.html" << true << drop;
        QTest::newRow("ftp while loading") << "ftp://other.test/file.txt" << false << go;
    }
    void filter()
    {
        QFETCH(QString, url);
        QFETCH(bool, loaded);
        QFETCH(NavigationAction, expected);
        SiteConfig site;
        site.primary = QStringLiteral("http://maker.test");
        site.second = QStringLiteral("http://mirror.test:8080");
        // The second argument is the last URL the program sent, which is why the ad.html row
        // proceeds on a foreign host.
        QCOMPARE(navigationAction(url, QStringLiteral("http://other.test/ad.html"), site, loaded), expected);
    }

    // With second left unset and an empty last-sent URL, neither empty value counts as a match: a
    // foreign page still opens outside.
    void filterWithoutSecondSite()
    {
        SiteConfig site;
        site.primary = QStringLiteral("http://maker.test");
        QCOMPARE(navigationAction(QStringLiteral("http://other.test/a.html"), QString(), site, true),
                 NavigationAction::OpenOutside);
    }

    // Mode 0 shows Def at pages 0 and 5, mode 3 shows New below page 3 and Def at page 3, modes 6
    // and 7 show New at the pages tried, mode 8 shows both without name labels, and mode 9 shows
    // neither.
    void rotation_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("showNew");
        QTest::addColumn<bool>("showDef");
        QTest::addColumn<bool>("labels");
        QTest::newRow("0 low page") << 0 << 0 << false << true << true;
        QTest::newRow("0 high page") << 0 << 5 << false << true << true;
        QTest::newRow("3 below") << 3 << 2 << true << false << true;
        QTest::newRow("3 at") << 3 << 3 << false << true << true;
        QTest::newRow("6 highest page") << 6 << 5 << true << false << true;
        QTest::newRow("7 lowest page") << 7 << 0 << true << false << true;
        QTest::newRow("8 both") << 8 << 4 << true << true << false;
        QTest::newRow("9 none") << 9 << 1 << false << false << true;
    }
    void rotation()
    {
        QFETCH(int, mode);
        QFETCH(int, page);
        // QTEST compares each flag with the column of the given name in the current row.
        const RotationStep step = rotationStep(mode, page);
        QTEST(step.showNew, "showNew");
        QTEST(step.showDef, "showDef");
        QTEST(step.showNameLabels, "labels");
    }

    // The address is the base as given, then page number, kind name, index and .html: base plus 5,
    // Def and 3 gives .../CycApp/5Def3.html, and no slash is added or removed, as the B/ case
    // shows.
    void pageAddress()
    {
        QCOMPARE(panelPageAddress(QStringLiteral("http://m.test/cn/Ads/Apps/CycApp/"), 5, PanelKind::Def, 3),
                 QStringLiteral("http://m.test/cn/Ads/Apps/CycApp/5Def3.html"));
        QCOMPARE(panelPageAddress(QStringLiteral("B/"), 1, PanelKind::New, 0), QStringLiteral("B/1New0.html"));
    }

    // The table is indexed by window number 1 to 5; by default every window has mode 9, which the
    // rotation rows show displays neither panel, and interval 0.
    void defaults()
    {
        const PanelTable table = defaultPanelTable();
        for (int w = 1; w <= 5; ++w) {
            QCOMPARE(table[w].mode, 9);
            QCOMPARE(table[w].interval, 0);
        }
        // Window 1 starts with an empty New frame, while windows 4 and 5 carry preset rectangles
        // 8175 twips high.
        QCOMPARE(table[1].frameNew, TwipsRect{});
        QCOMPARE(table[4].browserNew, (TwipsRect{0, 0, 4245, 8175}));
        QCOMPARE(table[5].frameDef, (TwipsRect{0, 0, 2325, 8175}));
    }

    // Only frame positions move; widths and heights stay as given in every row.
    void smallScreen_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<TwipsRect>("frameNew");
        QTest::addColumn<TwipsRect>("frameDef");
        // Frames start at New 100,200,3001 wide and Def 300,400,2000 wide; the
        // strip is 12000 twips wide and the quit button ends at 4650.
        QTest::newRow("strip 800x600") << 1 << QSize(800, 600) << TwipsRect{4500, 10, 3001, 900}
                                       << TwipsRect{5000, 10, 2000, 900};
        // At 1024x768 nothing moves; at 800x600 the strip window's frames go to left 4500 and 5000
        // at top 10, and 1000 wide but 1024 high moves only the left edges.
        QTest::newRow("strip 1024x768") << 1 << QSize(1024, 768) << TwipsRect{100, 200, 3001, 900}
                                        << TwipsRect{300, 400, 2000, 900};
        QTest::newRow("strip narrow only")
            << 1 << QSize(1000, 1024) << TwipsRect{4500, 200, 3001, 900} << TwipsRect{5000, 400, 2000, 900};
        // Window 2 drops both frames to top 4650, where the quit button ends; at 800x600 their
        // left edges also go to 0, while 1280x720, only too low, keeps them.
        QTest::newRow("chart 800x600") << 2 << QSize(800, 600) << TwipsRect{0, 4650, 3001, 900}
                                       << TwipsRect{0, 4650, 2000, 900};
        QTest::newRow("chart low only") << 2 << QSize(1280, 720) << TwipsRect{100, 4650, 3001, 900}
                                        << TwipsRect{300, 4650, 2000, 900};
    }
    void smallScreen()
    {
        QFETCH(int, window);
        QFETCH(QSize, screen);
        PanelRow row;
        row.frameNew = {100, 200, 3001, 900};
        row.frameDef = {300, 400, 2000, 900};
        // Adjusts the row in place; 12000 and 4650 are the strip width and the quit button's end
        // named in the data comment.
        adjustForSmallScreen(row, window, screen, 12000, 4650);
        QTEST(row.frameNew, "frameNew");
        QTEST(row.frameDef, "frameDef");
    }

    void siteFile()
    {
        // No site.txt is the usual case, nothing to warn about.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        // A null record writes no site.txt, so readSiteConfig sees no file at all.
        WebFixture none;
        QVERIFY(!readSiteConfig(none.dir.path()).enabled());

        // GBK bytes, a trailing slash and a host in capitals.
        WebFixture f(QStringLiteral("\"http://Maker.Test:8000/\",\"http://mirror.test\",\"a@maker.test\",\"小明\""));
        // The value read back drops the trailing slash and lowers the host but keeps the port.
        const SiteConfig site = readSiteConfig(f.dir.path());
        QCOMPARE(site.primary, QStringLiteral("http://maker.test:8000"));
        QCOMPARE(site.second, QStringLiteral("http://mirror.test"));
        QCOMPARE(site.email, QStringLiteral("a@maker.test"));
        QCOMPARE(site.author, QStringLiteral("小明"));
        // page appends the given path to the primary address.
        QCOMPARE(site.page(QStringLiteral("/cn")), QStringLiteral("http://maker.test:8000/cn"));

        // An empty primary switches the site off even with a second site given, and page then
        // returns an empty string.
        WebFixture empty(QStringLiteral("\"\",\"http://mirror.test\",\"a@b\""));
        const SiteConfig noPrimary = readSiteConfig(empty.dir.path());
        QVERIFY(!noPrimary.enabled());
        QVERIFY(noPrimary.page(QStringLiteral("/cn")).isEmpty());
        // With only three fields the author falls back to a fixed default name.
        QCOMPARE(noPrimary.author, QStringLiteral("Zuzidizirivo"));

        WebFixture notWeb(QStringLiteral("\"file:///etc\""));
        // A non-http primary is refused with a warning that quotes the field; this row expects
        // exactly that warning.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("\"file:///etc\" is not an http")));
        QVERIFY(!readSiteConfig(notWeb.dir.path()).enabled());
    }

    // A site.txt refused for its type leaves the site off, and the log says which file and why.
    void refusedSiteFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a FIFO") << "fifo";
    }
    // site.txt is made either a folder or, through POSIX mkfifo with owner-only 0600 rights, a
    // named pipe; encodeName gives the path in the local file-name encoding.
    void refusedSiteFile()
    {
        QFETCH(QString, kind);
        WebFixture f;
        const QString path = f.dir.filePath(QStringLiteral("site.txt"));
        if (kind == u"folder")
            QVERIFY(QDir(f.dir.path()).mkdir(QStringLiteral("site.txt")));
        else
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // The path is escaped because a temporary path may hold regex metacharacters; the message
        // must name the file and give the reason.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QRegularExpression::escape(path) +
                                                QStringLiteral(" is not used.*: not a regular file")));
        QVERIFY(!readSiteConfig(f.dir.path()).enabled());
    }

    // Only a single name@host address counts as plain: anything that could add a mailto header or
    // second recipient (?, its %3F form, &, CRLF, a comma) is refused, as are spaces and a missing
    // name, host or @.
    void mailAddress_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("plain");
        QTest::newRow("plain") << "mail@maker.test" << true;
        QTest::newRow("dots and plus") << "first.last+revo@mail.maker.test" << true;
        QTest::newRow("attachment") << "mail@maker.test?attach=/etc/passwd" << false;
        QTest::newRow("encoded question mark") << "mail@maker.test%3Fattach=/etc/passwd" << false;
        QTest::newRow("second header") << "mail@maker.test&cc=x@y.test" << false;
        QTest::newRow("line break") << "mail@maker.test\r\nBcc: x@y.test" << false;
        QTest::newRow("blank") << "mail @maker.test" << false;
        QTest::newRow("two addresses") << "a@b.test,c@d.test" << false;
        QTest::newRow("no host") << "mail@" << false;
        QTest::newRow("no name") << "@maker.test" << false;
        QTest::newRow("no at") << "maker.test" << false;
        QTest::newRow("empty") << "" << false;
    }
    void mailAddress()
    {
        QFETCH(QString, address);
        QFETCH(bool, plain);
        QCOMPARE(isPlainMailAddress(address), plain);
    }

    // Each row is parsed against version 221 in versionFile; rows is how many panel rows come
    // back, checked there as a prefix of sampleRows.
    void versionFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<VersionFile::Status>("status");
        QTest::addColumn<int>("rows");
        const QList<PanelRow> rows = sampleRows();
        // versionFileText puts the four-character field after V as given, so leading spaces or
        // zeros are part of each case.
        const QString good = versionFileText(QStringLiteral(" 221"), rows);
        // 221, 0221 and 90 are not above 221 and give all five rows; 222 is Newer and a non-number
        // or blanks give BadVersion, both with no rows.
        QTest::newRow("221") << good << VersionFile::Panels << 5;
        QTest::newRow("0221") << versionFileText(QStringLiteral("0221"), rows) << VersionFile::Panels << 5;
        QTest::newRow("older") << versionFileText(QStringLiteral("  90"), rows) << VersionFile::Panels << 5;
        QTest::newRow("222") << versionFileText(QStringLiteral(" 222"), rows) << VersionFile::Newer << 0;
        QTest::newRow("abcd") << versionFileText(QStringLiteral("abcd"), rows) << VersionFile::BadVersion << 0;
        QTest::newRow("blank version") << versionFileText(QStringLiteral("    "), rows) << VersionFile::BadVersion << 0;
        // Without both markers in order there is no record at all.
        QTest::newRow("no end marker") << QString(good).remove(QStringLiteral("198964ChinaBeiJingEnd"))
                                       << VersionFile::NoRecord << 0;
        QTest::newRow("no begin marker") << QString(good).remove(QStringLiteral("198964ChinaBeiJingBegin"))
                                         << VersionFile::NoRecord << 0;
        // Here the only end marker comes before the begin marker, since the one after the record
        // was removed.
        QTest::newRow("end before begin") << "198964ChinaBeiJingEnd\r\n" +
                QString(good).remove(QStringLiteral("198964ChinaBeiJingEnd")) + "198964ChinaBeiJingEnd"
                                          << VersionFile::NoRecord << 0;
        QTest::newRow("empty") << QString() << VersionFile::NoRecord << 0;
        // A bad mode in window 3's first line keeps windows 1 and 2; the status stays Panels even
        // when a fault drops every row.
        QTest::newRow("third line bad") << versionFileText(QStringLiteral(" 221"), rows,
                                                           {{3, panelLineA(rows[2], QStringLiteral("x"))}})
                                        << VersionFile::Panels << 2;
        // A seconds field of 3 0 with a space inside spoils window 1, so nothing is kept.
        QTest::newRow("first line bad") << versionFileText(
                                               QStringLiteral(" 221"), rows,
                                               {{1, panelLineA(rows[0], QString(), QStringLiteral("3 0 "))}})
                                        << VersionFile::Panels << 0;
        // LF line ends shift every position after the first line.
        QTest::newRow("LF only") << QString(good).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                 << VersionFile::Panels << 0;
        // Keeping the text before ----- and closing the record leaves the five first lines but
        // none of their second lines, so no window is whole.
        QTest::newRow("cut short") << good.left(good.indexOf(QStringLiteral("-----"))) + "\r\n198964ChinaBeiJingEnd"
                                   << VersionFile::Panels << 0;
    }
    void versionFile()
    {
        QFETCH(QString, text);
        // 221 is the version the field is compared with, as in the rows above.
        const VersionFile file = parseVersionFile(text, 221);
        QTEST(file.status, "status");
        QTEST(int(file.rows.size()), "rows");
        const QList<PanelRow> rows = sampleRows();
        for (int i = 0; i < file.rows.size(); ++i)
            QCOMPARE(file.rows[i], rows[i]);
    }

    // Sizes and positions a screen can show; a line beyond them is faulty
    // and the lines before it are kept.
    void panelGeometryBounds_data()
    {
        // Each row changes one window's geometry in sampleRows and says how many windows before it
        // are kept.
        QTest::addColumn<QList<PanelRow>>("rows");
        QTest::addColumn<int>("kept");
        const int most = LargestPanelTwips;
        // with copies the sample rows and applies change to the row of the 1-based window.
        auto with = [](int window, auto change) {
            QList<PanelRow> rows = sampleRows();
            change(rows[window - 1]);
            return rows;
        };
        // Limits are inclusive: every coordinate at LargestPanelTwips, positions at its negative,
        // and a zero size are all accepted.
        QTest::newRow("largest screen") << with(1, [&](PanelRow &r) {
            r.browserNew = r.frameDef = {most, most, most, most};
            r.frameNew = {-most, -most, 0, 0};
        }) << 5;
        // One twip past the limit either way, 999999, or a negative width each cut the list at
        // that window; for example a fault in window 3 keeps 2.
        QTest::newRow("999999 wide and high, window 1")
            << with(1, [](PanelRow &r) { r.browserNew.width = r.browserNew.height = 999999; }) << 0;
        QTest::newRow("one twip too wide, window 3")
            << with(3, [&](PanelRow &r) { r.browserDef.width = most + 1; }) << 2;
        QTest::newRow("one twip too high, window 5")
            << with(5, [&](PanelRow &r) { r.frameDef.height = most + 1; }) << 4;
        QTest::newRow("frame too far right, window 4")
            << with(4, [&](PanelRow &r) { r.frameDef.left = most + 1; }) << 3;
        QTest::newRow("too far left, window 4") << with(4, [&](PanelRow &r) { r.browserNew.left = -most - 1; }) << 3;
        QTest::newRow("frame too far down, window 2") << with(2, [](PanelRow &r) { r.frameNew.top = 999999; }) << 1;
        QTest::newRow("negative width, window 2") << with(2, [](PanelRow &r) { r.browserNew.width = -1; }) << 1;
    }
    void panelGeometryBounds()
    {
        QFETCH(QList<PanelRow>, rows);
        QFETCH(int, kept);
        // The status stays Panels however many lines are dropped.
        const VersionFile file = parseVersionFile(versionFileText(QStringLiteral(" 221"), rows), 221);
        QCOMPARE(file.status, VersionFile::Panels);
        QCOMPARE(file.rows, rows.mid(0, kept));
    }

    // The seconds field becomes milliseconds clamped to 0..65535: 66 s would be 66000 and becomes
    // 65535, 9999 also gives 65535, -5 gives 0, and 65 s gives 65000 unchanged.
    void intervalBeyondTimerRange()
    {
        QList<PanelRow> rows = sampleRows();
        const QString text = versionFileText(QStringLiteral(" 221"), rows,
                                             {{1, panelLineA(rows[0], QString(), QStringLiteral("  66"))},
                                              {2, panelLineA(rows[1], QString(), QStringLiteral("9999"))},
                                              {3, panelLineA(rows[2], QString(), QStringLiteral("  -5"))},
                                              {4, panelLineA(rows[3], QString(), QStringLiteral("  65"))}});
        const VersionFile file = parseVersionFile(text, 221);
        QVERIFY(file.complete());
        QCOMPARE(file.rows[0].interval, 65535);
        QCOMPARE(file.rows[1].interval, 65535);
        QCOMPARE(file.rows[2].interval, 0);
        QCOMPARE(file.rows[3].interval, 65000);
    }

    // Reads the shipped version220.txt found under REVO_SOURCE_DIR; it must keep CRLF line ends,
    // since the LF row above shows LF yields no rows.
    void shippedFile()
    {
        QFile f(QDir(qEnvironmentVariable("REVO_SOURCE_DIR"))
                    .filePath(QStringLiteral("site/cn/cyclora/version/version220.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.contains("\r\n"));
        // The bytes are read as Latin-1; the record inside says 221 although the file name says
        // 220, and interval 30000 comes from a seconds field of 30.
        const VersionFile file = parseVersionFile(QString::fromLatin1(bytes), 221);
        QVERIFY(file.complete());
        QCOMPARE(file.published, 221.0);
        QCOMPARE(file.rows[0].mode, 8);
        QCOMPARE(file.rows[0].interval, 30000);
        QCOMPARE(file.rows[0].frameDef, (TwipsRect{7680, 120, 7200, 2250}));
        QCOMPARE(file.rows[1].frameNew, (TwipsRect{120, 7900, 3600, 1500}));
    }
};

// Runs the tests under a QCoreApplication with no GUI; the moc include below is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(TestWebLogic)
#include "test_weblogic.moc"
