// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/spinner.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace revo;

// Drives a Spinner through mouse clicks, keys, its accessibility interface and a line edit it
// drives. Every case checks the spin value the user sees, and each case builds its own Spinner.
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
        // Starting at 9, three clicks on the top arrow stop at 10 instead of reaching 12. Starting
        // at 2, three clicks down stop at 1.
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
        // A tall narrow bar 17 wide and 120 high puts the arrows at the top and bottom ends.
        s.resize(17, 120);
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        // Three pixels in from the top or bottom edge, in the middle of the width, lands on an
        // arrow.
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
        // Up, Up, Down takes 3 to 5 and back to 4. One spinChanged per step gives three emissions,
        // the last carrying 4.
        QTest::keyClick(&s, Qt::Key_Up);
        QTest::keyClick(&s, Qt::Key_Up);
        QTest::keyClick(&s, Qt::Key_Down);
        QCOMPARE(s.spinValue(), 4);
        QCOMPARE(changed.size(), 3);
        QCOMPARE(changed.last().first().toInt(), 4);
        // A value above the range is clamped to the maximum, 100.
        s.setSpinValue(500);
        QCOMPARE(s.spinValue(), 100);
        // The highest value puts the thumb at the top.
        QCOMPARE(s.value(), s.minimum());
    }

    // A screen reader gets the value the user sees, not the negated one inside.
    void screenReaderHearsRealValues()
    {
        Spinner s;
        s.setSpinRange(1901, 2050);
        s.setSpinValue(1979);
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&s);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::SpinBox);
        QAccessibleValueInterface *value = a->valueInterface();
        QVERIFY(value);
        QCOMPARE(value->currentValue().toInt(), 1979);
        QCOMPARE(value->minimumValue().toInt(), 1901);
        QCOMPARE(value->maximumValue().toInt(), 2050);
        QCOMPARE(a->text(QAccessible::Value), QStringLiteral("1979"));
        // The increase action moves one step, 1979 to 1980.
        a->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
        QCOMPARE(s.spinValue(), 1980);
        // A value set through the screen reader is clamped like any other, so 3000 becomes 2050.
        value->setCurrentValue(3000);
        QCOMPARE(s.spinValue(), 2050);
    }

    // The field a spinner drives takes the focus and steps it by the same keys.
    void fieldStepsItsSpinner_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected");
        // From 5, Up and PageUp both end at 6 and Down and PageDown both end at 4. Home goes to
        // the highest value, 10, and End to the lowest, 1.
        QTest::newRow("Up") << int(Qt::Key_Up) << 6;
        QTest::newRow("Down") << int(Qt::Key_Down) << 4;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << 6;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << 4;
        QTest::newRow("Home: the top") << int(Qt::Key_Home) << 10;
        QTest::newRow("End: the bottom") << int(Qt::Key_End) << 1;
    }
    void fieldStepsItsSpinner()
    {
        QFETCH(int, key);
        QFETCH(int, expected);
        QWidget window;
        QLineEdit field(&window);
        // A read-only field cannot take the keys as text edits, so only the spinner reacts to
        // them.
        field.setReadOnly(true);
        Spinner s(&window);
        s.setSpinRange(1, 10);
        s.setSpinValue(5);
        s.drive(&field);
        // The name given to the spinner also reaches the field it drives, as the check on the
        // field's accessible name shows.
        s.setAccessibleNames(QStringLiteral("画线速度"));
        QCOMPARE(field.focusPolicy(), Qt::StrongFocus);
        QCOMPARE(s.focusPolicy(), Qt::StrongFocus);
        QCOMPARE(field.accessibleName(), QStringLiteral("画线速度"));
        // The key goes to the field, not the spinner, yet the spinner's value moves.
        QTest::keyClick(&field, Qt::Key(key));
        QCOMPARE(s.spinValue(), expected);
        QTest::keyClick(&s, Qt::Key(key));
        // The same key on the spinner continues from the first result. A step key moves one more;
        // for example Up goes 5 to 6 to 7, which is 2*6-5. Home and End stay where they already
        // are.
        QCOMPARE(s.spinValue(), key == Qt::Key_Home || key == Qt::Key_End ? expected : 2 * expected - 5);
    }
};

QTEST_MAIN(TestSpinner)
#include "test_spinner.moc"
