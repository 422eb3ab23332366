#pragma once

#include <QScrollBar>

namespace revo {

// A vertical scroll bar used as a spinner: the highest value sits at the top,
// and the upper arrow, the Up key and the wheel turned up all increment.
// QScrollBar's inverted appearance moves the thumb but not the arrows, so the
// bar runs internally over the negated range.
class Spinner : public QScrollBar
{
    Q_OBJECT

public:
    explicit Spinner(QWidget *parent = nullptr);

    void setSpinRange(int lowest, int highest);
    int spinValue() const { return -value(); }
    // Clamped to the range; emits spinChanged when the value moves.
    void setSpinValue(int v);
    int spinMinimum() const { return -maximum(); }
    int spinMaximum() const { return -minimum(); }

signals:
    void spinChanged(int value);
};

} // namespace revo
