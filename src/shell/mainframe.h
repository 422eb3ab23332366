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
class MainFrame : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainFrame(ProgramContext &context, QWidget *parent = nullptr);
    ~MainFrame() override;

    // The start-up sequence: settings, children, chart date, registers, music.
    void startUp();
    // Gives the focus to every open tool window, in the fixed order.
    void bringToolWindowsForward();
    // "&Q退出": music stopped and closed, the three settings files written,
    // every tool window closed, the end.
    void quitProgram();
    // Places the children: surface 80 % and panel 20 % wide, both 77 % high, the strip below.
    void layOutChildren();

    QMdiArea *mdiArea() const { return m_area; }
    ChartSurface *surface() const { return m_surface; }
    ChartPanel *panel() const { return m_panel; }
    QWidget *strip() const { return m_strip; }
    // The panel scrolls inside it when the frame leaves it too little room.
    QScrollArea *panelScroller() const { return m_panelScroller; }
    ToolWindows &toolWindows() const { return *m_toolWindows; }
    ProgramContext &context() const { return m_context; }
    // The foreground watch has drawn the chart since the frame last came to the front.
    bool foregroundRedrawn() const { return m_foregroundRedrawn; }

    // Ends the program; tests replace it.
    std::function<void()> endProgram;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void activateNextWindow(int direction);
    void noteBackground();
    void drawOnceInFront();
    void stopMusic();
    QMdiSubWindow *addChild(QWidget *child, const QString &name);

    ProgramContext &m_context;
    QMdiArea *m_area = nullptr;
    ChartSurface *m_surface = nullptr;
    ChartPanel *m_panel = nullptr;
    QScrollArea *m_panelScroller = nullptr;
    QWidget *m_strip = nullptr;
    QMdiSubWindow *m_surfaceWindow = nullptr;
    QMdiSubWindow *m_panelWindow = nullptr;
    QMdiSubWindow *m_stripWindow = nullptr;
    ToolWindows *m_toolWindows = nullptr;
    // Every 100 ms: whether the frame has left the front, and drawing the chart once it is back.
    QTimer *m_backgroundWatch = nullptr;
    QTimer *m_foregroundWatch = nullptr;
    bool m_foregroundRedrawn = false;
    bool m_drawn = false; // the chart has been drawn once since start-up
    QElapsedTimer m_startedAt;
    bool m_quitting = false;
};

} // namespace revo
