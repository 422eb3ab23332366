// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/context.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <optional>

class QMdiArea;
class QMdiSubWindow;

namespace revo {

class ToolSubWindow;

// Where a tool window opens in the frame's client area.
enum class Placement { FrameCorner, OverChart };

// The tool windows' one lifecycle. A window is built when it is opened, as a
// child window of the frame's MDI area with its caption in the title bar,
// above the permanent children; while it is open its flag is set and it
// counts as open. However it is left (its return button, its close box,
// the frame closing), its own closing steps run once, then its flag is
// cleared, it counts out and a redraw is requested. The windows themselves
// only close: none of them keeps any of this.
class ToolWindows : public QObject
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget *()>;
    // The most height a window may take in the frame, title bar included.
    using HeightLimit = std::function<int()>;

    // chart: the chart surface's child window, which OverChart centres on.
    ToolWindows(ProgramContext &context, QMdiArea *area, QWidget *chart);

    // Who builds a window and where it opens; a window without a builder never opens.
    // With a limit, the window is made shorter to keep within it, down to its minimum size hint.
    void define(ToolWindow w, Placement placement, Builder build, HeightLimit limit = {});
    // Opens the window, or brings it forward when it is open already; null when it cannot be built.
    QWidget *open(ToolWindow w);
    QWidget *window(ToolWindow w) const;
    QMdiSubWindow *subWindow(ToolWindow w) const;
    // The open window the user worked in last (a click on the panel makes the panel active); none without one.
    std::optional<ToolWindow> lastActive() const;
    // bringToolWindowsForward: each open window in the fixed order gets the focus, so the last ends up in front.
    void bringForward();
    // Every open window through its own closing steps, no questions asked.
    void closeAll();

private:
    struct Kind
    {
        Placement placement = Placement::FrameCorner;
        Builder build;
        HeightLimit limit;
        QPointer<ToolSubWindow> sub;
    };

    // The inner size of a new window in the frame's area, scrolling it when even its least does not fit.
    QSize fit(ToolSubWindow *sub, QSize inner, bool fixedSize) const;
    // The inner size of a new window kept within its limit.
    static QSize limit(ToolSubWindow *sub, QSize inner, bool fixedSize, int outerHeight);
    void place(QMdiSubWindow *sub, Placement placement) const;
    void left(ToolWindow w);
    Kind &kind(ToolWindow w) { return m_kinds[static_cast<size_t>(w)]; }
    const Kind &kind(ToolWindow w) const { return m_kinds[static_cast<size_t>(w)]; }

    ProgramContext &m_context;
    QMdiArea *m_area;
    QPointer<QWidget> m_chart;
    std::array<Kind, ToolWindowCount> m_kinds;
};

} // namespace revo
