// SPDX-License-Identifier: GPL-3.0-or-later
// 帮助 in the running frame: the maker's help page when a site is configured,
// else the user guide in a tool window, or a message naming where it was looked for.
#include "app/programfolder.h"
#include "shell/toolwindows.h"
#include "support/named.h"
#include "support/runningprogram.h"
#include "web/guidewindow.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTextBrowser>

using namespace revo;

namespace {

void writeText(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A guide of two sections, enough to see which one is shown.
const QByteArray SmallGuide = "<html><body><h1>律动通使用说明</h1>"
                              "<h2><a name=\"main\"></a>主窗口</h2><p>正文</p>"
                              "<h2><a name=\"calendar\"></a>阴阳转阳历</h2><p>正文</p></body></html>";

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void helpButton_data()
    {
        QTest::addColumn<bool>("site");
        QTest::addColumn<bool>("guide");
        QTest::newRow("site.txt") << true << true;
        QTest::newRow("no site.txt, guide installed") << false << true;
        QTest::newRow("no site.txt, no guide") << false << false;
    }
    void helpButton()
    {
        QFETCH(bool, site);
        QFETCH(bool, guide);
        QTemporaryDir guides;
        RunningProgram::Setup setup;
        if (site) {
            // Nobody listens there: the version check fails quietly.
            setup.before = [](const QDir &folder) {
                writeText(folder.filePath("site.txt"), "\"http://127.0.0.1:9\",\"\",\"mail@example.org\",\"A\"\r\n");
            };
        }
        RunningProgram p(setup);
        const QString installed = guides.filePath("share/revo/guide");
        p.context.guideFolders = {guides.filePath("bin/guide"), installed};
        if (guide)
            writeText(installed + "/index.html", SmallGuide);

        QTest::mouseClick(named<QPushButton>(&p.panel(), "Command4"), Qt::LeftButton);
        QWidget *window = p.frame->toolWindows().window(ToolWindow::guide);
        const auto urls = p.desktop.callsOf("url");
        const auto messages = p.desktop.callsOf("message");
        if (site) {
            QCOMPARE(urls.size(), 1);
            QCOMPARE(urls[0].text, QStringLiteral("http://127.0.0.1:9/cn/cyclora/index.htm"));
            QVERIFY(!window);
            QVERIFY(messages.isEmpty());
        } else if (guide) {
            QVERIFY(urls.isEmpty());
            QVERIFY(window);
            auto *browser = window->findChild<QTextBrowser *>("guideBrowser");
            QVERIFY(browser->toPlainText().contains("律动通使用说明"));
            QCOMPARE(browser->source().adjusted(QUrl::RemoveFragment), QUrl::fromLocalFile(installed + "/index.html"));
            QCOMPARE(browser->source().fragment(), QStringLiteral("main"));
            QVERIFY(messages.isEmpty());
        } else {
            QVERIFY(urls.isEmpty());
            QVERIFY(!window);
            QCOMPARE(p.context.openToolWindowCount(), 0);
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages[0].title, QStringLiteral("提示"));
            QVERIFY2(messages[0].text.contains(guides.filePath("bin/guide/index.html")) &&
                         messages[0].text.contains(installed + "/index.html"),
                     qPrintable(messages[0].text));
        }
    }

    // The guide opens at the section of the tool window the user was in
    // before reaching for the panel, and leaves through the one lifecycle.
    void sectionOfTheWindowInUse()
    {
        QTemporaryDir guides;
        RunningProgram p;
        p.context.guideFolders = {guides.path()};
        writeText(guides.filePath("index.html"), SmallGuide);
        QMdiArea *area = p.frame->mdiArea();
        auto *panelWindow = qobject_cast<QMdiSubWindow *>(p.frame->panelScroller()->parentWidget());

        QTest::mouseClick(named<QPushButton>(&p.panel(), "Command10"), Qt::LeftButton);
        QMdiSubWindow *converter = p.frame->toolWindows().subWindow(ToolWindow::lunarConverter);
        QVERIFY(converter);
        area->setActiveSubWindow(panelWindow);
        QTest::mouseClick(named<QPushButton>(&p.panel(), "Command4"), Qt::LeftButton);
        auto *guide = qobject_cast<GuideWindow *>(p.frame->toolWindows().window(ToolWindow::guide));
        QVERIFY(guide);
        QCOMPARE(guide->browser()->source().fragment(), QStringLiteral("calendar"));
        QCOMPARE(area->activeSubWindow(), p.frame->toolWindows().subWindow(ToolWindow::guide));
        QCOMPARE(p.context.openToolWindowCount(), 2);

        // Back from the panel while reading: the same window, where it was.
        area->setActiveSubWindow(panelWindow);
        QTest::mouseClick(named<QPushButton>(&p.panel(), "Command4"), Qt::LeftButton);
        QCOMPARE(p.frame->toolWindows().window(ToolWindow::guide), guide);
        QCOMPARE(guide->browser()->source().fragment(), QStringLiteral("calendar"));

        QTest::mouseClick(named<QPushButton>(guide, "contentsButton"), Qt::LeftButton);
        QCOMPARE(guide->browser()->source().fragment(), QString());
    }

    // Beside the executable while developing, in share/revo/guide when installed; the first wins.
    void whereTheGuideIsLookedFor()
    {
        QTemporaryDir root;
        const QString bin = root.filePath("usr/bin");
        QDir().mkpath(bin);
        QCOMPARE(GuideWindow::findGuide(guideFolders(bin)), QString());
        writeText(root.filePath("usr/share/revo/guide/index.html"), SmallGuide);
        QCOMPARE(GuideWindow::findGuide(guideFolders(bin)), root.filePath("usr/share/revo/guide/index.html"));
        writeText(bin + "/guide/index.html", SmallGuide);
        QCOMPARE(GuideWindow::findGuide(guideFolders(bin)), bin + "/guide/index.html");
    }

    // The guide the build makes: a section for the chart window and each tool
    // window (帮助 opens there), and every picture it shows.
    void builtGuideIsWhole()
    {
        const QDir guide(qEnvironmentVariable("REVO_BIN_DIR") + "/guide");
        QFile page(guide.filePath("index.html"));
        QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(page.fileName()));
        const QString html = QString::fromUtf8(page.readAll());
        QStringList sections{"main"};
        for (int i = 0; i < ToolWindowCount; ++i)
            sections << toolWindowName(static_cast<ToolWindow>(i));
        for (const QString &section : sections)
            QVERIFY2(html.contains(QStringLiteral("name=\"%1\"").arg(section)), qPrintable(section));
        static const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
        int pictures = 0;
        for (const QRegularExpressionMatch &m : image.globalMatch(html)) {
            QImage picture(guide.filePath(m.captured(1)));
            QVERIFY2(!picture.isNull(), qPrintable(m.captured(1)));
            ++pictures;
        }
        QVERIFY(pictures >= 8);
    }
};

QTEST_MAIN(TestHelp)
#include "test_help.moc"
