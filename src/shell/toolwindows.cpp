// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/toolwindows.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace revo {

namespace {

// Tool windows stay above the permanent children, whichever child is active.
constexpr Qt::WindowFlags ToolFlags = Qt::SubWindow | Qt::WindowStaysOnTopHint;
// A fixed-size window has a title bar with its close box only.
constexpr Qt::WindowFlags FixedSizeFlags =
    ToolFlags | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

} // namespace

// The child window around a tool window. The tool window closes itself (its
// return button) or is closed through this one (the close box in any state,
// the frame); either way its close event reaches it once, and once it has
// accepted it this child window closes too and reports that the window was left.
class ToolSubWindow : public QMdiSubWindow
{
    Q_OBJECT

public:
    ToolSubWindow(QWidget *window, Qt::WindowFlags flags) : QMdiSubWindow(nullptr, flags), m_window(window)
    {
        setAttribute(Qt::WA_DeleteOnClose);
        setWidget(window);
    }

    QWidget *toolWindow() const { return m_window; }

    // For a frame with too little room: the window scrolls inside this one.
    void scrollWindow()
    {
        setWidget(nullptr);
        // Placed by hand, a window's controls need all of its size.
        if (!m_window->layout())
            m_window->setMinimumSize(m_window->size());
        auto *scroller = new QScrollArea;
        scroller->setObjectName(m_window->objectName() + QStringLiteral("Scroller"));
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        scroller->setWidget(m_window);
        m_window->show();
        setWidget(scroller);
        setWindowTitle(m_window->windowTitle());
        // Its closing is watched on the window itself, wherever it sits.
        m_window->installEventFilter(this);
    }

signals:
    void left();

protected:
    // Escape and Ctrl+F4 that no control inside took leave the window as its close box does.
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) ||
            (event->key() == Qt::Key_F4 && event->modifiers() == Qt::ControlModifier)) {
            close();
            return;
        }
        QMdiSubWindow::keyPressEvent(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_window || event->type() != QEvent::Close || m_left)
            return QMdiSubWindow::eventFilter(watched, event);
        QMdiSubWindow::eventFilter(watched, event);
        // The window's own close handler answers here, so its answer is known
        // even when the window is hidden (minimised or shaded) and never hides.
        static_cast<QObject *>(watched)->event(event);
        if (event->isAccepted()) {
            m_left = true;
            emit left();
            disposeAfterBoxes();
            // Inside the window's own close (or this one's), so the window gets no second close event.
            close();
        }
        return true;
    }

private:
    // A box the window opened is still in its own event loop, and the code
    // that opened it goes on when it returns: each box is ended, and the
    // window goes only after the last of them is gone.
    void disposeAfterBoxes()
    {
        const QList<QDialog *> dialogs = m_window->findChildren<QDialog *>();
        for (QDialog *box : dialogs) {
            if (!box->isVisible())
                continue;
            ++m_boxes;
            connect(box, &QObject::destroyed, this, [this] {
                if (--m_boxes == 0)
                    deleteLater();
            });
            box->reject();
        }
        if (m_boxes > 0)
            setAttribute(Qt::WA_DeleteOnClose, false);
    }

    QWidget *m_window;
    bool m_left = false;
    int m_boxes = 0;
};

ToolWindows::ToolWindows(ProgramContext &context, QMdiArea *area, QWidget *chart)
    : QObject(area), m_context(context), m_area(area), m_chart(chart)
{}

void ToolWindows::define(ToolWindow w, Placement placement, Builder build, HeightLimit limit)
{
    kind(w).placement = placement;
    kind(w).build = std::move(build);
    kind(w).limit = std::move(limit);
}

QWidget *ToolWindows::open(ToolWindow w)
{
    Kind &k = kind(w);
    if (!k.build)
        return nullptr;
    if (!k.sub) {
        QWidget *window = k.build();
        if (!window)
            return nullptr;
        // The size the window gave itself, or the one its layout asks for.
        QSize inner = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
        const bool fixedSize = window->minimumSize() == window->maximumSize();
        auto *sub = new ToolSubWindow(window, fixedSize ? FixedSizeFlags : ToolFlags);
        // Made without a parent, it took the toolkit's icon for its title bar.
        sub->setWindowIcon(m_area->window()->windowIcon());
        sub->setObjectName(window->objectName() + QStringLiteral("Window"));
        m_area->addSubWindow(sub);
        if (k.limit)
            inner = limit(sub, inner, fixedSize, k.limit());
        sub->resize(fit(sub, inner, fixedSize).grownBy(sub->contentsMargins()));
        if (fixedSize)
            sub->setFixedSize(sub->size());
        connect(sub, &ToolSubWindow::left, this, [this, w] { left(w); });
        k.sub = sub;
        place(sub, k.placement);
        m_context.toolWindowOpened(w);
    }
    // Its button brings a minimised or shaded window back as it was.
    if (k.sub->isMinimized() || k.sub->isShaded())
        k.sub->showNormal();
    k.sub->show();
    m_area->setActiveSubWindow(k.sub);
    return k.sub->toolWindow();
}

QWidget *ToolWindows::window(ToolWindow w) const
{
    const Kind &k = kind(w);
    return k.sub ? k.sub->toolWindow() : nullptr;
}

QMdiSubWindow *ToolWindows::subWindow(ToolWindow w) const
{
    return kind(w).sub;
}

std::optional<ToolWindow> ToolWindows::lastActive() const
{
    const QList<QMdiSubWindow *> history = m_area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto sub = history.crbegin(); sub != history.crend(); ++sub) {
        for (int i = 0; i < ToolWindowCount; ++i) {
            if (kind(static_cast<ToolWindow>(i)).sub == *sub)
                return static_cast<ToolWindow>(i);
        }
    }
    return std::nullopt;
}

QSize ToolWindows::fit(ToolSubWindow *sub, QSize inner, bool fixedSize) const
{
    const QSize room = m_area->viewport()->size().shrunkBy(sub->contentsMargins());
    if (room.isEmpty())
        return inner;
    // A laid-out window can shrink to its layout's minimum (its result list
    // gets shorter); any other keeps its size and scrolls when the frame is smaller.
    QWidget *window = sub->toolWindow();
    const QSize least =
        !fixedSize && window->layout() ? window->minimumSizeHint().expandedTo(window->minimumSize()) : inner;
    if (least.width() > room.width() || least.height() > room.height()) {
        sub->scrollWindow();
        const int bar = sub->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, sub);
        if (inner.height() > room.height())
            inner.rwidth() += bar;
        if (inner.width() > room.width())
            inner.rheight() += bar;
    }
    return inner.boundedTo(room);
}

QSize ToolWindows::limit(ToolSubWindow *sub, QSize inner, bool fixedSize, int outerHeight)
{
    QWidget *window = sub->toolWindow();
    const QMargins frame = sub->contentsMargins();
    const int height = std::max(window->minimumSizeHint().height(), outerHeight - frame.top() - frame.bottom());
    if (height >= inner.height())
        return inner;
    inner.setHeight(height);
    if (fixedSize)
        window->setFixedSize(inner);
    else
        window->resize(inner);
    return inner;
}

void ToolWindows::place(QMdiSubWindow *sub, Placement placement) const
{
    QPoint at(0, 0);
    if (placement == Placement::OverChart && m_chart) {
        const QRect chart = m_chart->geometry();
        at = chart.topLeft() + QPoint((chart.width() - sub->width()) / 2, (chart.height() - sub->height()) / 2);
        // A title bar pushed out of the frame could not be grabbed.
        at = QPoint(std::max(0, at.x()), std::max(0, at.y()));
    }
    sub->move(at);
}

void ToolWindows::bringForward()
{
    for (int i = 0; i < ToolWindowCount; ++i) {
        const auto w = static_cast<ToolWindow>(i);
        if (m_context.openFlag(w) && kind(w).sub)
            m_area->setActiveSubWindow(kind(w).sub);
    }
}

void ToolWindows::closeAll()
{
    for (Kind &k : m_kinds) {
        if (k.sub)
            k.sub->close();
    }
}

void ToolWindows::left(ToolWindow w)
{
    // Forgotten at once: opening it again builds a new window, as after an unload.
    kind(w).sub = nullptr;
    m_context.toolWindowLeft(w);
}

} // namespace revo

#include "toolwindows.moc"
