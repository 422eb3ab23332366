/*
 * Builds the main window as an MDI area holding three frameless permanent children (the curve, its
 * panel and a strip below), wires them to each other and to the shared context, and runs start-up
 * and the two ways out. startUp must follow the constructor: it reads settings, shows and places
 * the children, loads both registers and starts two 100 ms timers. Timer1 clears the redrawn flag
 * while the frame is not in front, and Timer2 redraws the curve once each time it is back.
 * quitProgram writes settings before ending; closing by the frame only stops music and timers.
 */
#include "shell/mdimain.h"

#include "app/context.h"
#include "chart/form2.h"
#include "chart/formcurve.h"
#include "settings/backgroundmusic.h"
#include "shell/toolwindows.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

namespace revo {

MDImain::MDImain(ProgramContext &context, QWidget *parent) : QMainWindow(parent), m_context(context)
{
    setObjectName(QStringLiteral("MDImain"));
    m_context.mainFrame = this;
    setWindowTitle(ProgramContext::caption());
    // The default ends the application's event loop with status 0; quitProgram calls it last.
    endProgram = [] { QCoreApplication::exit(0); };

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("MDIClient"));
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area->setBackground(palette().window());
    // Lets eventFilter lay the children out again each time the area is resized.
    m_area->installEventFilter(this);
    setCentralWidget(m_area);

    m_curve = new FormCurve(context);
    m_panel = new Form2(context);
    m_form1 = new QWidget;
    m_form1->setObjectName(QStringLiteral("Form1"));
    m_curve->setPanel(m_panel);
    m_panel->setSurface(m_curve);
    // Each child is added hidden; startUp shows them only after the settings are read.
    m_panelWindow = addChild(m_panel);
    m_curveWindow = addChild(m_curve);
    m_form1Window = addChild(m_form1);

    m_panel->onShowForm = [this] { ShowForm(); };
    m_panel->onQuit = [this] { quitProgram(); };
    connect(m_curve, &FormCurve::showFormRequested, this, &MDImain::ShowForm);
    // Activating the curve's or the panel's sub-window runs that form's activation step; the strip
    // has none.
    connect(m_area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *w) {
        if (w == m_curveWindow)
            m_curve->Form_Activate();
        else if (w == m_panelWindow)
            m_panel->Form_Activate();
    });
    connect(&context, &ProgramContext::toolWindowClosed, this, [this] { m_context.redrawPending = true; });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &MDImain::Timer1_Timer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, &MDImain::Timer2_Timer);

    registerToolWindows(context);
    registerFrameHooks(*this);
}

MDImain::~MDImain()
{
    // The children go after this object has stopped being an MDImain: the area
    // must not call back into it while it removes its sub-windows.
    m_area->removeEventFilter(this);
    m_area->disconnect(this);
}

QMdiSubWindow *MDImain::addChild(QWidget *child)
{
    QMdiSubWindow *sub = m_area->addSubWindow(child, Qt::SubWindow | Qt::FramelessWindowHint);
    // For example, a child named "Form1" gets the sub-window "Form1Window".
    sub->setObjectName(child->objectName() + QStringLiteral("Window"));
    sub->hide();
    return sub;
}

void MDImain::startUp()
{
    setWindowTitle(ProgramContext::caption());
    m_context.dateAxisPending = false;
    m_context.openFlags.fill(false);
    m_context.adsShowI = 0;
    m_context.readSettings();

    m_panelWindow->show();
    m_curveWindow->show();
    m_form1Window->show();
    layOutChildren();

    m_panel->setChartDate(m_context.clock.today());
    // Cleared again after setChartDate, so setting the date leaves no axis update pending.
    m_context.dateAxisPending = false;
    // What could not be read is said once, after the frame is up.
    QStringList notices;
    for (const Sex sex : {Sex::Man, Sex::Woman}) {
        const QString notice = m_context.loadRegister(sex).notice;
        if (!notice.isEmpty())
            notices << notice;
    }
    m_panel->syncSpinners();

    m_panel->Form_Activate();
    m_curve->Form_Activate();
    // Both cleared, so Timer2 draws the chart on the first tick that finds the frame in front.
    m_context.redrawPending = false;
    m_foregroundRedrawn = false;

    if (m_context.music.playing)
        playMusic(m_context);
    Timer1->start();
    Timer2->start();
    if (!notices.isEmpty())
        m_context.desktop.message(this, QStringLiteral("提示"), notices.join(u'\n'));
}

void MDImain::layOutChildren()
{
    const QSize area = m_area->viewport()->size();
    // Worked example: a 1000×600 viewport gives the curve 800×462 at the origin, the panel 200×462
    // at x 800, and the strip 1000×138 at y 462; subtracting from the full size leaves no rounding
    // gap.
    const double w = area.width() / 100.0;
    const double h = area.height() / 100.0;
    const int curveWidth = static_cast<int>(80 * w);
    const int height = static_cast<int>(77 * h);
    m_curveWindow->setGeometry(0, 0, curveWidth, height);
    m_panelWindow->setGeometry(curveWidth, 0, area.width() - curveWidth, height);
    m_form1Window->setGeometry(0, height, area.width(), area.height() - height);
}

void MDImain::ShowForm()
{
    // Enum order: each open tool window is raised and focused in turn, so the last open one ends
    // on top.
    for (int i = 0; i < ToolWindowCount; ++i) {
        const auto w = static_cast<ToolWindow>(i);
        if (!m_context.openFlag(w))
            continue;
        if (QWidget *window = m_context.toolWindow(w)) {
            window->raise();
            window->activateWindow();
            window->setFocus(Qt::OtherFocusReason);
        }
    }
}

void MDImain::Timer1_Timer()
{
    if (!m_context.desktop.isForeground(this))
        m_foregroundRedrawn = false;
}

void MDImain::Timer2_Timer()
{
    // Draws at most once per return to the front; Timer1 re-arms it by clearing the flag.
    if (m_foregroundRedrawn || !m_context.desktop.isForeground(this))
        return;
    m_foregroundRedrawn = true;
    m_curve->Redraw();
    m_context.redrawPending = false;
}

void MDImain::stopMusic()
{
    revo::stopMusic(m_context);
}

void MDImain::quitProgram()
{
    m_quitting = true;
    stopMusic();
    m_panel->storeSelection();
    // Failures from any of the settings files are shown together, before the program ends.
    const QStringList errors = m_context.writeSettingsOnQuit();
    if (!errors.isEmpty())
        m_context.desktop.message(this, ProgramContext::caption(), errors.join(QLatin1Char('\n')));
    Timer1->stop();
    Timer2->stop();
    // Guarded because endProgram can be left empty.
    if (endProgram)
        endProgram();
}

void MDImain::closeEvent(QCloseEvent *event)
{
    // Closing by the window frame keeps the settings files as they were.
    if (!m_quitting)
        stopMusic();
    Timer1->stop();
    Timer2->stop();
    event->accept();
}

bool MDImain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize) {
        m_context.redrawPending = true;
        // Deferred with a zero-delay single shot so the layout runs after the resize is handled
        // and the viewport reports its new size.
        QTimer::singleShot(0, this, &MDImain::layOutChildren);
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace revo
