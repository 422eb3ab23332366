// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/form2.h"

#include "app/context.h"
#include "chart/chartsurface.h"
#include "lunar/lunarlookup.h"
#include "model/calendar.h"
#include "platform/accessibility.h"
#include "platform/datespinners.h"
#include "platform/geometry.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolTip>

#include <algorithm>

namespace revo {

namespace {

// The parent owns the new widget and deletes it with itself; the object name is what the layout
// and the event filter code look widgets up by.
template<typename T>
T *named(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// Both WindowText and Text are set so labels and line edits take the same colour. Without a valid
// background the widget keeps its inherited one.
void colour(QWidget *w, const QColor &text, const QColor &background = QColor())
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    if (background.isValid()) {
        p.setColor(QPalette::Window, background);
        p.setColor(QPalette::Base, background);
        // Auto-fill is needed for the Window colour to be painted at all behind a label or frame.
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

QLabel *label(QWidget *parent, const char *name, const QString &text, Qt::Alignment align = Qt::AlignLeft)
{
    auto *l = named<QLabel>(parent, name);
    l->setText(text);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

Spinner *spinner(QWidget *parent, const char *name)
{
    return named<Spinner>(parent, name);
}

// The boxes are read-only, so typing cannot change a date. maxLength is 4 for a year and 2 for a
// month or a day.
QLineEdit *dateBox(QWidget *parent, const char *name, int maxLength, const QColor &background, bool centred)
{
    auto *t = named<QLineEdit>(parent, name);
    t->setReadOnly(true);
    t->setMaxLength(maxLength);
    t->setAlignment(centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    colour(t, Qt::white, background);
    return t;
}

} // namespace

// Order matters: build creates every widget, applyDesignLayout places them, and applyScheme
// recolours labels that must already exist.
Form2::Form2(ProgramContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("Form2"));
    setMouseTracking(true);
    build();
    applyDesignLayout();
    applyScheme(context.speed.scheme);

    // A single-shot 200 ms timer, started once here, runs TimerScreenSize_Timer after the form has
    // settled.
    TimerScreenSize = new QTimer(this);
    TimerScreenSize->setObjectName(QStringLiteral("TimerScreenSize"));
    TimerScreenSize->setSingleShot(true);
    TimerScreenSize->setInterval(200);
    connect(TimerScreenSize, &QTimer::timeout, this, &Form2::TimerScreenSize_Timer);
    TimerScreenSize->start();

    connect(&m_context, &ProgramContext::registerLoaded, this, &Form2::fillList);
    // The handed-back date is clamped by setChartDate. The redraw is then requested, not done at
    // once.
    connect(&m_context, &ProgramContext::chartDateHandedBack, this, [this](const QDate &date) {
        setChartDate(date);
        m_context.requestRedraw();
    });
    // A handed-back position whose register entry has an empty name is ignored, so the shown
    // person stays unchanged.
    connect(&m_context, &ProgramContext::personHandedBack, this, [this](Sex sex, int position) {
        const Person &p = m_context.registerOf(sex).at(position);
        if (p.name.isEmpty())
            return;
        showPerson(sex, position);
        syncSpinners();
        m_context.requestRedraw();
    });
}

void Form2::build()
{
    // Frame1 is the parent of every control. Mouse tracking lets moves without a pressed button
    // reach the filter.
    Frame1 = named<QFrame>(this, "Frame1");
    Frame1->setFrameShape(QFrame::NoFrame);
    Frame1->setMouseTracking(true);
    QWidget *f = Frame1;

    Command3 = named<QPushButton>(f, "Command3");
    Command3->setText(QStringLiteral("&A关于"));
    Command4 = named<QPushButton>(f, "Command4");
    Command4->setText(QStringLiteral("&H帮助"));

    Check1 = named<QCheckBox>(f, "Check1");
    Check1->setText(QStringLiteral("男"));
    Check2 = named<QCheckBox>(f, "Check2");
    Check2->setText(QStringLiteral("女"));
    Command6 = named<QPushButton>(f, "Command6");
    Command6->setText(QStringLiteral("&G增加"));
    Command8 = named<QPushButton>(f, "Command8");
    Command8->setText(QStringLiteral("&B增加"));

    Combo1 = named<QComboBox>(f, "Combo1");
    Combo2 = named<QComboBox>(f, "Combo2");

    const QColor olive(128, 128, 0), purple(128, 0, 128);
    Text5 = dateBox(f, "Text5", 4, olive, false);
    Text6 = dateBox(f, "Text6", 2, olive, false);
    Text7 = dateBox(f, "Text7", 2, olive, false);
    Text1 = dateBox(f, "Text1", 4, olive, false);
    Text2 = dateBox(f, "Text2", 4, olive, false);
    Text3 = dateBox(f, "Text3", 2, olive, false);
    VScroll1 = spinner(f, "VScroll1");
    VScroll2 = spinner(f, "VScroll2");
    VScroll3 = spinner(f, "VScroll3");
    VScroll9 = spinner(f, "VScroll9");
    VScroll10 = spinner(f, "VScroll10");
    VScroll11 = spinner(f, "VScroll11");
    // The man's and the woman's rows share the object names Label16, Label17 and Label18. The
    // Index property, 0 or 1, tells the two apart.
    for (int i = 0; i < 2; ++i) {
        Label16[i] = label(f, "Label16", QStringLiteral("年"));
        Label18[i] = label(f, "Label18", QStringLiteral("月"));
        Label17[i] = label(f, "Label17", QStringLiteral("日"));
        for (QLabel *l : {Label16[i], Label17[i], Label18[i]})
            l->setProperty("Index", i);
    }

    Label9 = label(f, "Label9", QStringLiteral("当前日期："));
    Text8 = dateBox(f, "Text8", 4, purple, true);
    Text9 = dateBox(f, "Text9", 2, purple, true);
    Text10 = dateBox(f, "Text10", 2, purple, true);
    VScroll4 = spinner(f, "VScroll4");
    VScroll5 = spinner(f, "VScroll5");
    VScroll6 = spinner(f, "VScroll6");
    Label6 = label(f, "Label6", QStringLiteral("年"));
    Label7 = label(f, "Label7", QStringLiteral("月"));
    Label8 = label(f, "Label8", QStringLiteral("日"));

    const QColor grey(128, 128, 128);
    LabelIndex = label(f, "LabelIndex", QStringLiteral("当前指数"), Qt::AlignHCenter);
    colour(LabelIndex, QColor(255, 0, 0));
    LabelZhiLi = label(f, "LabelZhiLi", QStringLiteral("智力"), Qt::AlignHCenter);
    LabelQingXu = label(f, "LabelQingXu", QStringLiteral("情绪"), Qt::AlignHCenter);
    LabelTiLi = label(f, "LabelTiLi", QStringLiteral("体力"), Qt::AlignHCenter);
    LabelPingJun = label(f, "LabelPingJun", QStringLiteral("平均"), Qt::AlignHCenter);
    colour(LabelZhiLi, QColor(255, 0, 0), grey);
    colour(LabelQingXu, QColor(255, 255, 0), grey);
    colour(LabelTiLi, QColor(0, 0, 192), grey);
    colour(LabelPingJun, QColor(255, 255, 255), grey);
    LabelManIndex = label(f, "LabelManIndex", QStringLiteral("男"), Qt::AlignHCenter);
    LabelWomenIndex = label(f, "LabelWomenIndex", QStringLiteral("女"), Qt::AlignHCenter);
    // "100" is only the text of the readouts as built. clearReadouts later replaces it with XXX,
    // and showReadouts with real values.
    const QString design = QStringLiteral("100");
    LManIndexR = label(f, "LManIndexR", design, Qt::AlignHCenter);
    LManIndexY = label(f, "LManIndexY", design, Qt::AlignHCenter);
    LManIndexB = label(f, "LManIndexB", design, Qt::AlignHCenter);
    LManIndexA = label(f, "LManIndexA", design, Qt::AlignHCenter);
    LWomenIndexR = label(f, "LWomenIndexR", design, Qt::AlignHCenter);
    LWomenIndexY = label(f, "LWomenIndexY", design, Qt::AlignHCenter);
    LWomenIndexB = label(f, "LWomenIndexB", design, Qt::AlignHCenter);
    LWomenIndexA = label(f, "LWomenIndexA", design, Qt::AlignHCenter);
    colour(LManIndexR, QColor(255, 0, 0), grey);
    colour(LManIndexY, QColor(255, 255, 0), grey);
    colour(LManIndexB, QColor(0, 0, 192), grey);
    colour(LManIndexA, QColor(224, 224, 224), grey);
    colour(LWomenIndexR, QColor(255, 0, 0), grey);
    colour(LWomenIndexY, QColor(255, 255, 0), grey);
    colour(LWomenIndexB, QColor(0, 0, 255), grey);
    colour(LWomenIndexA, QColor(255, 255, 255), grey);
    Label12 = label(f, "Label12", QStringLiteral("％"));
    Label13 = label(f, "Label13", QStringLiteral("％"));

    Command12 = named<QPushButton>(f, "Command12");
    Command12->setText(QStringLiteral("&R查询综合指数较高的日期"));
    Command10 = named<QPushButton>(f, "Command10");
    Command10->setText(QStringLiteral("&C阴阳转阳历"));
    Command9 = named<QPushButton>(f, "Command9");
    Command9->setText(QStringLiteral("&L婚姻优生"));
    Command5 = named<QPushButton>(f, "Command5");
    Command5->setText(QStringLiteral("&M找对象"));
    Command11 = named<QPushButton>(f, "Command11");
    Command11->setText(QStringLiteral("&S音乐、背景"));
    Command1 = named<QPushButton>(f, "Command1");
    Command1->setText(QStringLiteral("&D画曲线"));
    Command7 = named<QPushButton>(f, "Command7");
    Command7->setText(QStringLiteral("&P打印曲线"));
    Command2 = named<QPushButton>(f, "Command2");
    Command2->setText(QStringLiteral("&Q退出"));

    LabelSiteName = label(f, "LabelSiteName", QStringLiteral("Tamsoft"), Qt::AlignHCenter);
    LabelStudioName = label(f, "LabelStudioName", QStringLiteral("dorid"), Qt::AlignHCenter);

    // Lists: choose from the list only; typed keys are discarded.
    for (QComboBox *c : {Combo1, Combo2}) {
        c->setEditable(false);
        c->installEventFilter(this);
    }
    // activated fires only on a user's choice, not when showPerson calls setCurrentIndex, so
    // restoring a refused selection does not loop back here.
    connect(Combo1, &QComboBox::activated, this, &Form2::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &Form2::Combo2_Click);

    connect(Check1, &QCheckBox::clicked, this, &Form2::Check1_Click);
    connect(Check2, &QCheckBox::clicked, this, &Form2::Check2_Click);

    // The three date rows: the day follows the month length; a change waits for the next redraw.
    m_manBirth = new DateSpinners(Text5, Text6, Text7, VScroll1, VScroll2, VScroll3, PanelBirthYears.first,
                                  PanelBirthYears.last, this);
    // Birth rows only request a redraw on change. The chart date goes through chartDateChanged,
    // which also updates the context and the date axis.
    m_womanBirth = new DateSpinners(Text1, Text2, Text3, VScroll9, VScroll10, VScroll11, PanelBirthYears.first,
                                    PanelBirthYears.last, this);
    m_chartDate = new DateSpinners(Text8, Text9, Text10, VScroll4, VScroll5, VScroll6, PanelChartYears.first,
                                   PanelChartYears.last, this);
    for (DateSpinners *birth : {m_manBirth, m_womanBirth})
        connect(birth, &DateSpinners::changed, this, [this] { m_context.requestRedraw(); });
    connect(m_chartDate, &DateSpinners::changed, this, &Form2::chartDateChanged);
    // VScroll3 is filtered for key release, which redraws at once. The chart-date spinners are
    // filtered so keyboard focus shows the lunar tooltip.
    VScroll3->installEventFilter(this);
    for (QWidget *w : {VScroll4, VScroll5, VScroll6})
        w->installEventFilter(this);

    Combo1->setAccessibleName(QStringLiteral("男名单"));
    Combo2->setAccessibleName(QStringLiteral("女名单"));
    m_manBirth->setAccessibleNames(QStringLiteral("男出生"));
    m_womanBirth->setAccessibleNames(QStringLiteral("女出生"));
    m_chartDate->setAccessibleNames(QStringLiteral("当前日期"));
    // Reading order: row by row, left to right.
    setTabChain({Command3, Command4, Check1,        Command6,       Check2,   Command8, Combo1,    Combo2,
                 Text5,    VScroll1, Text1,         VScroll9,       Text6,    VScroll2, Text2,     VScroll10,
                 Text7,    VScroll3, Text3,         VScroll11,      Text8,    VScroll4, Text9,     VScroll5,
                 Text10,   VScroll6, Command12,     Command10,      Command9, Command5, Command11, Command1,
                 Command7, Command2, LabelSiteName, LabelStudioName});

    // Pointer movement over these (and the bare panel) performs a pending redraw;
    // over the spinners, boxes and buttons it does not.
    m_moveRedraws = {Check1,     Check2,     Label9,     Label12,    Label6,     Label7,    Label8,
                     Label16[0], Label16[1], Label17[0], Label17[1], Label18[0], Label18[1]};
    // Each of these gets its own tracking and filter, because the frame's filter sees moves over
    // them only through childAt.
    for (QWidget *w : std::as_const(m_moveRedraws)) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // Clicks on these only bring open tool windows forward.
    for (QWidget *w : std::initializer_list<QWidget *>{Frame1, Text1, Text2, Text3, Text5, Text6, Text7, Text8, Text9,
                                                       Text10, Label6, Label7, Label8, Label16[0], Label16[1],
                                                       Label17[0], Label17[1], Label18[0], Label18[1]})
        w->installEventFilter(this);
    // Moving over the quit button resets the chart surface's cursor to the arrow.
    Command2->installEventFilter(this);
    // Tracking on every child of the frame lets filters see plain moves over any of them, not just
    // over the bare panel.
    for (QWidget *w : Frame1->findChildren<QWidget *>())
        w->setMouseTracking(true);

    // Each of these buttons does nothing but ask for its tool window. Opening the window is left
    // to whoever handles toolWindowRequested.
    const std::pair<QPushButton *, ToolWindow> opens[] = {
        {Command6, ToolWindow::addm},      {Command8, ToolWindow::addw},  {Command12, ToolWindow::okdate3},
        {Command10, ToolWindow::calendar}, {Command9, ToolWindow::baby4}, {Command5, ToolWindow::friends5},
        {Command11, ToolWindow::setting},
    };
    for (const auto &[button, tool] : opens)
        connect(button, &QPushButton::clicked, this, [this, tool] { emit toolWindowRequested(tool); });
    // The about button also resets the form's cursor before asking for its window.
    connect(Command3, &QPushButton::clicked, this, [this] {
        setCursor(Qt::ArrowCursor);
        emit toolWindowRequested(ToolWindow::about);
    });
    connect(Command4, &QPushButton::clicked, this, &Form2::helpRequested);
    connect(Command7, &QPushButton::clicked, this, &Form2::printRequested);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
}

// --- People -----------------------------------------------------------------

void Form2::fillList(Sex sex)
{
    // The list is refilled in register order. A register with more than one entry shows position
    // 1, otherwise position 0.
    const Register &reg = m_context.registerOf(sex);
    QComboBox *list = sex == Sex::Man ? Combo1 : Combo2;
    list->clear();
    for (const Person &p : reg.people())
        list->addItem(p.name);
    showPerson(sex, reg.count() > 1 ? 1 : 0);
    syncSpinners();
    m_context.requestRedraw();
}

// The list's text, the birth boxes and the current position of one person;
// that person is also the one a refused selection returns to.
void Form2::showPerson(Sex sex, int position)
{
    const bool man = sex == Sex::Man;
    const Person &p = m_context.registerOf(sex).at(position);
    QComboBox *list = man ? Combo1 : Combo2;
    // The match is exact and case-sensitive. When no row matches, the list keeps its current row
    // while the boxes still take this person.
    const int row = list->findText(p.name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0)
        list->setCurrentIndex(row);
    (man ? m_context.currentManIndex : m_context.currentWomanIndex) = position;
    (man ? Text5 : Text1)->setText(p.year);
    (man ? Text6 : Text2)->setText(p.month);
    (man ? Text7 : Text3)->setText(p.day);
    // Slot 0 is the man and slot 1 the woman. personClicked returns to this name when a choice is
    // refused.
    m_previousName[man ? 0 : 1] = p.name;
}

void Form2::selectPerson(Sex sex, int position)
{
    QComboBox *list = sex == Sex::Man ? Combo1 : Combo2;
    // The list row is position minus one, so register position 1 is row 0. The choice is then
    // checked exactly like a user's click.
    list->setCurrentIndex(position - 1);
    personClicked(sex);
}

void Form2::Combo1_Click()
{
    personClicked(Sex::Man);
}

void Form2::Combo2_Click()
{
    personClicked(Sex::Woman);
}

void Form2::personClicked(Sex sex)
{
    const bool man = sex == Sex::Man;
    const Register &reg = m_context.registerOf(sex);
    const QString name = (man ? Combo1 : Combo2)->currentText();
    const QString previous = m_previousName[man ? 0 : 1];
    // The candidate is checked against the chart date as the boxes show it, which may not have
    // been redrawn yet.
    const int position = reg.find(name);
    const QDate chart = dateFromFields(Text8->text(), Text9->text(), Text10->text());
    const QString refusal = selectionRefusal(name, reg.at(position), chart);
    if (refusal.isEmpty()) {
        showPerson(sex, position);
    } else {
        m_context.desktop.message(this, ProgramContext::caption(), refusal);
        // On refusal the message is shown first, then the previous name is looked up again and
        // restored with its birth date.
        showPerson(sex, reg.find(previous));
    }
    // Both birth rows are resynchronised, because showPerson wrote their texts directly. Then the
    // chart is redrawn at once, not just requested.
    syncSpinners(true);
    redraw();
}

// --- Spinners ---------------------------------------------------------------

void Form2::syncSpinners(bool includeWoman)
{
    // Spinners copy values from their text boxes, which showPerson and fillList set without going
    // through the spinners.
    m_manBirth->takeFieldValues();
    m_chartDate->takeFieldValues();
    if (includeWoman)
        m_womanBirth->takeFieldValues();
}

void Form2::chartDateChanged()
{
    // The context date is set first, so the axis request and the redraw request both use the new
    // date. The lunar text then follows for the screen reader and the keyboard.
    m_context.chartDate = m_chartDate->date();
    m_context.requestDateAxis();
    m_context.requestRedraw();
    describeChartDate();
    showLunarTipForKeyboard();
}

// What the pointer gets by resting on the chart date, the keyboard gets on reaching or stepping it.
void Form2::showLunarTipForKeyboard()
{
    const QList<QWidget *> chartDate = {Text8, Text9, Text10, VScroll4, VScroll5, VScroll6};
    QWidget *focused = QApplication::focusWidget();
    // Only a widget of the chart-date row shows the tip. Focus anywhere else leaves tooltips
    // alone.
    if (!chartDate.contains(focused))
        return;
    const QString text = chartDateToolTip();
    // An empty lunar text hides any stale tip. Otherwise the tip appears just below the focused
    // widget's bottom-left corner.
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(focused->mapToGlobal(QPoint(0, focused->height())), text, focused);
}

// The lunar date reaches a screen reader with the date fields, as it reaches the pointer as a tooltip.
void Form2::describeChartDate()
{
    // Without an active accessibility client the calendar lookup is skipped.
    if (!QAccessible::isActive())
        return;
    const QString lunar = chartDateToolTip();
    for (QLineEdit *field : {Text8, Text9, Text10})
        field->setAccessibleDescription(lunar);
}

void Form2::setChartDate(const QDate &wanted)
{
    if (!wanted.isValid())
        return;
    // Out-of-range dates are pulled to the panel's first or last day: a date after the last year
    // becomes 31 December of that year.
    const QDate date = std::clamp(wanted, QDate(PanelChartYears.first, 1, 1), QDate(PanelChartYears.last, 12, 31));
    m_chartDate->setDate(date.year(), date.month(), date.day());
    m_context.chartDate = date;
    m_context.requestDateAxis();
    // No redraw is requested here; callers such as the chartDateHandedBack handler request it
    // themselves.
    describeChartDate();
}

// --- Check boxes, buttons, redraw -------------------------------------------

void Form2::Check1_Click()
{
    // The selection stores 1 or 0, not a bool. showFormRequested is emitted on each click.
    m_context.selection.showMan = Check1->isChecked() ? 1 : 0;
    m_context.requestRedraw();
    emit showFormRequested();
}

void Form2::Check2_Click()
{
    m_context.selection.showWoman = Check2->isChecked() ? 1 : 0;
    m_context.requestRedraw();
    emit showFormRequested();
}

void Form2::Command1_Click()
{
    redraw();
}

void Form2::Command2_Click()
{
    emit quitRequested();
}

void Form2::storeSelection()
{
    // The boxes are copied into the selection before writing, so the file holds what the boxes
    // show even if they were never clicked.
    m_context.selection.showMan = Check1->isChecked() ? 1 : 0;
    m_context.selection.showWoman = Check2->isChecked() ? 1 : 0;
}

WriteResult Form2::WriteManWomenFile()
{
    storeSelection();
    return writeSelection(m_context.folder, m_context.selection);
}

void Form2::lockForNewVersion()
{
    // Almost every input is disabled, and two buttons are also hidden. The about and quit buttons
    // stay usable.
    for (QWidget *w : std::initializer_list<QWidget *>{
             Command7,  Command10, Command6, Command8, Command12, Command9, Command11, Command5, Command1,
             Command4,  Text8,     Text9,    Text10,   Text1,     Text2,    Text3,     Text5,    Text6,
             Text7,     VScroll1,  VScroll2, VScroll3, VScroll4,  VScroll5, VScroll6,  VScroll9, VScroll10,
             VScroll11, Label6,    Label7,   Label8,   Combo1,    Combo2,   Check1,    Check2})
        w->setEnabled(false);
    Command12->hide();
    Command10->hide();
}

void Form2::Form_Activate()
{
    // The woman's birth row is left out of this sync, and the checkboxes are restored from the
    // stored selection.
    syncSpinners(false);
    Check1->setChecked(m_context.selection.showMan != 0);
    Check2->setChecked(m_context.selection.showWoman != 0);
}

ChartInputs Form2::chartInputs() const
{
    // Every value is read from the widgets, not the context, so a spinner change that is not yet
    // redrawn is already included.
    ChartInputs in;
    in.showMan = Check1->isChecked();
    in.showWoman = Check2->isChecked();
    in.manName = Combo1->currentText();
    in.womanName = Combo2->currentText();
    in.manBirth = dateFromFields(Text5->text(), Text6->text(), Text7->text());
    in.womanBirth = dateFromFields(Text1->text(), Text2->text(), Text3->text());
    in.chartDate = dateFromFields(Text8->text(), Text9->text(), Text10->text());
    return in;
}

void Form2::clearReadouts()
{
    // XXX marks a readout with no value. readoutText skips such cells, and the accessible names
    // are rebuilt to match.
    for (QLabel *l :
         {LManIndexR, LManIndexY, LManIndexB, LManIndexA, LWomenIndexR, LWomenIndexY, LWomenIndexB, LWomenIndexA})
        l->setText(QStringLiteral("XXX"));
    nameReadouts();
}

std::array<QLabel *, 4> Form2::readoutLabels(Sex sex) const
{
    return sex == Sex::Man ? std::array<QLabel *, 4>{LManIndexR, LManIndexY, LManIndexB, LManIndexA}
                           : std::array<QLabel *, 4>{LWomenIndexR, LWomenIndexY, LWomenIndexB, LWomenIndexA};
}

QString Form2::readoutText(Sex sex) const
{
    const bool man = sex == Sex::Man;
    const std::array<QLabel *, 4> heads = {LabelZhiLi, LabelQingXu, LabelTiLi, LabelPingJun};
    const std::array<QLabel *, 4> values = readoutLabels(sex);
    // For example, with heads 智力 and 平均 filled, this yields "男 张三：智力 80，平均 60", or "没有指数" when
    // every cell is XXX.
    const QString who = (man ? LabelManIndex : LabelWomenIndex)->text() + u' ' + (man ? Combo1 : Combo2)->currentText();
    QStringList parts;
    for (size_t i = 0; i < heads.size(); ++i) {
        if (values[i]->text() != QLatin1String("XXX"))
            parts << heads[i]->text() + u' ' + values[i]->text();
    }
    return who + u'：' + (parts.isEmpty() ? QStringLiteral("没有指数") : parts.join(u'，'));
}

// A screen reader hears each row as one sentence and each number with its person and cycle.
void Form2::nameReadouts()
{
    const std::array<QLabel *, 4> heads = {LabelZhiLi, LabelQingXu, LabelTiLi, LabelPingJun};
    for (const Sex sex : {Sex::Man, Sex::Woman}) {
        QLabel *row = sex == Sex::Man ? LabelManIndex : LabelWomenIndex;
        row->setAccessibleName(readoutText(sex));
        const std::array<QLabel *, 4> values = readoutLabels(sex);
        // Each number is named with its row and cycle, such as "女 情绪 45", so it can be read out
        // alone.
        for (size_t i = 0; i < values.size(); ++i)
            values[i]->setAccessibleName(row->text() + u' ' + heads[i]->text() + u' ' + values[i]->text());
    }
}

QString Form2::chartDescription() const
{
    const QDate date = dateFromFields(Text8->text(), Text9->text(), Text10->text());
    // Label9 already ends with a colon, so the date follows it directly. The lunar part is added
    // only when the lookup finds one.
    QString text = Label9->text() + date.toString(QStringLiteral("yyyy年M月d日"));
    const QString lunar = chartDateToolTip();
    if (!lunar.isEmpty())
        text += u'，' + lunar;
    return text + u'。' + readoutText(Sex::Man) + u'。' + readoutText(Sex::Woman) + u'。';
}

void Form2::showReadouts(Sex sex, const PersonReading &reading)
{
    const bool man = sex == Sex::Man;
    const std::array<QLabel *, 3> cycles = man ? std::array<QLabel *, 3>{LManIndexR, LManIndexY, LManIndexB}
                                               : std::array<QLabel *, 3>{LWomenIndexR, LWomenIndexY, LWomenIndexB};
    // Missing indices and a missing average leave the label's earlier text, such as XXX, in place.
    for (size_t i = 0; i < 3; ++i) {
        if (reading.indices[i])
            cycles[i]->setText(QString::number(*reading.indices[i]));
    }
    if (reading.average)
        (man ? LManIndexA : LWomenIndexA)->setText(QString::number(*reading.average));
    nameReadouts();
}

void Form2::applyScheme(ColourScheme scheme)
{
    // White ink on the black scheme, black on the white one. This replaces, for these three labels
    // only, the text colours set in build.
    const QColor ink = scheme == ColourScheme::Black ? QColor(255, 255, 255) : QColor(0, 0, 0);
    for (QLabel *l : {LabelPingJun, LManIndexA, LWomenIndexA}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, ink);
        l->setPalette(p);
    }
}

void Form2::redraw()
{
    // Nothing happens until a surface has been set.
    if (m_surface)
        m_surface->redraw();
}

void Form2::redrawIfPending()
{
    // The cursor is reset on each call, even when no redraw is pending.
    setCursor(Qt::ArrowCursor);
    if (m_context.redrawPending())
        redraw();
}

void Form2::mouseMoveEvent(QMouseEvent *)
{
    redrawIfPending();
}

void Form2::mousePressEvent(QMouseEvent *)
{
    emit showFormRequested();
}

void Form2::mouseDoubleClickEvent(QMouseEvent *)
{
    emit showFormRequested();
}

QString Form2::chartDateToolTip() const
{
    // The date comes from the chart-date boxes and is looked up in the calendar file. No match
    // gives an empty string, which callers treat as no tip.
    const std::optional<LunarDay> lunar = lunarDayOf(m_context.path(QLatin1String(CalendarFileName)),
                                                     dateFromFields(Text8->text(), Text9->text(), Text10->text()));
    return lunar ? lunarDayText(*lunar) : QString();
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        if (watched == Text8 || watched == Text9 || watched == Text10) {
            const QString text = chartDateToolTip();
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text,
                                   static_cast<QWidget *>(watched));
            // The event is consumed, so the default tooltip never shows for these boxes.
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (watched == Combo1 || watched == Combo2) {
            // Names come from the list only: typed characters are dropped.
            const auto *key = static_cast<QKeyEvent *>(event);
            // Only printable characters are dropped; arrows, Enter and other navigation keys still
            // reach the list.
            if (!key->text().isEmpty() && key->text().at(0).isPrint())
                return true;
        }
        break;
    case QEvent::KeyRelease:
        // Auto-repeats are skipped, so holding a key on VScroll3 redraws once, on the final
        // release.
        if (watched == VScroll3 && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            redraw();
        break;
    case QEvent::FocusIn:
        // The name shown when the list gains focus becomes the one a refused choice returns to.
        if (watched == Combo1)
            m_previousName[0] = Combo1->currentText();
        else if (watched == Combo2)
            m_previousName[1] = Combo2->currentText();
        else if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            showLunarTipForKeyboard();
        break;
    case QEvent::MouseMove:
        if (watched == Command2) {
            if (m_surface)
                m_surface->setCursor(Qt::ArrowCursor);
        } else if (watched == Frame1) {
            // Moves reach the frame from its children too: only its bare background counts.
            const auto *move = static_cast<QMouseEvent *>(event);
            // childAt answers in Frame1's coordinates. A null result means the bare background; a
            // listed label also counts.
            QWidget *under = Frame1->childAt(move->position().toPoint());
            if (!under || m_moveRedraws.contains(under))
                redrawIfPending();
            // Frame moves are consumed here; moves over the other watched widgets continue to the
            // base filter.
            return true;
        } else if (m_moveRedraws.contains(qobject_cast<QWidget *>(watched))) {
            redrawIfPending();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Presses on labels, line edits or the bare frame only ask for the form to be shown.
        // Buttons are not matched here.
        if (qobject_cast<QLabel *>(watched) || qobject_cast<QLineEdit *>(watched) || watched == Frame1)
            emit showFormRequested();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace revo
