// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/spinner.h"

#include "platform/accessibility.h"
#include "platform/geometry.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace revo {

Spinner::Spinner(QWidget *parent) : QScrollBar(Qt::Vertical, parent)
{
    // Each construction calls installAccessibility, so spinners report as spin buttons wherever
    // they are made; repeated calls are allowed.
    installAccessibility();
    setSingleStep(1);
    // A page step of 1 makes a click in the groove move one unit, as the arrows do.
    setPageStep(1);
    setFocusPolicy(Qt::StrongFocus);
    // The internal value is negated back: a range of 1..12 runs internally as -12..-1, and an
    // internal -5 reaches listeners as 5.
    connect(this, &QScrollBar::valueChanged, this, [this](int v) { emit spinChanged(-v); });
}

Spinner *makeSpinner(QWidget *parent, QAnyStringView name, int lowest, int highest, int value)
{
    auto *spinner = makeControl<Spinner>(parent, name);
    // The range is set before the value, so the value is clamped to the new range.
    spinner->setSpinRange(lowest, highest);
    spinner->setSpinValue(value);
    return spinner;
}

void Spinner::setSpinRange(int lowest, int highest)
{
    // Negating swaps the ends: setSpinRange(1, 31) gives an internal range of -31..-1, so the top
    // of the spin range is the internal minimum.
    setRange(-highest, -lowest);
}

void Spinner::setSpinValue(int v)
{
    setValue(-v);
}

void Spinner::drive(QLineEdit *field)
{
    m_field = field;
    // StrongFocus lets the field take the focus by click and by Tab, so its keys reach this
    // filter.
    field->setFocusPolicy(Qt::StrongFocus);
    field->installEventFilter(this);
}

void Spinner::setAccessibleNames(const QString &name)
{
    setAccessibleName(name);
    // A spinner that drives no field yet names only itself, so drive must come first for the field
    // to be named too.
    if (m_field)
        m_field->setAccessibleName(name);
}

void Spinner::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    // The style draws no focus on a scroll bar.
    if (!hasFocus())
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    // The rectangle is inset by one pixel so the 2-pixel pen stays inside the widget.
    p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
}

bool Spinner::eventFilter(QObject *watched, QEvent *event)
{
    // ShortcutOverride is watched too: accepting it keeps a window shortcut on these keys from
    // taking them before the KeyPress arrives.
    if (watched == m_field && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            if (event->type() == QEvent::ShortcutOverride) {
                event->accept();
            } else if (isEnabled()) {
                // A new KeyPress with the same key and modifiers goes to the bar, so QScrollBar's
                // own key handling steps it.
                QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers());
                QCoreApplication::sendEvent(this, &copy);
            }
            // Returning true in every case keeps the field from handling these keys itself, even
            // when the spinner is disabled.
            return true;
        default:
            break;
        }
    }
    return QScrollBar::eventFilter(watched, event);
}

} // namespace revo
