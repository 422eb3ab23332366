// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAnyStringView>
#include <QScrollBar>

class QLineEdit;

namespace revo {

// A vertical scroll bar used as a spinner: the highest value sits at the top,
// and the upper arrow, the Up key and the wheel turned up all increment.
// QScrollBar's inverted appearance moves the thumb but not the arrows, so the
// bar runs internally over the negated range; screen readers get the real one.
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

    // The field that shows this spinner's value takes the focus too, and its
    // Up, Down, PageUp, PageDown, Home and End step the spinner.
    void drive(QLineEdit *field);
    // What a screen reader calls the spinner and the field it drives.
    void setAccessibleNames(const QString &name);

signals:
    void spinChanged(int value);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_field = nullptr;
};

// A window's spinner under its objectName, over lowest..highest at value.
Spinner *makeSpinner(QWidget *parent, QAnyStringView name, int lowest, int highest, int value);

} // namespace revo
