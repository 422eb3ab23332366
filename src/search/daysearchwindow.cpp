// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/daysearchwindow.h"

#include "engines/resultlistmodel.h"
#include "engines/searchengine.h"
#include "engines/searchoutcome.h"
#include "model/calendar.h"
#include "platform/accessibility.h"
#include "platform/datespinners.h"
#include "platform/geometry.h"
#include "platform/spinner.h"
#include "search/searchwindowparts.h"
#include "web/paneltable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace revo {

DaySearchWindow::DaySearchWindow(ProgramContext &context)
    : SearchWindow(context, ToolWindow::daySearch, QStringLiteral("查询综合指数较高的日期"))
{
    buildControls();
    load();
}

DaySearchWindow::~DaySearchWindow() = default;

// Every widget is parented to the window, and each one that later code touches is kept in a
// member, so load, choice, showChoice and search all read the same controls that are built here.
void DaySearchWindow::buildControls()
{
    auto *note = new QLabel(QStringLiteral("参考用途：把重要的的事情安排在综合指数较高的日期"), this);

    m_manOption = makeControl<QRadioButton>(this, "Option9", QStringLiteral("男"));
    m_womanOption = makeControl<QRadioButton>(this, "Option10", QStringLiteral("女"));
    // The group makes the man and woman options exclusive, so exactly one sex is on once load has
    // checked the man; showMen and showWomen depend on this to swap the two name lists.
    auto *sex = new QButtonGroup(this);
    sex->addButton(m_manOption);
    sex->addButton(m_womanOption);
    makeNameLists();
    // Both sexes share these three read-only birth fields; selectPerson writes into them, and
    // search reads them back through dateFromFields.
    m_birthYearEdit = readOnlyField(this, QStringLiteral("Text7"), 4);
    m_birthMonthEdit = readOnlyField(this, QStringLiteral("Text8"), 2);
    m_birthDayEdit = readOnlyField(this, QStringLiteral("Text9"), 2);

    m_modeAOption = makeControl<QRadioButton>(this, "Option8", QStringLiteral("A方式"));
    m_modeBOption = makeControl<QRadioButton>(this, "Option7", QStringLiteral("B方式"));
    m_modes = new QButtonGroup(this);
    m_modes->addButton(m_modeAOption);
    m_modes->addButton(m_modeBOption);
    m_intellectualCheck = makeControl<QCheckBox>(this, "Check3", cycleCaption(CycleKind::Intellectual));
    m_emotionalCheck = makeControl<QCheckBox>(this, "Check4", cycleCaption(CycleKind::Emotional));
    m_physicalCheck = makeControl<QCheckBox>(this, "Check5", cycleCaption(CycleKind::Physical));
    m_modeAHighOption = makeControl<QRadioButton>(this, "Option4", stateCaption(CycleState::High));
    m_modeALowOption = makeControl<QRadioButton>(this, "Option5", stateCaption(CycleState::Low));
    m_modeACriticalOption = makeControl<QRadioButton>(this, "Option6", stateCaption(CycleState::Critical));
    m_modeBHighOption = makeControl<QRadioButton>(this, "Option1", stateCaption(CycleState::High));
    m_modeBLowOption = makeControl<QRadioButton>(this, "Option2", stateCaption(CycleState::Low));
    m_modeBCriticalOption = makeControl<QRadioButton>(this, "Option3", stateCaption(CycleState::Critical));
    // One exclusive group holds all six state buttons, so checking a mode-B state unchecks any
    // mode-A state and the other way round; at most one of the six is ever on, which choice and
    // exportDescription rely on.
    m_states = new QButtonGroup(this);
    for (QRadioButton *b : {m_modeBHighOption, m_modeBLowOption, m_modeBCriticalOption, m_modeAHighOption,
                            m_modeALowOption, m_modeACriticalOption})
        m_states->addButton(b);
    m_countLabel = makeControl<QLabel>(this, "Label7_2", QStringLiteral("有2"));
    m_countSpinner = makeSpinner(this, "VScroll11", 1, 2, 2);
    m_countSpinner->setFixedSize(RowSpinnerSize);
    // These read-only edits hold the band of the chosen state; load hides them, but search still
    // reads them, so they must always be kept in step with the state by load and showChoice.
    m_lowerCountEdit = readOnlyField(this, QStringLiteral("Text1"), 2);
    m_upperCountEdit = readOnlyField(this, QStringLiteral("Text2"), 2);

    makeRange(DaySearchYears);

    m_birthYearEdit->setAccessibleName(QStringLiteral("出生年"));
    m_birthMonthEdit->setAccessibleName(QStringLiteral("出生月"));
    m_birthDayEdit->setAccessibleName(QStringLiteral("出生日"));
    m_countSpinner->setAccessibleNames(QStringLiteral("B方式处于所选状态的项数"));
    describeGroup(QStringLiteral("要查询的人"), {m_manOption, m_womanOption});
    describeGroup(QStringLiteral("查询方式"), {m_modeAOption, m_modeBOption});
    describeGroup(QStringLiteral("A方式"), {m_intellectualCheck, m_emotionalCheck, m_physicalCheck});
    describeGroup(QStringLiteral("A方式处于"), {m_modeAHighOption, m_modeALowOption, m_modeACriticalOption});
    describeGroup(QStringLiteral("B方式项处于"), {m_modeBHighOption, m_modeBLowOption, m_modeBCriticalOption});
    // Keyboard focus moves through the controls in this order: person, mode A with its cycles and
    // states, then mode B with its count and states.
    setTabChain({m_manOption,      m_womanOption,     m_manList,        m_womanList,           m_birthYearEdit,
                 m_birthMonthEdit, m_birthDayEdit,    m_modeAOption,    m_intellectualCheck,   m_emotionalCheck,
                 m_physicalCheck,  m_modeAHighOption, m_modeALowOption, m_modeACriticalOption, m_modeBOption,
                 m_countSpinner,   m_modeBHighOption, m_modeBLowOption, m_modeBCriticalOption, m_lowerCountEdit,
                 m_upperCountEdit});

    // Three numbered steps, the commands, the status and the list; the web panels' room on the right.
    auto *steps = new QVBoxLayout;
    steps->addWidget(heading(QStringLiteral("查询综合指数较高的日期")));
    steps->addWidget(note);
    steps->addSpacing(6);
    steps->addWidget(new QLabel(QStringLiteral("1、选择要查询的人"), this));
    steps->addLayout(controlRow({m_manOption, m_womanOption, m_manList, m_womanList}));
    steps->addLayout(
        controlRow({plainLabel(this, QStringLiteral("出生日期")), m_birthYearEdit,
                    plainLabel(this, QStringLiteral("年")), m_birthMonthEdit, plainLabel(this, QStringLiteral("月")),
                    m_birthDayEdit, plainLabel(this, QStringLiteral("日"))}));
    steps->addWidget(new QLabel(QStringLiteral("2、选择查询方式"), this));
    steps->addLayout(controlRow({m_modeAOption, m_intellectualCheck, m_emotionalCheck, m_physicalCheck,
                                 plainLabel(this, QStringLiteral("处于")), m_modeAHighOption, m_modeALowOption,
                                 m_modeACriticalOption}));
    steps->addLayout(
        controlRow({m_modeBOption, m_countLabel, m_countSpinner, plainLabel(this, QStringLiteral("项处于")),
                    m_modeBHighOption, m_modeBLowOption, m_modeBCriticalOption, m_lowerCountEdit, m_upperCountEdit}));
    steps->addWidget(new QLabel(QStringLiteral("3、选择查询日期范围"), this));
    addRangeRows(steps);
    steps->addLayout(controlRow({m_searchButton, m_saveButton, m_returnButton}));
    steps->addWidget(m_statusLine);
    steps->addWidget(m_resultList, 1);

    layOutBesidePanels(steps);

    // toggled fires both when a button turns on and when it turns off, so testing on means a
    // switch runs showMen or showWomen once, for the button that became checked.
    connect(m_manOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showMen();
    });
    connect(m_womanOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showWomen();
    });
    connect(m_manList, &QComboBox::activated, this, &DaySearchWindow::chooseMan);
    connect(m_womanList, &QComboBox::activated, this, &DaySearchWindow::chooseWoman);
    connect(m_modeAOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseModeA();
    });
    connect(m_modeBOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseModeB();
    });
    // When one state button is checked, the exclusive group unchecks another and emits
    // toggled(false) for it; only the true signal reaches stateClick.
    for (QRadioButton *b : {m_modeBHighOption, m_modeBLowOption, m_modeBCriticalOption, m_modeAHighOption,
                            m_modeALowOption, m_modeACriticalOption})
        connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
            if (on)
                stateClick(b);
        });
    // The clicked signal carries a bool that cycleBoxClicked does not take; Qt drops the extra
    // argument.
    for (QCheckBox *c : {m_intellectualCheck, m_emotionalCheck, m_physicalCheck})
        connect(c, &QCheckBox::clicked, this, &DaySearchWindow::cycleBoxClicked);
    connect(m_countSpinner, &Spinner::spinChanged, this, &DaySearchWindow::countChanged);
    connect(m_searchButton, &QPushButton::clicked, this, &DaySearchWindow::search);
    connect(m_saveButton, &QPushButton::clicked, this, &DaySearchWindow::save);
}

// The woman list starts hidden because the man option is the default; showWomen reveals it later.
void DaySearchWindow::load()
{
    m_womanList->hide();
    m_lowerCountEdit->hide();
    m_upperCountEdit->hide();

    // Design defaults: the man, mode A on all three cycles, high.
    setOption(m_manOption, true);
    setOption(m_modeAOption, true);
    for (QCheckBox *c : {m_intellectualCheck, m_emotionalCheck, m_physicalCheck})
        c->setChecked(true);
    setOption(m_modeAHighOption, true);
    // The band edits are filled from the High band to match the default state, so a search run
    // straight after load sends bounds that agree with the checked state.
    const CycleBand high = bandOf(CycleState::High);
    m_lowerCountEdit->setText(QString::number(high.lowerN));
    m_upperCountEdit->setText(QString::number(high.upperN));
    // Runs after the design defaults are set, so it starts from a complete set of checked
    // controls.
    loadCommon(DayWindow);
}

// Takes the person from the men's list, which matches the man option that load checks.
void DaySearchWindow::chooseListedPeople()
{
    chooseMan();
}

// The list of the other sex is hidden, and then the chosen man's birth date is written into the
// shared fields, replacing any woman's date.
void DaySearchWindow::showMen()
{
    m_manList->show();
    m_womanList->hide();
    chooseMan();
}

void DaySearchWindow::showWomen()
{
    m_womanList->show();
    m_manList->hide();
    chooseWoman();
}

void DaySearchWindow::chooseMan()
{
    selectPerson(Sex::Man, m_birthYearEdit, m_birthMonthEdit, m_birthDayEdit);
}

void DaySearchWindow::chooseWoman()
{
    selectPerson(Sex::Woman, m_birthYearEdit, m_birthMonthEdit, m_birthDayEdit);
}

// Index k maps to CycleState k by cast, so each row must keep the High, Low, Critical order; for
// example, m_modeBLowOption at index 1 becomes CycleState 1.
std::array<QRadioButton *, 3> DaySearchWindow::stateRow(bool rowB) const
{
    return rowB ? std::array{m_modeBHighOption, m_modeBLowOption, m_modeBCriticalOption}
                : std::array{m_modeAHighOption, m_modeALowOption, m_modeACriticalOption};
}

DaySearchChoice DaySearchWindow::choice() const
{
    DaySearchChoice c;
    // Mode is None when neither mode option is checked.
    c.mode = m_modeAOption->isChecked() ? DaySearchChoice::Mode::A
        : m_modeBOption->isChecked()    ? DaySearchChoice::Mode::B
                                        : DaySearchChoice::Mode::None;
    c.cycles = {m_intellectualCheck->isChecked(), m_emotionalCheck->isChecked(), m_physicalCheck->isChecked()};
    // Row A is scanned first, then row B; because the six buttons are exclusive, at most one match
    // sets stateInRowB and state. If none is checked, both keep the values DaySearchChoice starts
    // with.
    for (const bool rowB : {false, true}) {
        const auto row = stateRow(rowB);
        for (size_t k = 0; k < row.size(); ++k) {
            if (row[k]->isChecked()) {
                c.stateInRowB = rowB;
                c.state = static_cast<CycleState>(k);
            }
        }
    }
    return c;
}

// Writes a whole choice back to the widgets, and derives the hidden band edits from the state each
// time, so the band can never drift away from the checked state button.
void DaySearchWindow::showChoice(const DaySearchChoice &c)
{
    setOption(m_modeAOption, c.mode == DaySearchChoice::Mode::A);
    setOption(m_modeBOption, c.mode == DaySearchChoice::Mode::B);
    const std::array<QCheckBox *, 3> boxes{m_intellectualCheck, m_emotionalCheck, m_physicalCheck};
    for (size_t k = 0; k < boxes.size(); ++k)
        boxes[k]->setChecked(c.cycles[k]);
    setOption(stateRow(c.stateInRowB)[static_cast<size_t>(c.state)], true);
    const CycleBand band = bandOf(c.state);
    m_upperCountEdit->setText(QString::number(band.upperN));
    m_lowerCountEdit->setText(QString::number(band.lowerN));
}

void DaySearchWindow::chooseModeA()
{
    // follow reads the widgets into a choice, applies one DaySearchChoice rule, and shows the
    // result. Every cross-control rule therefore lives in DaySearchChoice, not in this window.
    follow([](DaySearchChoice &c) { c.clickMode(DaySearchChoice::Mode::A); });
}

void DaySearchWindow::chooseModeB()
{
    follow([](DaySearchChoice &c) { c.clickMode(DaySearchChoice::Mode::B); });
}

void DaySearchWindow::stateClick(QRadioButton *button)
{
    // The row is found by membership, and the state is found by position within that row. For
    // example, m_modeACriticalOption gives rowB false and index 2; only the six state buttons are
    // connected here, so find always succeeds.
    const bool rowB = button == m_modeBHighOption || button == m_modeBLowOption || button == m_modeBCriticalOption;
    const auto row = stateRow(rowB);
    const auto state = static_cast<CycleState>(std::find(row.begin(), row.end(), button) - row.begin());
    follow([rowB, state](DaySearchChoice &c) { c.chooseState(rowB, state); });
}

void DaySearchWindow::cycleBoxClicked()
{
    follow([](DaySearchChoice &c) { c.cycleClicked(); });
}

void DaySearchWindow::countChanged()
{
    // The caption is rewritten from the spinner before the rule runs; if the spinner's value
    // moves, the label follows it as 有N.
    m_countLabel->setText(QStringLiteral("有") + QString::number(m_countSpinner->spinValue()));
    follow([](DaySearchChoice &c) { c.countStepped(); });
}

void DaySearchWindow::search()
{
    DaySearch s;
    // The state itself is never passed to the search; it reaches it only through lowerN and
    // upperN, read from the hidden band edits that showChoice fills.
    s.birth = dateFromFields(m_birthYearEdit->text(), m_birthMonthEdit->text(), m_birthDayEdit->text());
    s.lowerN = scaleFieldNumber(m_lowerCountEdit->text());
    s.upperN = scaleFieldNumber(m_upperCountEdit->text());
    s.start = m_startDate->date();
    s.end = m_endDate->date();
    s.cycles = {m_intellectualCheck->isChecked(), m_emotionalCheck->isChecked(), m_physicalCheck->isChecked()};
    s.modeB = m_modeBOption->isChecked();
    // atLeast is sent even in mode A; modeB tells the engine whether to use it.
    s.atLeast = m_countSpinner->spinValue();
    const Checked<DaySearch> checked = checkDaySearch(s);
    // refuseInput returns true when checkDaySearch refused the input, and the window then stops
    // before any search runs.
    if (refuseInput(m_context, this, refusalOf(checked)))
        return;
    {
        // The busy object lives until the inner closing brace, so it covers both the search and
        // the refill of the result list and status line.
        const auto busy = beginSearch();
        const SearchResult r = runDaySearch(s);
        // The engine returns offsets counted from s.start, and the list model turns them back into
        // days.
        m_results->setDays(s.start, r.offsets);
        m_statusLine->setText(foundDaysStatus(m_results->count()));
    }
}

DayExport DaySearchWindow::exportDescription() const
{
    DayExport e;
    // The name comes from whichever list belongs to the checked sex option, matching the list that
    // showMen or showWomen left visible.
    e.name = m_manOption->isChecked() ? m_manList->currentText() : m_womanList->currentText();
    e.birth = {m_birthYearEdit->text(), m_birthMonthEdit->text(), m_birthDayEdit->text()};
    e.start = fieldsOf(*m_startDate);
    e.end = fieldsOf(*m_endDate);
    e.modeB = m_modeBOption->isChecked();
    e.atLeast = m_countSpinner->spinValue();
    e.cycles = {m_intellectualCheck->isChecked(), m_emotionalCheck->isChecked(), m_physicalCheck->isChecked()};
    // Both rows are tested together because only one of the six state buttons can be on; if none
    // is, e.state keeps the value DayExport starts with.
    if (m_modeBHighOption->isChecked() || m_modeAHighOption->isChecked())
        e.state = CycleState::High;
    else if (m_modeBLowOption->isChecked() || m_modeALowOption->isChecked())
        e.state = CycleState::Low;
    else if (m_modeBCriticalOption->isChecked() || m_modeACriticalOption->isChecked())
        e.state = CycleState::Critical;
    return e;
}

void DaySearchWindow::save()
{
    saveDescribed(exportDescription(), dayExportLayout, dayCalendarFile);
}

void DaySearchWindow::handBackPeople()
{
    // The person of the checked sex is looked up by the name shown in that sex's list and handed
    // back through the context's signal.
    if (m_manOption->isChecked())
        emit m_context.personHandedBack(Sex::Man, m_context.men.find(m_manList->currentText()));
    else
        emit m_context.personHandedBack(Sex::Woman, m_context.women.find(m_womanList->currentText()));
}

} // namespace revo
