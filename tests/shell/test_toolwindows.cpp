// SPDX-License-Identifier: GPL-3.0-or-later
// The tool windows inside the running frame, on a real X server: opened from
// the panel's buttons, placed, counted, brought forward and left; and the
// panel still usable in a small frame.
#include "platform/geometry.h"
#include "platform/qtdesktop.h"
#include "registers/registereditor.h"
#include "shell/toolwindows.h"
#include "support/named.h"
#include "support/runningprogram.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTableWidget>
#include <QTimer>

using namespace revo;

Q_DECLARE_METATYPE(revo::ToolWindow)
Q_DECLARE_METATYPE(revo::Placement)

namespace {

QPushButton *buttonFor(ChartPanel &panel, ToolWindow w)
{
    switch (w) {
    case ToolWindow::manEditor:
        return named<QPushButton>(&panel, "Command6");
    case ToolWindow::womanEditor:
        return named<QPushButton>(&panel, "Command8");
    case ToolWindow::daySearch:
        return named<QPushButton>(&panel, "Command12");
    case ToolWindow::lunarConverter:
        return named<QPushButton>(&panel, "Command10");
    case ToolWindow::coupleSearch:
        return named<QPushButton>(&panel, "Command9");
    case ToolWindow::partnerSearch:
        return named<QPushButton>(&panel, "Command5");
    case ToolWindow::settings:
        return named<QPushButton>(&panel, "Command11");
    case ToolWindow::about:
        return named<QPushButton>(&panel, "Command3");
    case ToolWindow::guide: // without a maker's site
        return named<QPushButton>(&panel, "Command4");
    case ToolWindow::match:
        break; // from the chart's menu
    }
    return nullptr;
}

// Its button, or for the match window the chart's menu entry.
void askFor(RunningProgram &p, ToolWindow w)
{
    if (w == ToolWindow::match)
        p.surface().findChild<QAction *>(QStringLiteral("showMatch"))->trigger();
    else
        QTest::mouseClick(buttonFor(p.panel(), w), Qt::LeftButton);
}

QMdiSubWindow *openFromButton(RunningProgram &p, ToolWindow w)
{
    askFor(p, w);
    QMdiSubWindow *sub = p.frame->toolWindows().subWindow(w);
    if (sub && !QTest::qWaitForWindowExposed(sub))
        qWarning("%s never came up", qPrintable(toolWindowName(w)));
    return sub;
}

// A press and release on the child window's close box, where the style draws it.
void clickCloseBox(QMdiSubWindow *sub)
{
    QStyleOptionTitleBar bar;
    bar.initFrom(sub);
    bar.subControls = QStyle::SC_All;
    bar.titleBarFlags = sub->windowFlags();
    bar.titleBarState = sub->windowState();
    bar.state |= QStyle::State_Active;
    bar.rect = QRect(0, 0, sub->width(), sub->contentsMargins().top());
    const QRect box = sub->style()->subControlRect(QStyle::CC_TitleBar, &bar, QStyle::SC_TitleBarCloseButton, sub);
    // The child window acts on the control the pointer hovers, so the pointer moves there first.
    const QPoint at = box.center();
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, sub->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(sub, &event);
    }
}

QList<QMdiSubWindow *> toolWindowsInStackingOrder(RunningProgram &p)
{
    QList<QMdiSubWindow *> order;
    for (QMdiSubWindow *sub : p.frame->mdiArea()->subWindowList(QMdiArea::StackingOrder)) {
        for (int i = 0; i < ToolWindowCount; ++i) {
            if (sub == p.frame->toolWindows().subWindow(static_cast<ToolWindow>(i)))
                order << sub;
        }
    }
    return order;
}

// The three permanent children where the frame put them.
QList<QRect> permanentLayout(RunningProgram &p)
{
    return {p.surface().parentWidget()->geometry(), p.frame->panelScroller()->parentWidget()->geometry(),
            p.frame->strip()->parentWidget()->geometry()};
}

QList<QMdiSubWindow *> permanentChildren(RunningProgram &p)
{
    return {qobject_cast<QMdiSubWindow *>(p.surface().parentWidget()),
            qobject_cast<QMdiSubWindow *>(p.frame->panelScroller()->parentWidget()),
            qobject_cast<QMdiSubWindow *>(p.frame->strip()->parentWidget())};
}

QPushButton *returnButton(QWidget *window)
{
    return window->findChild<QPushButton *>(
        QLatin1String(window->objectName() == u"friends5" ? "Command1" : "Command3"));
}

enum class Leaving { MaximisedReturn, MaximisedCloseBox, MinimisedCloseBox, ShadedCloseBox, MinimisedButton };

} // namespace

Q_DECLARE_METATYPE(Leaving)

class TestToolWindows : public QObject
{
    Q_OBJECT

private slots:
    void eachOpensInsideTheFrame_data()
    {
        QTest::addColumn<ToolWindow>("tool");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Placement>("place");
        QTest::addColumn<bool>("fixedSize");
        QTest::newRow("addm") << ToolWindow::manEditor << "增加男性成员" << Placement::FrameCorner << true;
        QTest::newRow("addw") << ToolWindow::womanEditor << "增加女性成员" << Placement::FrameCorner << true;
        QTest::newRow("okdate3") << ToolWindow::daySearch << "查询综合指数较高的日期" << Placement::FrameCorner
                                 << false;
        QTest::newRow("baby4") << ToolWindow::coupleSearch << "优生、婚姻" << Placement::FrameCorner << false;
        QTest::newRow("friends5") << ToolWindow::partnerSearch << "找对象" << Placement::FrameCorner << false;
        QTest::newRow("calendar") << ToolWindow::lunarConverter << "阴阳转阳历" << Placement::OverChart << true;
        QTest::newRow("setting") << ToolWindow::settings << "设置" << Placement::OverChart << true;
        QTest::newRow("about") << ToolWindow::about << "关于" << Placement::OverChart << true;
        QTest::newRow("guide") << ToolWindow::guide << "使用说明" << Placement::FrameCorner << false;
        QTest::newRow("match") << ToolWindow::match << "两人合拍度" << Placement::OverChart << true;
    }

    // From its button: a child window of the frame's MDI area with the caption
    // in its title bar, at its place, above the permanent children, counted;
    // its close box takes it out again.
    void eachOpensInsideTheFrame()
    {
        QFETCH(ToolWindow, tool);
        QFETCH(QString, caption);
        QFETCH(Placement, place);
        QFETCH(bool, fixedSize);
        RunningProgram p;
        QMdiSubWindow *sub = openFromButton(p, tool);
        QVERIFY(sub);
        QCOMPARE(sub->mdiArea(), p.frame->mdiArea());
        QCOMPARE(sub->widget()->objectName(), toolWindowName(tool));
        QCOMPARE(sub->windowTitle(), caption);
        QVERIFY(p.context.openFlag(tool));
        QCOMPARE(p.context.openToolWindowCount(), 1);

        const QRect chart = p.surface().parentWidget()->geometry();
        if (place == Placement::FrameCorner) {
            QCOMPARE(sub->pos(), QPoint(0, 0));
        } else {
            QVERIFY2((sub->geometry().center() - chart.center()).manhattanLength() <= 2,
                     qPrintable(QStringLiteral("%1,%2").arg(sub->x()).arg(sub->y())));
        }
        QCOMPARE(sub->minimumSize() == sub->maximumSize(), fixedSize);
        QCOMPARE(bool(sub->windowFlags() & Qt::WindowMaximizeButtonHint), !fixedSize);
        QCOMPARE(sub->size() - sub->widget()->size(),
                 QSize(sub->contentsMargins().left() + sub->contentsMargins().right(),
                       sub->contentsMargins().top() + sub->contentsMargins().bottom()));

        // The panel becoming the active child leaves the window in front of it.
        p.frame->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(p.frame->panelScroller()->parentWidget()));
        QCOMPARE(p.frame->mdiArea()->subWindowList(QMdiArea::StackingOrder).last(), sub);

        // The button again brings it forward; it is not built twice.
        QWidget *window = sub->widget();
        askFor(p, tool);
        QCOMPARE(p.frame->toolWindows().window(tool), window);
        QCOMPARE(p.context.openToolWindowCount(), 1);
        QCOMPARE(p.frame->mdiArea()->activeSubWindow(), sub);

        p.context.clearRedrawPending();
        QPointer<QMdiSubWindow> guard(sub);
        clickCloseBox(sub);
        QVERIFY(!p.context.openFlag(tool));
        QCOMPARE(p.context.openToolWindowCount(), 0);
        QVERIFY(p.context.redrawPending());
        QVERIFY(!p.frame->toolWindows().window(tool));
        QTRY_VERIFY(guard.isNull());
    }

    // The return button of each leaves it the same way, and the next opening builds it anew.
    void returnButtonLeaves()
    {
        RunningProgram p;
        const std::pair<ToolWindow, const char *> returns[] = {
            {ToolWindow::manEditor, "Command1"},     {ToolWindow::womanEditor, "Command1"},
            {ToolWindow::daySearch, "Command3"},     {ToolWindow::coupleSearch, "Command3"},
            {ToolWindow::partnerSearch, "Command1"}, {ToolWindow::lunarConverter, "Command1"},
            {ToolWindow::settings, "Command1"},      {ToolWindow::about, "Command2"},
            {ToolWindow::guide, "returnButton"},     {ToolWindow::match, "Command1"},
        };
        for (const auto &[tool, name] : returns) {
            QMdiSubWindow *sub = openFromButton(p, tool);
            QVERIFY(sub);
            QPointer<QWidget> window = sub->widget();
            p.context.clearRedrawPending();
            QTest::mouseClick(window->findChild<QPushButton *>(QLatin1String(name)), Qt::LeftButton);
            QVERIFY2(!p.context.openFlag(tool), name);
            QCOMPARE(p.context.openToolWindowCount(), 0);
            QVERIFY(p.context.redrawPending());
            QTRY_VERIFY(window.isNull());
        }
        QMdiSubWindow *again = openFromButton(p, ToolWindow::about);
        QVERIFY(again && again->isVisible());
        QCOMPARE(p.context.openToolWindowCount(), 1);
    }

    // A click on the chart gives each open window the focus in the fixed order:
    // the last of them ends up active and in front.
    void showFormOrder()
    {
        RunningProgram p;
        // Opened in the reverse of the order bringToolWindowsForward uses.
        for (ToolWindow w : {ToolWindow::lunarConverter, ToolWindow::settings, ToolWindow::daySearch,
                             ToolWindow::womanEditor, ToolWindow::about})
            QVERIFY(openFromButton(p, w));
        QCOMPARE(p.context.openToolWindowCount(), 5);
        QTest::mouseClick(&p.surface(), Qt::LeftButton, {}, QPoint(5, 5));
        ToolWindows &tools = p.frame->toolWindows();
        const QList<QMdiSubWindow *> expected{
            tools.subWindow(ToolWindow::about), tools.subWindow(ToolWindow::womanEditor),
            tools.subWindow(ToolWindow::daySearch), tools.subWindow(ToolWindow::settings),
            tools.subWindow(ToolWindow::lunarConverter)};
        QCOMPARE(toolWindowsInStackingOrder(p), expected);
        QCOMPARE(p.frame->mdiArea()->activeSubWindow(), tools.subWindow(ToolWindow::lunarConverter));
        // A click on the panel's background does the same.
        p.frame->mdiArea()->setActiveSubWindow(tools.subWindow(ToolWindow::about));
        QTest::mouseClick(named<QLabel>(&p.panel(), "Label9"), Qt::LeftButton);
        QCOMPARE(p.frame->mdiArea()->activeSubWindow(), tools.subWindow(ToolWindow::lunarConverter));
    }

    // Closing the frame closes every tool window through its own closing steps.
    void closingTheFrameClosesThemAll()
    {
        RunningProgram p;
        for (int i = 0; i < ToolWindowCount; ++i)
            QVERIFY(openFromButton(p, static_cast<ToolWindow>(i)));
        QCOMPARE(p.context.openToolWindowCount(), ToolWindowCount);
        QSignalSpy handedBack(&p.context, &ProgramContext::chartDateHandedBack);
        QVERIFY(p.frame->close());
        QCOMPARE(handedBack.count(), 2); // the day and couple searches hand their dates back
        QCOMPARE(p.context.openToolWindowCount(), 0);
        for (int i = 0; i < ToolWindowCount; ++i)
            QVERIFY(!p.context.openFlag(static_cast<ToolWindow>(i)));
        QCOMPARE(p.ended, 1);
    }

    void windowStatesKeepTheLayout_data()
    {
        QTest::addColumn<ToolWindow>("tool");
        QTest::addColumn<Leaving>("way");
        for (ToolWindow tool : {ToolWindow::daySearch, ToolWindow::coupleSearch, ToolWindow::partnerSearch}) {
            const QByteArray name = toolWindowName(tool).toLatin1();
            QTest::newRow(name + " maximised, 返回") << tool << Leaving::MaximisedReturn;
            QTest::newRow(name + " maximised, close box") << tool << Leaving::MaximisedCloseBox;
            QTest::newRow(name + " minimised, close box") << tool << Leaving::MinimisedCloseBox;
            QTest::newRow(name + " shaded, close box") << tool << Leaving::ShadedCloseBox;
            QTest::newRow(name + " minimised, its button") << tool << Leaving::MinimisedButton;
        }
    }

    // Whatever state a search window is left in, the permanent children keep
    // their places and states, the closing steps run once, and the next
    // window opens at its own place.
    void windowStatesKeepTheLayout()
    {
        QFETCH(ToolWindow, tool);
        QFETCH(Leaving, way);
        RunningProgram p;
        const QList<QRect> layout = permanentLayout(p);
        QMdiSubWindow *sub = openFromButton(p, tool);
        QVERIFY(sub);
        QPointer<QWidget> window = sub->widget();
        QSignalSpy handedBack(&p.context, &ProgramContext::chartDateHandedBack);

        switch (way) {
        case Leaving::MaximisedReturn:
        case Leaving::MaximisedCloseBox:
            sub->showMaximized();
            QCOMPARE(sub->geometry(), p.frame->mdiArea()->viewport()->rect());
            // Activating the others, by hand or by Ctrl+Tab, maximises none of them.
            for (QMdiSubWindow *child : permanentChildren(p))
                p.frame->mdiArea()->setActiveSubWindow(child);
            p.frame->mdiArea()->setActiveSubWindow(sub);
            QTest::keyClick(sub, Qt::Key_Tab, Qt::ControlModifier);
            QTest::keyClick(p.frame->mdiArea()->activeSubWindow(), Qt::Key_Tab, Qt::ControlModifier);
            break;
        case Leaving::MinimisedCloseBox:
        case Leaving::MinimisedButton:
            sub->showMinimized();
            break;
        case Leaving::ShadedCloseBox:
            sub->showShaded();
            break;
        }
        QTest::qWait(50);
        for (QMdiSubWindow *child : permanentChildren(p))
            QVERIFY2(!(child->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)),
                     qPrintable(child->objectName()));
        QCOMPARE(permanentLayout(p), layout);
        QVERIFY(p.context.openFlag(tool));

        p.context.clearRedrawPending();
        if (way == Leaving::MinimisedButton) {
            // The button brings it back as it was, and it is not built anew.
            QTest::mouseClick(buttonFor(p.panel(), tool), Qt::LeftButton);
            QCOMPARE(p.frame->toolWindows().subWindow(tool), sub);
            QVERIFY(!sub->isMinimized());
            QVERIFY(window->isVisible());
            QCOMPARE(p.frame->mdiArea()->activeSubWindow(), sub);
            QCOMPARE(p.context.openToolWindowCount(), 1);
            return;
        }
        if (way == Leaving::MaximisedReturn)
            QTest::mouseClick(returnButton(window), Qt::LeftButton);
        else
            clickCloseBox(sub);
        QVERIFY(!p.context.openFlag(tool));
        QCOMPARE(p.context.openToolWindowCount(), 0);
        QVERIFY(p.context.redrawPending());
        QCOMPARE(handedBack.count(), tool == ToolWindow::partnerSearch ? 0 : 1);
        QTRY_VERIFY(window.isNull());
        QTest::qWait(50);
        QCOMPARE(permanentLayout(p), layout);
        for (QMdiSubWindow *child : permanentChildren(p))
            QVERIFY(!(child->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)));

        QMdiSubWindow *next = openFromButton(p, ToolWindow::settings);
        QVERIFY(next);
        QVERIFY((next->geometry().center() - layout.at(0).center()).manhattanLength() <= 2);
        QVERIFY(!next->isMaximized());
        QCOMPARE(p.context.openToolWindowCount(), 1);
    }

    void closingAWindowEndsItsBox_data()
    {
        QTest::addColumn<ToolWindow>("tool");
        QTest::addColumn<QString>("button"); // the button that makes it ask
        QTest::addColumn<bool>("byFrame");   // the frame closes, else the window's close box
        const std::pair<ToolWindow, const char *> asking[] = {{ToolWindow::daySearch, "Command4"},
                                                              {ToolWindow::coupleSearch, "Command4"},
                                                              {ToolWindow::partnerSearch, "Command3"},
                                                              {ToolWindow::manEditor, "Command2"}};
        for (const auto &[tool, button] : asking) {
            const QByteArray name = toolWindowName(tool).toLatin1();
            QTest::newRow(name + ", close box") << tool << button << false;
            QTest::newRow(name + ", frame closed") << tool << button << true;
        }
    }

    // A window closed while its own box is up (as automation can do) takes
    // the box down with it; neither is deleted twice, and the closing steps run once.
    void closingAWindowEndsItsBox()
    {
        QFETCH(ToolWindow, tool);
        QFETCH(QString, button);
        QFETCH(bool, byFrame);
        RunningProgram p;
        QtDesktop boxes;
        p.desktop.realBoxes = &boxes;
        QMdiSubWindow *sub = openFromButton(p, tool);
        QVERIFY(sub);
        QPointer<QWidget> window = sub->widget();
        if (tool == ToolWindow::manEditor) {
            // A man without a name: the editor asks, then goes on to mark the cell.
            auto *grid = window->findChild<QTableWidget *>(QStringLiteral("MSFlexGrid1"));
            QVERIFY(grid);
            grid->item(0, 0)->setText(QString());
        }
        QPointer<QWidget> box;
        bool boxSeen = false;
        QTimer whileUp;
        whileUp.setInterval(20);
        connect(&whileUp, &QTimer::timeout, this, [&] {
            box = QApplication::activeModalWidget();
            if (!box)
                return;
            boxSeen = true;
            whileUp.stop();
            if (byFrame)
                p.frame->close();
            else
                clickCloseBox(sub);
        });
        whileUp.start();
        QTest::mouseClick(window->findChild<QPushButton *>(button), Qt::LeftButton);
        QVERIFY(boxSeen);
        QCOMPARE(p.desktop.callsOf(QStringLiteral("message")).size(), 1);
        QTRY_VERIFY(window.isNull());
        QVERIFY(box.isNull());
        QVERIFY(!p.context.openFlag(tool));
        QCOMPARE(p.context.openToolWindowCount(), 0);
        QCOMPARE(p.ended, byFrame ? 1 : 0);
    }

    void everyWindowFitsTheFrame_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<ToolWindow>("tool");
        for (const QSize screen : {QSize(1280, 720), QSize(1280, 700), QSize(800, 600), QSize(1024, 768)}) {
            for (int i = 0; i < ToolWindowCount; ++i) {
                const auto tool = static_cast<ToolWindow>(i);
                QTest::newRow(qPrintable(
                    QStringLiteral("%1x%2 %3").arg(screen.width()).arg(screen.height()).arg(toolWindowName(tool))))
                    << screen << tool;
            }
        }
    }

    // Each window, title bar included, lies inside the frame's area, a
    // register editor above the strip, and a search window's result list ends
    // inside it, so every row can be reached.
    void everyWindowFitsTheFrame()
    {
        QFETCH(QSize, screen);
        QFETCH(ToolWindow, tool);
        RunningProgram p({.screen = screen});
        QMdiSubWindow *sub = openFromButton(p, tool);
        QVERIFY(sub);
        const QRect area = p.frame->mdiArea()->viewport()->rect();
        QVERIFY2(area.contains(sub->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                .arg(sub->x())
                                .arg(sub->y())
                                .arg(sub->width())
                                .arg(sub->height())
                                .arg(area.width())
                                .arg(area.height())));
        if (tool == ToolWindow::manEditor || tool == ToolWindow::womanEditor) {
            const int stripTop = p.frame->strip()->mapTo(p.frame->mdiArea()->viewport(), QPoint(0, 0)).y();
            QVERIFY2(sub->geometry().bottom() < stripTop,
                     qPrintable(QStringLiteral("%1 below %2").arg(sub->geometry().bottom()).arg(stripTop)));
            // Shorter on a small screen, its controls all show and nothing scrolls.
            QVERIFY(!qobject_cast<QScrollArea *>(sub->widget()));
            auto *editor = qobject_cast<RegisterEditor *>(sub->widget());
            QVERIFY(editor);
            QVERIFY(editor->rect().contains(named<QPushButton>(editor, "Command1")->geometry()));
            // The grid follows its height.
            QCOMPARE(named<QTableWidget>(editor, "MSFlexGrid1")->height(),
                     editor->height() - twipsToPixels(500, editor));
        }
        auto *list = sub->widget()->findChild<QWidget *>(QStringLiteral("List1"));
        if (!list)
            return;
        QVERIFY(list->height() >= 100);
        // Where even the shortest list leaves the window too big, the window scrolls down to the list's end.
        if (auto *scroller = qobject_cast<QScrollArea *>(sub->widget())) {
            scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
            scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
            QVERIFY(scroller->viewport()->rect().contains(
                QRect(list->mapTo(scroller->viewport(), QPoint(0, 0)), list->size()).bottomRight()));
            return;
        }
        QVERIFY(sub->rect().contains(QRect(list->mapTo(sub, QPoint(0, 0)), list->size())));
    }

    void panelUsableInASmallFrame_data()
    {
        QTest::addColumn<QSize>("frameSize");
        QTest::newRow("900x560") << QSize(900, 560);
        QTest::newRow("640x400") << QSize(640, 400); // narrower and lower than the panel's controls
    }

    // In a small frame on a large screen every control of the panel can still
    // be reached (scrolled into view where needed) and clicked.
    void panelUsableInASmallFrame()
    {
        QFETCH(QSize, frameSize);
        RunningProgram p({.frame = frameSize});
        QTRY_VERIFY(!named<QTimer>(&p.panel(), "TimerScreenSize")->isActive());
        QScrollArea *scroller = p.frame->panelScroller();
        QList<QWidget *> controls;
        for (QWidget *w :
             named<QFrame>(&p.panel(), "Frame1")->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->isVisible() && (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w)))
                controls << w;
        }
        QCOMPARE(controls.size(), 16);
        for (QWidget *control : std::as_const(controls)) {
            p.frame->toolWindows().closeAll();
            scroller->ensureWidgetVisible(control, 0, 0);
            const QPoint centre = control->mapTo(p.frame.get(), control->rect().center());
            QVERIFY2(p.frame->rect().contains(centre), qPrintable(control->objectName()));
            QCOMPARE(p.frame->childAt(centre), control);
            // Where it shows, it takes the click.
            if (auto *button = qobject_cast<QAbstractButton *>(control)) {
                QSignalSpy clicked(button, &QAbstractButton::clicked);
                QTest::mouseClick(button, Qt::LeftButton);
                QCOMPARE(clicked.count(), 1);
            }
        }
        p.frame->toolWindows().closeAll();
        // Where the panel fits, nothing scrolls and Frame1 stays centred.
        p.frame->resize(1280, 1024);
        QTRY_COMPARE(named<QFrame>(&p.panel(), "Frame1")->y(),
                     (p.panel().height() - named<QFrame>(&p.panel(), "Frame1")->height()) / 2);
        QTRY_VERIFY(!scroller->verticalScrollBar()->isVisible());
        QTRY_VERIFY(!scroller->horizontalScrollBar()->isVisible());
    }
};

QTEST_MAIN(TestToolWindows)
#include "test_toolwindows.moc"
