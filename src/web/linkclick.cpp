#include "web/linkclick.h"

#include <QMouseEvent>
#include <QWidget>

namespace revo {

namespace {

class ClickFilter : public QObject
{
public:
    ClickFilter(QWidget *widget, std::function<void()> action) : QObject(widget), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const auto *widget = static_cast<QWidget *>(watched);
            if (mouse->button() == Qt::LeftButton && widget->isEnabled() &&
                widget->rect().contains(mouse->position().toPoint()))
                m_action();
        }
        return false;
    }

private:
    std::function<void()> m_action;
};

} // namespace

void onClick(QWidget *widget, std::function<void()> action)
{
    if (!widget)
        return;
    widget->installEventFilter(new ClickFilter(widget, std::move(action)));
    widget->setCursor(Qt::PointingHandCursor);
}

} // namespace revo
