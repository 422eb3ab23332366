// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QTimer;
class QWidget;

namespace revo {

class BrowserPanel;
class ProgramContext;
class WebPanels;
struct PanelRow;

// The two rotating web panels of one window (1 strip, 2 chart, 3-5 searches):
// their frames, the rotation timer and, in the search windows, the wait for
// the configuration.
class AdPanels : public QObject
{
    Q_OBJECT

public:
    // nameLabels are shown while no panel or only one panel is up.
    AdPanels(ProgramContext &context, int window, QWidget *host, QList<QWidget *> nameLabels = {});

    int windowNumber() const { return m_window; }
    int page() const { return m_page; }
    BrowserPanel *newPanel() const { return m_newPanel; }
    BrowserPanel *defaultPanel() const { return m_defaultPanel; }
    QTimer *rotationTimer() const { return m_rotationTimer; }
    // Search windows only: polls until the version file has set the interval.
    QTimer *configurationWait() const { return m_configurationWait; }

    // The chart window's panels sit just below this button on small screens.
    void setSmallScreenTop(QWidget *button) { m_smallScreenTop = button; }

    // Sets browsers and frames from the table, the rotation interval, and
    // rotates once.
    void layOut();
    // The strip and chart windows, once the version file is read: their
    // small-screen rules first, then the layout.
    void applyConfiguration();

    // Shows the next page pair, or the name labels when no panel is shown.
    void rotate();
    void layOutOnceConfigured();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isSearchWindow() const;
    void setNameLabelsVisible(bool visible);
    void showPanel(BrowserPanel *panel, bool visible);
    // The part of the window its panels may cover.
    QRect panelArea() const;
    void place(BrowserPanel *panel);

    ProgramContext &m_context;
    WebPanels &m_web;
    BrowserPanel *m_newPanel = nullptr;
    BrowserPanel *m_defaultPanel = nullptr;
    QTimer *m_rotationTimer = nullptr;
    QTimer *m_configurationWait = nullptr;
    int m_window;
    QWidget *m_host;
    QList<QPointer<QWidget>> m_nameLabels;
    QPointer<QWidget> m_smallScreenTop;
    int m_page = 0;
};

} // namespace revo
