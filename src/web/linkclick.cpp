// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/linkclick.h"

#include "platform/accessibility.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace revo {

namespace {

// Turns any widget into a link that works with both mouse and keyboard by installing a ClickFilter
// that the widget owns. The filter runs the action on Return, Enter or Space, or on a left-button
// release inside the widget, as long as the widget is enabled. While the widget has focus, the
// filter swaps in the palette's selection colours and puts the saved palette back on focus out.
// onClick also sets a pointing cursor and strong focus, so Tab reaches the widget, and marks it as
// a link.
class ClickFilter : public QObject
{
public:
    ClickFilter(QWidget *widget, std::function<void()> action) : QObject(widget), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *target = static_cast<QWidget *>(watched);
        switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
                if (target->isEnabled())
                    m_action();
                // These keys are consumed even on a disabled widget, so the widget itself never
                // gets them.
                return true;
            }
            return false;
        }
        case QEvent::FocusIn: {
            // Focus shown in the palette's selection colours, whatever the link's own.
            m_unfocused = target->palette();
            // Auto-fill is saved because it is forced on to paint the Window colour and must be
            // restored on focus out.
            m_filled = target->autoFillBackground();
            QPalette p = m_unfocused;
            p.setColor(QPalette::Window, p.color(QPalette::Highlight));
            p.setColor(QPalette::WindowText, p.color(QPalette::HighlightedText));
            target->setPalette(p);
            target->setAutoFillBackground(true);
            return false;
        }
        case QEvent::FocusOut:
            target->setPalette(m_unfocused);
            target->setAutoFillBackground(m_filled);
            return false;
        default:
            break;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const auto *widget = static_cast<QWidget *>(watched);
            // A release outside the widget's rectangle does nothing, so dragging away cancels the
            // click.
            if (mouse->button() == Qt::LeftButton && widget->isEnabled() &&
                widget->rect().contains(mouse->position().toPoint()))
                m_action();
        }
        return false;
    }

private:
    std::function<void()> m_action;
    QPalette m_unfocused;
    bool m_filled = false;
};

} // namespace

void onClick(QWidget *widget, std::function<void()> action)
{
    if (!widget)
        return;
    // The widget is the filter's parent and deletes it; calling onClick twice installs two
    // filters, and both run.
    widget->installEventFilter(new ClickFilter(widget, std::move(action)));
    widget->setCursor(Qt::PointingHandCursor);
    widget->setFocusPolicy(Qt::StrongFocus);
    markAsLink(widget);
}

} // namespace revo
