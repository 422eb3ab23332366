// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart/chartpanel.h"

#include "app/context.h"
#include "chart/chartsurface.h"
#include "lunar/table/lunarlookup.h"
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

// Labels paint with WindowText and line edits with Text, so both are set; a background is applied
// only when valid, with auto-fill turned on so a label paints its Window colour.
void colour(QWidget *w, const QColor &text, const QColor &background = QColor())
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    if (background.isValid()) {
        p.setColor(QPalette::Window, background);
        p.setColor(QPalette::Base, background);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

} // namespace

ChartPanel::ChartPanel(ProgramContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("Form2"));
    setMouseTracking(true);
    build();
    applyDesignLayout();
    applyScheme(context.speed.scheme);

    // A single-shot 200 ms timer runs fitToScreen once, after construction has returned and the
    // event loop is running.
    m_screenSizeTimer = new QTimer(this);
    m_screenSizeTimer->setObjectName(QStringLiteral("TimerScreenSize"));
    m_screenSizeTimer->setSingleShot(true);
    m_screenSizeTimer->setInterval(200);
    connect(m_screenSizeTimer, &QTimer::timeout, this, &ChartPanel::fitToScreen);
    m_screenSizeTimer->start();

    // A freshly loaded register refills its list.
    connect(&m_context, &ProgramContext::registerLoaded, this, &ChartPanel::fillList);
    connect(&m_context, &ProgramContext::chartDateHandedBack, this, [this](const QDate &date) {
        setChartDate(date);
        m_context.requestRedraw();
    });
    connect(&m_context, &ProgramContext::personHandedBack, this, [this](Sex sex, int position) {
        // A handed-back entry with an empty name is ignored; otherwise it is shown, the spinners
        // take the boxes' values and a redraw is requested.
        const Person &p = m_context.registerOf(sex).at(position);
        if (p.name.isEmpty())
            return;
        showPerson(sex, position);
        syncSpinners();
        m_context.requestRedraw();
    });
}

void ChartPanel::build()
{
    // Every control is made a child of this frame; mouse tracking lets moves arrive with no button
    // pressed.
    m_content = makeControl<QFrame>(this, "Frame1");
    m_content->setFrameShape(QFrame::NoFrame);
    m_content->setMouseTracking(true);
    QWidget *f = m_content;

    m_aboutButton = makeControl<QPushButton>(f, "Command3", QStringLiteral("&A关于"));
    m_helpButton = makeControl<QPushButton>(f, "Command4", QStringLiteral("&H帮助"));

    m_showManCheck = makeControl<QCheckBox>(f, "Check1", QStringLiteral("男"));
    m_showWomanCheck = makeControl<QCheckBox>(f, "Check2", QStringLiteral("女"));
    m_addManButton = makeControl<QPushButton>(f, "Command6", QStringLiteral("&G增加"));
    m_addWomanButton = makeControl<QPushButton>(f, "Command8", QStringLiteral("&B增加"));

    m_manList = makeControl<QComboBox>(f, "Combo1");
    m_womanList = makeControl<QComboBox>(f, "Combo2");

    const QColor olive(128, 128, 0), purple(128, 0, 128);
    m_manYearEdit = makeControl<QLineEdit>(f, "Text5");
    m_manMonthEdit = makeControl<QLineEdit>(f, "Text6");
    m_manDayEdit = makeControl<QLineEdit>(f, "Text7");
    m_womanYearEdit = makeControl<QLineEdit>(f, "Text1");
    m_womanMonthEdit = makeControl<QLineEdit>(f, "Text2");
    m_womanDayEdit = makeControl<QLineEdit>(f, "Text3");
    m_manYearSpinner = makeControl<Spinner>(f, "VScroll1");
    m_manMonthSpinner = makeControl<Spinner>(f, "VScroll2");
    m_manDaySpinner = makeControl<Spinner>(f, "VScroll3");
    m_womanYearSpinner = makeControl<Spinner>(f, "VScroll9");
    m_womanMonthSpinner = makeControl<Spinner>(f, "VScroll10");
    m_womanDaySpinner = makeControl<Spinner>(f, "VScroll11");
    // Both people's unit labels share the same object names and are told apart by the Index
    // property, 0 or 1.
    for (int i = 0; i < 2; ++i) {
        m_birthYearUnits[i] = makeControl<QLabel>(f, "Label16", QStringLiteral("年"));
        m_birthMonthUnits[i] = makeControl<QLabel>(f, "Label18", QStringLiteral("月"));
        m_birthDayUnits[i] = makeControl<QLabel>(f, "Label17", QStringLiteral("日"));
        for (QLabel *l : {m_birthYearUnits[i], m_birthDayUnits[i], m_birthMonthUnits[i]})
            l->setProperty("Index", i);
    }

    m_chartDateCaption = makeControl<QLabel>(f, "Label9", QStringLiteral("当前日期："));
    m_chartYearEdit = makeControl<QLineEdit>(f, "Text8");
    m_chartMonthEdit = makeControl<QLineEdit>(f, "Text9");
    m_chartDayEdit = makeControl<QLineEdit>(f, "Text10");
    // The date fields show what their spinners hold, in white on the row's colour.
    const std::pair<QLineEdit *, int> dateBoxes[] = {{m_manYearEdit, 4},   {m_manMonthEdit, 2},   {m_manDayEdit, 2},
                                                     {m_womanYearEdit, 4}, {m_womanMonthEdit, 4}, {m_womanDayEdit, 2},
                                                     {m_chartYearEdit, 4}, {m_chartMonthEdit, 2}, {m_chartDayEdit, 2}};
    // The boxes are read-only so only the spinners change them; the chart date stands centred on
    // purple, the birth dates left-aligned on olive.
    for (const auto &[box, maxLength] : dateBoxes) {
        const bool chartDate = box == m_chartYearEdit || box == m_chartMonthEdit || box == m_chartDayEdit;
        box->setReadOnly(true);
        box->setMaxLength(maxLength);
        box->setAlignment(chartDate ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
        colour(box, Qt::white, chartDate ? purple : olive);
    }
    m_chartYearSpinner = makeControl<Spinner>(f, "VScroll4");
    m_chartMonthSpinner = makeControl<Spinner>(f, "VScroll5");
    m_chartDaySpinner = makeControl<Spinner>(f, "VScroll6");
    m_chartYearUnit = makeControl<QLabel>(f, "Label6", QStringLiteral("年"));
    m_chartMonthUnit = makeControl<QLabel>(f, "Label7", QStringLiteral("月"));
    m_chartDayUnit = makeControl<QLabel>(f, "Label8", QStringLiteral("日"));

    const QColor grey(128, 128, 128);
    m_readoutTitle = makeControl<QLabel>(f, "LabelIndex", QStringLiteral("当前指数"));
    colour(m_readoutTitle, QColor(255, 0, 0));
    m_intellectualHead = makeControl<QLabel>(f, "LabelZhiLi", QStringLiteral("智力"));
    m_emotionalHead = makeControl<QLabel>(f, "LabelQingXu", QStringLiteral("情绪"));
    m_physicalHead = makeControl<QLabel>(f, "LabelTiLi", QStringLiteral("体力"));
    m_averageHead = makeControl<QLabel>(f, "LabelPingJun", QStringLiteral("平均"));
    colour(m_intellectualHead, QColor(255, 0, 0), grey);
    colour(m_emotionalHead, QColor(255, 255, 0), grey);
    colour(m_physicalHead, QColor(0, 0, 192), grey);
    colour(m_averageHead, QColor(255, 255, 255), grey);
    m_manRowHead = makeControl<QLabel>(f, "LabelManIndex", QStringLiteral("男"));
    m_womanRowHead = makeControl<QLabel>(f, "LabelWomenIndex", QStringLiteral("女"));
    // "100" fills each readout until showReadouts sets the real values.
    const QString design = QStringLiteral("100");
    m_manIntellectual = makeControl<QLabel>(f, "LManIndexR", design);
    m_manEmotional = makeControl<QLabel>(f, "LManIndexY", design);
    m_manPhysical = makeControl<QLabel>(f, "LManIndexB", design);
    m_manAverage = makeControl<QLabel>(f, "LManIndexA", design);
    m_womanIntellectual = makeControl<QLabel>(f, "LWomenIndexR", design);
    m_womanEmotional = makeControl<QLabel>(f, "LWomenIndexY", design);
    m_womanPhysical = makeControl<QLabel>(f, "LWomenIndexB", design);
    m_womanAverage = makeControl<QLabel>(f, "LWomenIndexA", design);
    colour(m_manIntellectual, QColor(255, 0, 0), grey);
    colour(m_manEmotional, QColor(255, 255, 0), grey);
    colour(m_manPhysical, QColor(0, 0, 192), grey);
    colour(m_manAverage, QColor(224, 224, 224), grey);
    colour(m_womanIntellectual, QColor(255, 0, 0), grey);
    colour(m_womanEmotional, QColor(255, 255, 0), grey);
    colour(m_womanPhysical, QColor(0, 0, 255), grey);
    colour(m_womanAverage, QColor(255, 255, 255), grey);
    m_manPercent = makeControl<QLabel>(f, "Label12", QStringLiteral("％"));
    m_womanPercent = makeControl<QLabel>(f, "Label13", QStringLiteral("％"));

    m_daySearchButton = makeControl<QPushButton>(f, "Command12", QStringLiteral("&R查询综合指数较高的日期"));
    m_lunarButton = makeControl<QPushButton>(f, "Command10", QStringLiteral("&C阴阳转阳历"));
    m_coupleSearchButton = makeControl<QPushButton>(f, "Command9", QStringLiteral("&L婚姻优生"));
    m_partnerSearchButton = makeControl<QPushButton>(f, "Command5", QStringLiteral("&M找对象"));
    m_settingsButton = makeControl<QPushButton>(f, "Command11", QStringLiteral("&S音乐、背景"));
    m_drawButton = makeControl<QPushButton>(f, "Command1", QStringLiteral("&D画曲线"));
    m_printButton = makeControl<QPushButton>(f, "Command7", QStringLiteral("&P打印曲线"));
    m_quitButton = makeControl<QPushButton>(f, "Command2", QStringLiteral("&Q退出"));

    m_siteNameLink = makeControl<QLabel>(f, "LabelSiteName", QStringLiteral("Tamsoft"));
    m_studioNameLink = makeControl<QLabel>(f, "LabelStudioName", QStringLiteral("dorid"));
    // The readouts, their heads and the names stand centred; other captions keep a label's left.
    for (QLabel *l :
         {m_readoutTitle, m_intellectualHead, m_emotionalHead, m_physicalHead, m_averageHead, m_manRowHead,
          m_womanRowHead, m_manIntellectual, m_manEmotional, m_manPhysical, m_manAverage, m_womanIntellectual,
          m_womanEmotional, m_womanPhysical, m_womanAverage, m_siteNameLink, m_studioNameLink})
        l->setAlignment(Qt::AlignCenter);

    // Lists: choose from the list only; typed keys are discarded.
    for (QComboBox *c : {m_manList, m_womanList}) {
        // Not editable, and the event filter drops printable keys, so a name can only be picked
        // from the list.
        c->setEditable(false);
        c->installEventFilter(this);
    }
    // activated comes from the user's choice, so a chosen name passes through the selection checks
    // in personClicked.
    connect(m_manList, &QComboBox::activated, this, [this] { personClicked(Sex::Man); });
    connect(m_womanList, &QComboBox::activated, this, [this] { personClicked(Sex::Woman); });

    connect(m_showManCheck, &QCheckBox::clicked, this, &ChartPanel::showManChanged);
    connect(m_showWomanCheck, &QCheckBox::clicked, this, &ChartPanel::showWomanChanged);

    // The three date rows: the day follows the month length; a change waits for the next redraw.
    m_manBirth = new DateSpinners(m_manYearEdit, m_manMonthEdit, m_manDayEdit, m_manYearSpinner, m_manMonthSpinner,
                                  m_manDaySpinner, PanelBirthYears.first, PanelBirthYears.last, this);
    m_womanBirth =
        new DateSpinners(m_womanYearEdit, m_womanMonthEdit, m_womanDayEdit, m_womanYearSpinner, m_womanMonthSpinner,
                         m_womanDaySpinner, PanelBirthYears.first, PanelBirthYears.last, this);
    m_chartDate =
        new DateSpinners(m_chartYearEdit, m_chartMonthEdit, m_chartDayEdit, m_chartYearSpinner, m_chartMonthSpinner,
                         m_chartDaySpinner, PanelChartYears.first, PanelChartYears.last, this);
    // A birth date change only marks a redraw as pending, while a chart date change goes to
    // chartDateChanged, which also updates the context.
    for (DateSpinners *birth : {m_manBirth, m_womanBirth})
        connect(birth, &DateSpinners::changed, this, [this] { m_context.requestRedraw(); });
    connect(m_chartDate, &DateSpinners::changed, this, &ChartPanel::chartDateChanged);
    // The man's day spinner is watched for key releases that redraw at once; the chart spinners
    // are watched for keyboard focus that shows the lunar tip.
    m_manDaySpinner->installEventFilter(this);
    for (QWidget *w : {m_chartYearSpinner, m_chartMonthSpinner, m_chartDaySpinner})
        w->installEventFilter(this);

    m_manList->setAccessibleName(QStringLiteral("男名单"));
    m_womanList->setAccessibleName(QStringLiteral("女名单"));
    m_manBirth->setAccessibleNames(QStringLiteral("男出生"));
    m_womanBirth->setAccessibleNames(QStringLiteral("女出生"));
    m_chartDate->setAccessibleNames(QStringLiteral("当前日期"));
    // Reading order: row by row, left to right.
    setTabChain({m_aboutButton,       m_helpButton,       m_showManCheck,   m_addManButton,       m_showWomanCheck,
                 m_addWomanButton,    m_manList,          m_womanList,      m_manYearEdit,        m_manYearSpinner,
                 m_womanYearEdit,     m_womanYearSpinner, m_manMonthEdit,   m_manMonthSpinner,    m_womanMonthEdit,
                 m_womanMonthSpinner, m_manDayEdit,       m_manDaySpinner,  m_womanDayEdit,       m_womanDaySpinner,
                 m_chartYearEdit,     m_chartYearSpinner, m_chartMonthEdit, m_chartMonthSpinner,  m_chartDayEdit,
                 m_chartDaySpinner,   m_daySearchButton,  m_lunarButton,    m_coupleSearchButton, m_partnerSearchButton,
                 m_settingsButton,    m_drawButton,       m_printButton,    m_quitButton,         m_siteNameLink,
                 m_studioNameLink});

    // Pointer movement over these (and the bare panel) performs a pending redraw;
    // over the spinners, boxes and buttons it does not.
    m_moveRedraws = {m_showManCheck,      m_showWomanCheck,   m_chartDateCaption, m_manPercent,
                     m_chartYearUnit,     m_chartMonthUnit,   m_chartDayUnit,     m_birthYearUnits[0],
                     m_birthYearUnits[1], m_birthDayUnits[0], m_birthDayUnits[1], m_birthMonthUnits[0],
                     m_birthMonthUnits[1]};
    // Each of these gets mouse tracking and the filter, which runs a pending redraw when the
    // pointer moves over it.
    for (QWidget *w : std::as_const(m_moveRedraws)) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // Clicks on these only bring open tool windows forward.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_content, m_womanYearEdit, m_womanMonthEdit, m_womanDayEdit, m_manYearEdit, m_manMonthEdit, m_manDayEdit,
             m_chartYearEdit, m_chartMonthEdit, m_chartDayEdit, m_chartYearUnit, m_chartMonthUnit, m_chartDayUnit,
             m_birthYearUnits[0], m_birthYearUnits[1], m_birthDayUnits[0], m_birthDayUnits[1], m_birthMonthUnits[0],
             m_birthMonthUnits[1]})
        w->installEventFilter(this);
    // The quit button is watched so moving over it resets the chart surface's cursor to an arrow.
    m_quitButton->installEventFilter(this);
    // Runs after every control is made, so each descendant of the frame tracks the mouse.
    for (QWidget *w : m_content->findChildren<QWidget *>())
        w->setMouseTracking(true);

    const std::pair<QPushButton *, ToolWindow> opens[] = {
        {m_addManButton, ToolWindow::manEditor},          {m_addWomanButton, ToolWindow::womanEditor},
        {m_daySearchButton, ToolWindow::daySearch},       {m_lunarButton, ToolWindow::lunarConverter},
        {m_coupleSearchButton, ToolWindow::coupleSearch}, {m_partnerSearchButton, ToolWindow::partnerSearch},
        {m_settingsButton, ToolWindow::settings},
    };
    // Each button in the table opens its tool window by emitting toolWindowRequested with its
    // ToolWindow value.
    for (const auto &[button, tool] : opens)
        connect(button, &QPushButton::clicked, this, [this, tool] { emit toolWindowRequested(tool); });
    // The cursor is reset to an arrow before the about window is requested.
    connect(m_aboutButton, &QPushButton::clicked, this, [this] {
        setCursor(Qt::ArrowCursor);
        emit toolWindowRequested(ToolWindow::about);
    });
    connect(m_helpButton, &QPushButton::clicked, this, &ChartPanel::helpRequested);
    connect(m_printButton, &QPushButton::clicked, this, &ChartPanel::printRequested);
    connect(m_drawButton, &QPushButton::clicked, this, &ChartPanel::redraw);
    connect(m_quitButton, &QPushButton::clicked, this, &ChartPanel::quitRequested);

    // Any change to a list's text or a birth box emits chosenPeopleEdited, including changes made
    // by showPerson, since textChanged also fires on setText.
    for (QComboBox *list : {m_manList, m_womanList})
        connect(list, &QComboBox::currentTextChanged, this, &ChartPanel::chosenPeopleEdited);
    for (QLineEdit *box :
         {m_manYearEdit, m_manMonthEdit, m_manDayEdit, m_womanYearEdit, m_womanMonthEdit, m_womanDayEdit})
        connect(box, &QLineEdit::textChanged, this, &ChartPanel::chosenPeopleEdited);
}

QWidget *ChartPanel::content() const
{
    return m_content;
}

void ChartPanel::focusManList()
{
    m_manList->setFocus(Qt::OtherFocusReason);
}

std::array<QString, 3> ChartPanel::chartDateTexts() const
{
    return {m_chartYearEdit->text(), m_chartMonthEdit->text(), m_chartDayEdit->text()};
}

QDate ChartPanel::shownChartDate() const
{
    const auto [year, month, day] = chartDateTexts();
    // Reads the chart date from what the boxes show, not from the context.
    return dateFromFields(year, month, day);
}

// --- People -----------------------------------------------------------------

void ChartPanel::fillList(Sex sex)
{
    const Register &reg = m_context.registerOf(sex);
    QComboBox *list = sex == Sex::Man ? m_manList : m_womanList;
    list->clear();
    for (const Person &p : reg.people())
        list->addItem(p.name);
    // The list is rebuilt from the register, and position 1 is shown when the register has more
    // than one entry, else position 0; e.g. a register of three shows position 1.
    showPerson(sex, reg.count() > 1 ? 1 : 0);
    syncSpinners();
    m_context.requestRedraw();
}

// The list's text, the birth boxes and the current position of one person;
// that person is also the one a refused selection returns to.
void ChartPanel::showPerson(Sex sex, int position)
{
    const bool man = sex == Sex::Man;
    const Person &p = m_context.registerOf(sex).at(position);
    QComboBox *list = man ? m_manList : m_womanList;
    // The row is found by exact, case-sensitive name; when no row matches, the list keeps its row
    // while the boxes and the current index still change.
    const int row = list->findText(p.name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row >= 0)
        list->setCurrentIndex(row);
    (man ? m_context.currentManIndex : m_context.currentWomanIndex) = position;
    (man ? m_manYearEdit : m_womanYearEdit)->setText(p.year);
    (man ? m_manMonthEdit : m_womanMonthEdit)->setText(p.month);
    (man ? m_manDayEdit : m_womanDayEdit)->setText(p.day);
    // This name is what a refused selection returns to.
    m_previousName[man ? 0 : 1] = p.name;
}

void ChartPanel::selectPerson(Sex sex, int position)
{
    QComboBox *list = sex == Sex::Man ? m_manList : m_womanList;
    list->setCurrentIndex(position - 1);
    personClicked(sex);
}

void ChartPanel::personClicked(Sex sex)
{
    const bool man = sex == Sex::Man;
    const Register &reg = m_context.registerOf(sex);
    const QString name = (man ? m_manList : m_womanList)->currentText();
    const QString previous = m_previousName[man ? 0 : 1];
    // The list's text is looked up in the register and checked against the shown chart date; on a
    // refusal the message is shown and the person under the previously remembered name is shown
    // again.
    const int position = reg.find(name);
    const QDate chart = shownChartDate();
    const QString refusal = selectionRefusal(name, reg.at(position), chart);
    if (refusal.isEmpty()) {
        showPerson(sex, position);
    } else {
        m_context.desktop.message(this, ProgramContext::caption(), refusal);
        showPerson(sex, reg.find(previous));
    }
    // Unlike a spinner change, which only marks a redraw as pending, a selection takes the woman's
    // spinners too and redraws at once.
    syncSpinners(true);
    redraw();
}

// --- Spinners ---------------------------------------------------------------

void ChartPanel::syncSpinners(bool includeWoman)
{
    // The spinners take their values from the boxes: man, chart date and, when asked, woman.
    m_manBirth->takeFieldValues();
    m_chartDate->takeFieldValues();
    if (includeWoman)
        m_womanBirth->takeFieldValues();
}

void ChartPanel::chartDateChanged()
{
    // The context takes the new date and the date axis and the redraw are requested; then the
    // screen reader description and the keyboard tip follow the new date.
    m_context.chartDate = m_chartDate->date();
    m_context.requestDateAxis();
    m_context.requestRedraw();
    describeChartDate();
    showLunarTipForKeyboard();
}

// What the pointer gets by resting on the chart date, the keyboard gets on reaching or stepping it.
void ChartPanel::showLunarTipForKeyboard()
{
    const QList<QWidget *> chartDate = {m_chartYearEdit,    m_chartMonthEdit,    m_chartDayEdit,
                                        m_chartYearSpinner, m_chartMonthSpinner, m_chartDaySpinner};
    // The tip shows only while focus is on one of the six chart date widgets, just below the
    // focused one; an empty lunar text hides any tip instead.
    QWidget *focused = QApplication::focusWidget();
    if (!chartDate.contains(focused))
        return;
    const QString text = chartDateToolTip();
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(focused->mapToGlobal(QPoint(0, focused->height())), text, focused);
}

// The lunar date reaches a screen reader with the date fields, as it reaches the pointer as a tooltip.
void ChartPanel::describeChartDate()
{
    // Skipped unless accessibility is active; all three chart date boxes get the same lunar text
    // as their description.
    if (!QAccessible::isActive())
        return;
    const QString lunar = chartDateToolTip();
    for (QLineEdit *field : {m_chartYearEdit, m_chartMonthEdit, m_chartDayEdit})
        field->setAccessibleDescription(lunar);
}

void ChartPanel::setChartDate(const QDate &wanted)
{
    if (!wanted.isValid())
        return;
    // The date is clamped to the panel's chart years, e.g. a date past the last year becomes 31
    // December of that year; no redraw is requested here, so the caller asks for one.
    const QDate date = std::clamp(wanted, QDate(PanelChartYears.first, 1, 1), QDate(PanelChartYears.last, 12, 31));
    m_chartDate->setDate(date.year(), date.month(), date.day());
    m_context.chartDate = date;
    m_context.requestDateAxis();
    describeChartDate();
}

// --- Check boxes, buttons, redraw -------------------------------------------

void ChartPanel::showManChanged()
{
    // The check state is stored as 1 or 0, a redraw is marked pending and the open tool windows
    // come forward.
    m_context.selection.showMan = m_showManCheck->isChecked() ? 1 : 0;
    m_context.requestRedraw();
    emit toolWindowsForwardRequested();
}

void ChartPanel::showWomanChanged()
{
    m_context.selection.showWoman = m_showWomanCheck->isChecked() ? 1 : 0;
    m_context.requestRedraw();
    emit toolWindowsForwardRequested();
}

void ChartPanel::storeSelection()
{
    m_context.selection.showMan = m_showManCheck->isChecked() ? 1 : 0;
    m_context.selection.showWoman = m_showWomanCheck->isChecked() ? 1 : 0;
}

WriteResult ChartPanel::writeSelectionFile()
{
    // The check boxes are read into the context first, so the file holds what the screen shows.
    storeSelection();
    return writeSelection(m_context.folder, m_context.selection);
}

void ChartPanel::lockForNewVersion()
{
    // About, quit and the two links are not in this list and stay as they were; the day search and
    // lunar buttons are also hidden.
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_printButton,        m_lunarButton,       m_addManButton,        m_addWomanButton,    m_daySearchButton,
             m_coupleSearchButton, m_settingsButton,    m_partnerSearchButton, m_drawButton,        m_helpButton,
             m_chartYearEdit,      m_chartMonthEdit,    m_chartDayEdit,        m_womanYearEdit,     m_womanMonthEdit,
             m_womanDayEdit,       m_manYearEdit,       m_manMonthEdit,        m_manDayEdit,        m_manYearSpinner,
             m_manMonthSpinner,    m_manDaySpinner,     m_chartYearSpinner,    m_chartMonthSpinner, m_chartDaySpinner,
             m_womanYearSpinner,   m_womanMonthSpinner, m_womanDaySpinner,     m_chartYearUnit,     m_chartMonthUnit,
             m_chartDayUnit,       m_manList,           m_womanList,           m_showManCheck,      m_showWomanCheck})
        w->setEnabled(false);
    m_daySearchButton->hide();
    m_lunarButton->hide();
}

void ChartPanel::becomeActive()
{
    syncSpinners(false);
    // The check boxes take the context's stored selection; the woman's spinners are left as they
    // are.
    m_showManCheck->setChecked(m_context.selection.showMan != 0);
    m_showWomanCheck->setChecked(m_context.selection.showWoman != 0);
}

ChartInputs ChartPanel::chartInputs() const
{
    // Every input is read from the widgets as shown, not from the context.
    ChartInputs in;
    in.showMan = m_showManCheck->isChecked();
    in.showWoman = m_showWomanCheck->isChecked();
    in.manName = m_manList->currentText();
    in.womanName = m_womanList->currentText();
    in.manBirth = dateFromFields(m_manYearEdit->text(), m_manMonthEdit->text(), m_manDayEdit->text());
    in.womanBirth = dateFromFields(m_womanYearEdit->text(), m_womanMonthEdit->text(), m_womanDayEdit->text());
    in.chartDate = shownChartDate();
    return in;
}

std::array<QLabel *, 4> ChartPanel::readoutLabels(Sex sex) const
{
    return sex == Sex::Man
        ? std::array<QLabel *, 4>{m_manIntellectual, m_manEmotional, m_manPhysical, m_manAverage}
        : std::array<QLabel *, 4>{m_womanIntellectual, m_womanEmotional, m_womanPhysical, m_womanAverage};
}

QString ChartPanel::readoutText(Sex sex) const
{
    const bool man = sex == Sex::Man;
    const std::array<QLabel *, 4> heads = {m_intellectualHead, m_emotionalHead, m_physicalHead, m_averageHead};
    const std::array<QLabel *, 4> values = readoutLabels(sex);
    const QString who =
        (man ? m_manRowHead : m_womanRowHead)->text() + u' ' + (man ? m_manList : m_womanList)->currentText();
    QStringList parts;
    for (size_t i = 0; i < heads.size(); ++i) {
        // "XXX" marks a value with no reading and is left out; e.g. only 智力 80 gives "男 name：智力
        // 80", and no values at all give 没有指数.
        if (values[i]->text() != QLatin1String("XXX"))
            parts << heads[i]->text() + u' ' + values[i]->text();
    }
    return who + u'：' + (parts.isEmpty() ? QStringLiteral("没有指数") : parts.join(u'，'));
}

// A screen reader hears each row as one sentence and each number with its person and cycle.
void ChartPanel::nameReadouts()
{
    const std::array<QLabel *, 4> heads = {m_intellectualHead, m_emotionalHead, m_physicalHead, m_averageHead};
    for (const Sex sex : {Sex::Man, Sex::Woman}) {
        QLabel *row = sex == Sex::Man ? m_manRowHead : m_womanRowHead;
        row->setAccessibleName(readoutText(sex));
        const std::array<QLabel *, 4> values = readoutLabels(sex);
        for (size_t i = 0; i < values.size(); ++i)
            values[i]->setAccessibleName(row->text() + u' ' + heads[i]->text() + u' ' + values[i]->text());
    }
}

QString ChartPanel::chartDescription() const
{
    const QDate date = shownChartDate();
    // The caption and date, the lunar day when there is one, then both people's readouts, each
    // closed with a full stop.
    QString text = m_chartDateCaption->text() + date.toString(QStringLiteral("yyyy年M月d日"));
    const QString lunar = chartDateToolTip();
    if (!lunar.isEmpty())
        text += u'，' + lunar;
    return text + u'。' + readoutText(Sex::Man) + u'。' + readoutText(Sex::Woman) + u'。';
}

void ChartPanel::showReadouts(const std::optional<PersonReading> &man, const std::optional<PersonReading> &woman)
{
    for (const auto &[sex, reading] : {std::pair{Sex::Man, &man}, std::pair{Sex::Woman, &woman}}) {
        // With no reading every value stays empty and shows "XXX"; the order, three cycle indices
        // then the average, matches readoutLabels.
        std::array<std::optional<int>, 4> values{};
        if (const std::optional<PersonReading> &r = *reading)
            values = {r->indices[0], r->indices[1], r->indices[2], r->average};
        const std::array<QLabel *, 4> labels = readoutLabels(sex);
        for (size_t i = 0; i < labels.size(); ++i)
            labels[i]->setText(values[i] ? QString::number(*values[i]) : QStringLiteral("XXX"));
    }
    nameReadouts();
}

void ChartPanel::applyScheme(ColourScheme scheme)
{
    // Only the average head and the two average values follow the scheme, white on Black and black
    // on White, over the colours given in build().
    const QColor ink = scheme == ColourScheme::Black ? QColor(255, 255, 255) : QColor(0, 0, 0);
    for (QLabel *l : {m_averageHead, m_manAverage, m_womanAverage}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, ink);
        l->setPalette(p);
    }
}

void ChartPanel::redraw()
{
    // Nothing happens while no chart surface is attached.
    if (m_surface)
        m_surface->redraw();
}

void ChartPanel::redrawIfPending()
{
    // The cursor is reset on every call, but the chart is redrawn only when the context has a
    // redraw pending.
    setCursor(Qt::ArrowCursor);
    if (m_context.redrawPending())
        redraw();
}

void ChartPanel::mouseMoveEvent(QMouseEvent *)
{
    redrawIfPending();
}

void ChartPanel::mousePressEvent(QMouseEvent *)
{
    emit toolWindowsForwardRequested();
}

void ChartPanel::mouseDoubleClickEvent(QMouseEvent *)
{
    emit toolWindowsForwardRequested();
}

QString ChartPanel::chartDateToolTip() const
{
    // Empty when the lunar table has no day for the shown chart date.
    const std::optional<LunarDay> lunar = m_context.lunarTable.dayOf(shownChartDate());
    return lunar ? lunarDayText(*lunar) : QString();
}

bool ChartPanel::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // The chart date boxes show the lunar day as their tooltip; the event is consumed so no
        // default tooltip follows, and an empty text hides any tip.
        if (watched == m_chartYearEdit || watched == m_chartMonthEdit || watched == m_chartDayEdit) {
            const QString text = chartDateToolTip();
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text,
                                   static_cast<QWidget *>(watched));
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (watched == m_manList || watched == m_womanList) {
            // Names come from the list only: typed characters are dropped.
            const auto *key = static_cast<QKeyEvent *>(event);
            // Only keys with printable text are dropped, so arrows, Enter and other navigation
            // keys still reach the list.
            if (!key->text().isEmpty() && key->text().at(0).isPrint())
                return true;
        }
        break;
    case QEvent::KeyRelease:
        // Only a release that is not auto-repeat redraws, so holding a key redraws once when it is
        // let go.
        if (watched == m_manDaySpinner && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            redraw();
        break;
    case QEvent::FocusIn:
        // A list gaining focus remembers its current name as the refusal fallback; other watched
        // widgets reached by keyboard show the lunar tip, which itself checks for a chart date
        // widget.
        if (watched == m_manList)
            m_previousName[0] = m_manList->currentText();
        else if (watched == m_womanList)
            m_previousName[1] = m_womanList->currentText();
        else if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            showLunarTipForKeyboard();
        break;
    case QEvent::MouseMove:
        if (watched == m_quitButton) {
            if (m_surface)
                m_surface->setCursor(Qt::ArrowCursor);
        } else if (watched == m_content) {
            // Moves reach the frame from its children too: only its bare background counts.
            const auto *move = static_cast<QMouseEvent *>(event);
            // Only the frame's bare background or one of the move-redraw widgets counts; the move
            // is consumed either way.
            QWidget *under = m_content->childAt(move->position().toPoint());
            if (!under || m_moveRedraws.contains(under))
                redrawIfPending();
            return true;
        } else if (m_moveRedraws.contains(qobject_cast<QWidget *>(watched))) {
            redrawIfPending();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Presses on labels, line edits or the frame bring the tool windows forward and are not
        // consumed, so normal handling still follows.
        if (qobject_cast<QLabel *>(watched) || qobject_cast<QLineEdit *>(watched) || watched == m_content)
            emit toolWindowsForwardRequested();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace revo
