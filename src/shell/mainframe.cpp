// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/mainframe.h"

#include "app/context.h"
#include "chart/chartpanel.h"
#include "chart/chartsurface.h"
#include "platform/chinesefont.h"
#include "settings/backgroundmusic.h"
#include "shell/toolwindows.h"
#include "shell/wiring.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>

namespace revo {

// How long the first drawing waits for the frame to come to the front.
static constexpr int FirstDrawingWaitMs = 1000;

MainFrame::MainFrame(ProgramContext &context, QWidget *parent) : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("MDImain"));
    m_context.setFrame(this);
    setWindowTitle(ProgramContext::caption());
    // The tool windows inside take the frame's icon.
    setWindowIcon(QIcon(QStringLiteral(":/icons/revo.svg")));
    endProgram = [] { QCoreApplication::exit(0); };

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("MDIClient"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setBackground(palette().window());
    m_area->installEventFilter(this);
    // A maximised tool window stays the only maximised one: the permanent
    // children it covers keep their places when another child is activated.
    m_area->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(m_area);

    m_surface = new ChartSurface(context);
    m_panel = new ChartPanel(context);
    m_strip = new QWidget;
    m_strip->setObjectName(QStringLiteral("Form1"));
    m_surface->setPanel(m_panel);
    m_panel->setSurface(m_surface);
    // A frame too small for the panel scrolls it rather than cut off its controls.
    m_panelScroller = new QScrollArea;
    m_panelScroller->setObjectName(QStringLiteral("Form2Scroller"));
    m_panelScroller->setFrameShape(QFrame::NoFrame);
    m_panelScroller->setWidgetResizable(true);
    m_panelScroller->setWidget(m_panel);
    // Tab never stops on the scroller itself, only on the panel's controls.
    m_panelScroller->setFocusPolicy(Qt::NoFocus);
    m_panelWindow = addChild(m_panelScroller, QStringLiteral("Form2Window"));
    m_surfaceWindow = addChild(m_surface, QStringLiteral("FormCurveWindow"));
    m_stripWindow = addChild(m_strip, QStringLiteral("Form1Window"));
    // Frameless, so the titles are for screen readers only.
    m_panelWindow->setWindowTitle(QStringLiteral("控制面板"));
    m_surfaceWindow->setWindowTitle(m_surface->accessibleName());
    m_stripWindow->setWindowTitle(QStringLiteral("网页"));
    m_toolWindows = new ToolWindows(context, m_area, m_surfaceWindow);

    connect(m_panel, &ChartPanel::toolWindowRequested, m_toolWindows, &ToolWindows::open);
    connect(m_panel, &ChartPanel::toolWindowsForwardRequested, this, &MainFrame::bringToolWindowsForward);
    connect(m_panel, &ChartPanel::quitRequested, this, &MainFrame::quitProgram);
    connect(m_surface, &ChartSurface::toolWindowsForwardRequested, this, &MainFrame::bringToolWindowsForward);
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
        if (w == m_surfaceWindow)
            m_surface->becomeActive();
        else if (w == m_panelWindow)
            m_panel->becomeActive();
    });

    m_backgroundWatch = new QTimer(this);
    m_backgroundWatch->setObjectName(QStringLiteral("Timer1"));
    m_backgroundWatch->setInterval(100);
    connect(m_backgroundWatch, &QTimer::timeout, this, &MainFrame::noteBackground);
    m_foregroundWatch = new QTimer(this);
    m_foregroundWatch->setObjectName(QStringLiteral("Timer2"));
    m_foregroundWatch->setInterval(100);
    connect(m_foregroundWatch, &QTimer::timeout, this, &MainFrame::drawOnceInFront);

    // Ctrl+Tab and Ctrl+Shift+Tab go round the panel, the chart and the open tool windows.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab), this), &QShortcut::activated, this,
            [this] { activateNextWindow(1); });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), this), &QShortcut::activated, this,
            [this] { activateNextWindow(-1); });

    registerToolWindows(*this);
    registerFrameHooks(*this);
}

void MainFrame::activateNextWindow(int direction)
{
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *w : m_area->subWindowList(QMdiArea::CreationOrder)) {
        // The strip of web panels holds nothing to work with.
        if (w->isVisible() && w != m_stripWindow)
            windows << w;
    }
    if (windows.isEmpty())
        return;
    const qsizetype at = windows.indexOf(m_area->activeSubWindow());
    const qsizetype n = windows.size();
    m_area->setActiveSubWindow(windows.at(((at < 0 ? 0 : at + direction) % n + n) % n));
}

MainFrame::~MainFrame()
{
    // The children go after this object has stopped being an MainFrame: the area
    // must not call back into it while it removes its sub-windows.
    m_area->removeEventFilter(this);
    for (QMdiSubWindow *sub : {m_surfaceWindow, m_panelWindow, m_stripWindow})
        sub->removeEventFilter(this);
    m_area->disconnect(this);
}

QMdiSubWindow *MainFrame::addChild(QWidget *child, const QString &name)
{
    QMdiSubWindow *sub = m_area->addSubWindow(child, Qt::SubWindow | Qt::FramelessWindowHint);
    sub->setObjectName(name);
    sub->hide();
    sub->installEventFilter(this);
    return sub;
}

void MainFrame::startUp()
{
    setWindowTitle(ProgramContext::caption());
    m_context.clearDateAxisPending();
    m_context.clearToolWindows();
    m_context.readSettings();

    m_panelWindow->show();
    m_surfaceWindow->show();
    m_stripWindow->show();
    layOutChildren();

    m_panel->setChartDate(m_context.clock.today());
    m_context.clearDateAxisPending();
    // What could not be read is said once, after the frame is up.
    QStringList notices;
    for (const Sex sex : {Sex::Man, Sex::Woman}) {
        const QString notice = m_context.loadRegister(sex).notice;
        if (!notice.isEmpty())
            notices << notice;
    }
    m_panel->syncSpinners();

    m_panel->becomeActive();
    m_surface->becomeActive();
    // The readouts are true from the start, whenever the first drawing comes.
    m_surface->showReadings();
    m_context.clearRedrawPending();
    m_foregroundRedrawn = false;
    m_drawn = false;
    m_startedAt.start();

    if (m_context.music.playing)
        playMusic(m_context);
    m_backgroundWatch->start();
    m_foregroundWatch->start();
    // The keyboard starts in the panel, where the mnemonics of its buttons work.
    m_area->setActiveSubWindow(m_panelWindow);
    m_panel->focusManList();
    warnWithoutChineseFont(m_context.desktop, this, ProgramContext::caption());
    if (!notices.isEmpty())
        m_context.desktop.message(this, QStringLiteral("提示"), notices.join(u'\n'));
}

void MainFrame::layOutChildren()
{
    const QSize area = m_area->viewport()->size();
    const double w = area.width() / 100.0;
    const double h = area.height() / 100.0;
    const int curveWidth = static_cast<int>(80 * w);
    const int height = static_cast<int>(77 * h);
    m_surfaceWindow->setGeometry(0, 0, curveWidth, height);
    m_panelWindow->setGeometry(curveWidth, 0, area.width() - curveWidth, height);
    m_stripWindow->setGeometry(0, height, area.width(), area.height() - height);
}

void MainFrame::bringToolWindowsForward()
{
    m_toolWindows->bringForward();
}

void MainFrame::noteBackground()
{
    if (!m_context.desktop.isForeground(this))
        m_foregroundRedrawn = false;
}

void MainFrame::drawOnceInFront()
{
    if (m_foregroundRedrawn)
        return;
    if (m_context.desktop.isForeground(this)) {
        m_foregroundRedrawn = true;
    } else if (m_drawn || !isVisible() || m_startedAt.elapsed() < FirstDrawingWaitMs) {
        return;
    }
    // A frame that never comes to the front (opened unfocused) is drawn all the same.
    m_drawn = true;
    m_surface->redraw();
    m_context.clearRedrawPending();
}

void MainFrame::stopMusic()
{
    revo::stopMusic(m_context);
}

void MainFrame::quitProgram()
{
    m_quitting = true;
    stopMusic();
    m_panel->storeSelection();
    const QStringList errors = m_context.writeSettingsOnQuit();
    if (!errors.isEmpty())
        m_context.desktop.message(this, ProgramContext::caption(), errors.join(QLatin1Char('\n')));
    m_toolWindows->closeAll();
    m_backgroundWatch->stop();
    m_foregroundWatch->stop();
    if (endProgram)
        endProgram();
}

void MainFrame::closeEvent(QCloseEvent *event)
{
    // Closing by the window frame keeps the settings files as they were, and
    // ends the program whatever is open.
    m_toolWindows->closeAll();
    m_backgroundWatch->stop();
    m_foregroundWatch->stop();
    event->accept();
    if (m_quitting)
        return;
    stopMusic();
    if (endProgram)
        endProgram();
}

bool MainFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize) {
        m_context.requestRedraw();
        QTimer::singleShot(0, this, &MainFrame::layOutChildren);
    } else if (event->type() == QEvent::WindowStateChange &&
               (watched == m_surfaceWindow || watched == m_panelWindow || watched == m_stripWindow)) {
        // Nothing (a key, the area, a maximised neighbour) may maximise or
        // minimise a permanent child: it goes back to its place at once.
        auto *sub = static_cast<QMdiSubWindow *>(watched);
        if (sub->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            QTimer::singleShot(0, this, [this, sub] {
                sub->setWindowState(sub->windowState() &
                                    ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
                layOutChildren();
            });
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace revo
