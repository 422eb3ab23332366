#include "platform/spinner.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

using namespace revo;

class TestSpinner : public QObject
{
    Q_OBJECT

private slots:
    // Clicks on the arrows as a user makes them: top raises, bottom lowers,
    // and both stop at the ends of the range.
    void arrowsStepAndStop_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("top");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("expected");
        QTest::newRow("top raises") << 5 << true << 1 << 6;
        QTest::newRow("bottom lowers") << 5 << false << 2 << 3;
        QTest::newRow("stops at highest") << 9 << true << 3 << 10;
        QTest::newRow("stops at lowest") << 2 << false << 3 << 1;
    }
    void arrowsStepAndStop()
    {
        QFETCH(int, start);
        QFETCH(bool, top);
        QFETCH(int, clicks);
        QFETCH(int, expected);
        Spinner s;
        s.setSpinRange(1, 10);
        s.setSpinValue(start);
        s.resize(17, 120);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        const QPoint arrow(s.width() / 2, top ? 3 : s.height() - 3);
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(&s, Qt::LeftButton, {}, arrow);
        QCOMPARE(s.spinValue(), expected);
    }

    void keysAndSignal()
    {
        Spinner s;
        s.setSpinRange(1, 100);
        QCOMPARE(s.spinMinimum(), 1);
        QCOMPARE(s.spinMaximum(), 100);
        s.setSpinValue(3);
        QSignalSpy changed(&s, &Spinner::spinChanged);
        QTest::keyClick(&s, Qt::Key_Up);
        QTest::keyClick(&s, Qt::Key_Up);
        QTest::keyClick(&s, Qt::Key_Down);
        QCOMPARE(s.spinValue(), 4);
        QCOMPARE(changed.size(), 3);
        QCOMPARE(changed.last().first().toInt(), 4);
        s.setSpinValue(500);
        QCOMPARE(s.spinValue(), 100);
        // The highest value puts the thumb at the top.
        QCOMPARE(s.value(), s.minimum());
    }
};

QTEST_MAIN(TestSpinner)
#include "test_spinner.moc"
