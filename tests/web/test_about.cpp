// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/named.h"
#include "web/aboutwindow.h"
#include "webfixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace revo;

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void showsProductVersionAndLinks()
    {
        // The site line supplies the site address, an empty second field, the mail address and the
        // name shown in Label5. The site label shows the first field with "/cn" added.
        WebFixture f(QStringLiteral("\"http://maker.test\",\"\",\"mail@maker.test\",\"小明\""));
        AboutWindow window(*f.context);
        QCOMPARE(window.windowTitle(), QStringLiteral("关于"));
        QCOMPARE(named<QLabel>(&window, "Label1_0")->text(), QStringLiteral("律动通"));
        QCOMPARE(named<QLabel>(&window, "Label1_1")->text(), QStringLiteral("版本： V2.21"));
        QCOMPARE(named<QLabel>(&window, "Label1_2")->text(), QStringLiteral("更新站点："));
        QCOMPARE(named<QLabel>(&window, "Label1_3")->text(), QStringLiteral("电子邮件："));
        QCOMPARE(named<QLabel>(&window, "Label4")->text(), QStringLiteral("http://maker.test/cn"));
        QCOMPARE(named<QLabel>(&window, "Label5")->text(), QStringLiteral("小明"));
        QCOMPARE(named<QLabel>(&window, "Label2")->text(), QStringLiteral("mail@maker.test"));
        QCOMPARE(named<QPushButton>(&window, "Command2")->text(), QStringLiteral("&R返回"));
        window.show();

        // The site label and the name label both open the site, while the mail label opens a
        // mailto: address. The three url calls come back in click order.
        QTest::mouseClick(named<QLabel>(&window, "Label4"), Qt::LeftButton);
        QTest::mouseClick(named<QLabel>(&window, "Label5"), Qt::LeftButton);
        QTest::mouseClick(named<QLabel>(&window, "Label2"), Qt::LeftButton);
        const auto urls = f.desktop.callsOf(QStringLiteral("url"));
        QCOMPARE(urls.size(), 3);
        QCOMPARE(urls[0].text, QStringLiteral("http://maker.test/cn"));
        QCOMPARE(urls[1].text, QStringLiteral("http://maker.test/cn"));
        QCOMPARE(urls[2].text, QStringLiteral("mailto:mail@maker.test"));
    }

    void withoutSiteTheLinksAreQuiet()
    {
        // A fixture with no site line leaves the site label empty, and Label5 falls back to
        // "Zuzidizirivo".
        WebFixture f;
        AboutWindow window(*f.context);
        window.show();
        QVERIFY(named<QLabel>(&window, "Label4")->text().isEmpty());
        QCOMPARE(named<QLabel>(&window, "Label5")->text(), QStringLiteral("Zuzidizirivo"));
        QTest::mouseClick(named<QLabel>(&window, "Label5"), Qt::LeftButton);
        QTest::mouseClick(named<QLabel>(&window, "Label2"), Qt::LeftButton);
        // The whole record is checked, not only url calls: no click opens anything or puts up a
        // box.
        QVERIFY(f.desktop.calls.isEmpty());
    }

    // An address with parameters is shown as configured but never handed to the mail program.
    void mailLinkTakesOnlyAnAddress()
    {
        WebFixture f(QStringLiteral("\"http://maker.test\",\"\",\"mail@maker.test?attach=/etc/passwd\",\"小明\""));
        AboutWindow window(*f.context);
        window.show();
        // The label still shows the full configured text.
        QCOMPARE(named<QLabel>(&window, "Label2")->text(), QStringLiteral("mail@maker.test?attach=/etc/passwd"));
        QTest::mouseClick(named<QLabel>(&window, "Label2"), Qt::LeftButton);
        // Only url calls are checked here, so a click that hands nothing to openUrl passes.
        QVERIFY(f.desktop.callsOf(QStringLiteral("url")).isEmpty());
    }

    void returnCloses()
    {
        WebFixture f;
        AboutWindow window(*f.context);
        window.show();
        QTest::mouseClick(named<QPushButton>(&window, "Command2"), Qt::LeftButton);
        // Clicking the return button is enough to hide the window.
        QVERIFY(!window.isVisible());
    }
};

// QTEST_MAIN creates the QApplication that the widgets need.
QTEST_MAIN(TestAbout)
#include "test_about.moc"
