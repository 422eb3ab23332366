// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/accessibility.h"

#include "platform/spinner.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>

namespace revo {

namespace {

// The dynamic property that markAsLink sets and programControls reads to pick LinkAccessible.
constexpr char LinkProperty[] = "revoLink";

// Presents a Spinner as a spin box whose value, range and one-step actions are read and set
// through the Spinner's own accessors.
class SpinnerAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit SpinnerAccessible(Spinner *spinner) : QAccessibleWidget(spinner, QAccessible::SpinBox) {}

    Spinner *spinner() const { return static_cast<Spinner *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Handing back the value interface here is what lets assistive tools reach currentValue
        // and the range members below.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return QString::number(spinner()->spinValue());
        return QAccessibleWidget::text(t);
    }

    QVariant currentValue() const override { return spinner()->spinValue(); }
    // A variant that does not convert to a number gives toInt 0.
    void setCurrentValue(const QVariant &value) override { spinner()->setSpinValue(value.toInt()); }
    QVariant maximumValue() const override { return spinner()->spinMaximum(); }
    QVariant minimumValue() const override { return spinner()->spinMinimum(); }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString &name) override
    {
        // Increase and decrease step by one through setSpinValue; any other action goes to the
        // base class.
        if (name == increaseAction())
            spinner()->setSpinValue(spinner()->spinValue() + 1);
        else if (name == decreaseAction())
            spinner()->setSpinValue(spinner()->spinValue() - 1);
        else
            QAccessibleWidget::doAction(name);
    }
};

class LinkAccessible : public QAccessibleWidget
{
public:
    explicit LinkAccessible(QWidget *w) : QAccessibleWidget(w, QAccessible::Link) {}

    // A link without a text (no maker's site configured) leads nowhere.
    QAccessible::Role role() const override
    {
        // The widget's "text" property decides the role: empty reads as static text, anything else
        // as a link.
        return widget()->property("text").toString().isEmpty() ? QAccessible::StaticText : QAccessible::Link;
    }

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        // Without an accessible name the link's own text is its name.
        if (t == QAccessible::Name && s.isEmpty())
            s = widget()->property("text").toString();
        return s;
    }
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }
    void doAction(const QString &name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // Pressing is a Return key sent straight to the widget, so it goes through the widget's
        // own key handling.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(widget(), &press);
    }
};

QAccessibleInterface *programControls(const QString &className, QObject *object)
{
    // Returning nullptr for other objects leaves them to Qt's other factories and its default
    // interfaces.
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("revo::Spinner"))
        return new SpinnerAccessible(static_cast<Spinner *>(object));
    // Any widget marked with the link property becomes a link, whatever its class.
    if (object->property(LinkProperty).toBool())
        return new LinkAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static bool installed = false;
    // The static flag installs the factory once however many callers ask.
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(programControls);
}

void markAsLink(QWidget *widget)
{
    // The factory is installed first so the marked widget is served by it when its interface is
    // built.
    installAccessibility();
    widget->setProperty(LinkProperty, true);
}

void describeGroup(const QString &group, std::initializer_list<QWidget *> members)
{
    // Every member gets the group's name as its accessible description.
    for (QWidget *w : members)
        w->setAccessibleDescription(group);
}

void setTabChain(std::initializer_list<QWidget *> widgets)
{
    QWidget *previous = nullptr;
    // Each widget is chained after the one before it; with fewer than two widgets nothing is set.
    for (QWidget *w : widgets) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace revo
