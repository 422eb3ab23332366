#include "web/about.h"
#include "webfixture.h"

#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace revo;

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void showsProductVersionAndLinks()
    {
        WebFixture f(QStringLiteral("\"http://maker.test\",\"\",\"mail@maker.test\",\"小明\""));
        about window(*f.context);
        QCOMPARE(window.windowTitle(), QStringLiteral("关于"));
        QCOMPARE(window.Label1[0]->text(), QStringLiteral("律动通"));
        QCOMPARE(window.Label1[1]->text(), QStringLiteral("版本： V2.21"));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label1_2"))->text(), QStringLiteral("更新站点："));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("Label1_3"))->text(), QStringLiteral("电子邮件："));
        QCOMPARE(window.Label4->text(), QStringLiteral("http://maker.test/cn"));
        QCOMPARE(window.Label5->text(), QStringLiteral("小明"));
        QCOMPARE(window.Label2->text(), QStringLiteral("mail@maker.test"));
        QCOMPARE(window.Command2->text(), QStringLiteral("&R返回"));
        window.show();

        QTest::mouseClick(window.Label4, Qt::LeftButton);
        QTest::mouseClick(window.Label5, Qt::LeftButton);
        QTest::mouseClick(window.Label2, Qt::LeftButton);
        const auto urls = f.desktop.callsOf(QStringLiteral("url"));
        QCOMPARE(urls.size(), 3);
        QCOMPARE(urls[0].text, QStringLiteral("http://maker.test/cn"));
        QCOMPARE(urls[1].text, QStringLiteral("http://maker.test/cn"));
        QCOMPARE(urls[2].text, QStringLiteral("mailto:mail@maker.test"));
    }

    void withoutSiteTheLinksAreQuiet()
    {
        WebFixture f;
        about window(*f.context);
        window.show();
        QVERIFY(window.Label4->text().isEmpty());
        QCOMPARE(window.Label5->text(), QStringLiteral("Zuzidizirivo"));
        QTest::mouseClick(window.Label5, Qt::LeftButton);
        QTest::mouseClick(window.Label2, Qt::LeftButton);
        QVERIFY(f.desktop.calls.isEmpty());
    }

    void countsItselfAndCentresOverTheCurve()
    {
        WebFixture f(QStringLiteral("\"http://maker.test\""));
        QMdiArea area;
        area.resize(1000, 800);
        auto *curve = new QWidget;
        curve->setObjectName(QStringLiteral("FormCurve"));
        QMdiSubWindow *curveFrame = area.addSubWindow(curve);
        curveFrame->setGeometry(0, 0, 800, 600);
        area.show();
        f.context->adsShowI = 2;
        f.context->setWindowFactory(ToolWindow::about, [&area](ProgramContext &c) -> QWidget * {
            return area.addSubWindow(new about(c));
        });
        QWidget *frame = f.context->openToolWindow(ToolWindow::about);
        QVERIFY(frame);
        QCOMPARE(f.context->adsShowI, 3);
        QVERIFY(f.context->openFlag(ToolWindow::about));
        QCOMPARE(frame->x(), (800 - frame->width()) / 2);
        QCOMPARE(frame->y(), (600 - frame->height()) / 2);

        auto *window = frame->findChild<about *>();
        f.context->redrawPending = false;
        QTest::mouseClick(window->Command2, Qt::LeftButton);
        QCOMPARE(f.context->adsShowI, 2);
        QVERIFY(f.context->redrawPending);
        QVERIFY(!f.context->openFlag(ToolWindow::about));
        QTRY_VERIFY(!f.context->toolWindow(ToolWindow::about));

        // Closed by its frame: counted out once, and not brought back.
        frame = f.context->openToolWindow(ToolWindow::about);
        QCOMPARE(f.context->adsShowI, 3);
        frame->close();
        QCOMPARE(f.context->adsShowI, 2);
        QVERIFY(!f.context->openFlag(ToolWindow::about));
        QTRY_VERIFY(!f.context->toolWindow(ToolWindow::about));
        QCOMPARE(f.context->adsShowI, 2);
    }
};

QTEST_MAIN(TestAbout)
#include "test_about.moc"
