// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QMainWindow>

#include <functional>

class QMdiArea;
class QMdiSubWindow;
class QScrollArea;
class QTimer;

namespace revo {

class ChartPanel;
class ChartSurface;
class ProgramContext;
class ToolWindows;

// The main frame: start-up, the three permanent children, the tool windows
// above them, the foreground watch, and the two ways out.
class MDImain : public QMainWindow
{
    Q_OBJECT

public:
    explicit MDImain(ProgramContext &context, QWidget *parent = nullptr);
    ~MDImain() override;

    // The start-up sequence: settings, children, chart date, registers, music.
    void startUp();
    // Gives the focus to every open tool window, in the fixed order.
    void ShowForm();
    // "&Q退出": music stopped and closed, the three settings files written,
    // every tool window closed, the end.
    void quitProgram();
    // Places the children: surface 80 % and panel 20 % wide, both 77 % high, the strip below.
    void layOutChildren();

    QMdiArea *mdiArea() const { return m_area; }
    ChartSurface *surface() const { return m_curve; }
    ChartPanel *panel() const { return m_panel; }
    QWidget *form1() const { return m_form1; }
    // The panel scrolls inside it when the frame leaves it too little room.
    QScrollArea *panelScroller() const { return m_panelScroller; }
    ToolWindows &toolWindows() const { return *m_toolWindows; }
    ProgramContext &context() const { return m_context; }
    // The foreground watch has drawn the chart since the frame last came to the front.
    bool foregroundRedrawn() const { return m_foregroundRedrawn; }

    // Ends the program; tests replace it.
    std::function<void()> endProgram;

    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void activateNextWindow(int direction);
    void Timer1_Timer();
    void Timer2_Timer();
    void stopMusic();
    QMdiSubWindow *addChild(QWidget *child, const QString &name);

    ProgramContext &m_context;
    QMdiArea *m_area = nullptr;
    ChartSurface *m_curve = nullptr;
    ChartPanel *m_panel = nullptr;
    QScrollArea *m_panelScroller = nullptr;
    QWidget *m_form1 = nullptr;
    QMdiSubWindow *m_curveWindow = nullptr;
    QMdiSubWindow *m_panelWindow = nullptr;
    QMdiSubWindow *m_form1Window = nullptr;
    ToolWindows *m_toolWindows = nullptr;
    bool m_foregroundRedrawn = false;
    bool m_drawn = false; // the chart has been drawn once since start-up
    QElapsedTimer m_startedAt;
    bool m_quitting = false;
};

} // namespace revo
