// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/okdate3.h"

#include "engines/resultlistmodel.h"
#include "engines/searchengine.h"
#include "engines/searchoutcome.h"
#include "model/calendar.h"
#include "platform/accessibility.h"
#include "platform/datespinners.h"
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

namespace {

// Local helpers that create a control with its object name already set, through named.
QRadioButton *option(QWidget *parent, const char *name, const QString &text)
{
    return named(new QRadioButton(text, parent), name);
}

QCheckBox *box(QWidget *parent, const char *name, const QString &text)
{
    return named(new QCheckBox(text, parent), name);
}


} // namespace

// buildControls must run before Form_Load, which sets values on the controls it creates.
okdate3::okdate3(ProgramContext &context)
    : SearchWindow(context, ToolWindow::okdate3, QStringLiteral("查询综合指数较高的日期"))
{
    buildControls();
    Form_Load();
}

okdate3::~okdate3() = default;

void okdate3::buildControls()
{
    auto *note = new QLabel(QStringLiteral("参考用途：把重要的的事情安排在综合指数较高的日期"), this);

    Option9 = option(this, "Option9", QStringLiteral("男"));
    Option10 = option(this, "Option10", QStringLiteral("女"));
    // Every radio button here has the window as its parent. Without separate button groups they
    // would all clear one another, so the sex, mode and state choices each get their own group.
    auto *sex = new QButtonGroup(this);
    sex->addButton(Option9);
    sex->addButton(Option10);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    for (QComboBox *c : {Combo1, Combo2})
        c->setMinimumContentsLength(10);
    // The number after each name is the field's length in characters: four for the year, two for
    // the month and day.
    Text7 = readOnlyField(this, QStringLiteral("Text7"), 4);
    Text8 = readOnlyField(this, QStringLiteral("Text8"), 2);
    Text9 = readOnlyField(this, QStringLiteral("Text9"), 2);

    Option8 = option(this, "Option8", QStringLiteral("A方式"));
    Option7 = option(this, "Option7", QStringLiteral("B方式"));
    m_modes = new QButtonGroup(this);
    m_modes->addButton(Option8);
    m_modes->addButton(Option7);
    // The checkbox captions follow CycleKind order: Intellectual, Emotional, Physical. choice,
    // showChoice, Command2_Click and exportDescription all read them in that order.
    Check3 = box(this, "Check3", cycleCaption(CycleKind::Intellectual));
    Check4 = box(this, "Check4", cycleCaption(CycleKind::Emotional));
    Check5 = box(this, "Check5", cycleCaption(CycleKind::Physical));
    // Both state rows are in CycleState order, High, Low, Critical, because stateRow's index is
    // cast straight to a CycleState.
    Option4 = option(this, "Option4", stateCaption(CycleState::High));
    Option5 = option(this, "Option5", stateCaption(CycleState::Low));
    Option6 = option(this, "Option6", stateCaption(CycleState::Critical));
    Option1 = option(this, "Option1", stateCaption(CycleState::High));
    Option2 = option(this, "Option2", stateCaption(CycleState::Low));
    Option3 = option(this, "Option3", stateCaption(CycleState::Critical));
    // One group holds both rows, so at most one state button across modes A and B is checked at a
    // time.
    m_states = new QButtonGroup(this);
    for (QRadioButton *b : {Option1, Option2, Option3, Option4, Option5, Option6})
        m_states->addButton(b);
    Label7_2 = new QLabel(QStringLiteral("有2"), this);
    Label7_2->setObjectName(QStringLiteral("Label7_2"));
    VScroll11 = new Spinner(this);
    VScroll11->setObjectName(QStringLiteral("VScroll11"));
    // The count runs from 1 to 2 and starts at 2, matching the "有2" caption set just above.
    VScroll11->setSpinRange(1, 2);
    VScroll11->setSpinValue(2);
    VScroll11->setFixedSize(17, 24);
    Text1 = readOnlyField(this, QStringLiteral("Text1"), 2);
    Text2 = readOnlyField(this, QStringLiteral("Text2"), 2);

    startDate = dateRow(this, QStringList{"Text3", "Text4", "Text5"}, QStringList{"VScroll3", "VScroll4", "VScroll5"},
                        OkdateYears.first, OkdateYears.last, QStringLiteral("查询起始"));
    endDate = dateRow(this, QStringList{"Text16", "Text17", "Text18"}, QStringList{"VScroll6", "VScroll9", "VScroll10"},
                      OkdateYears.first, OkdateYears.last, QStringLiteral("查询结束"));

    Combo1->setAccessibleName(QStringLiteral("男名单"));
    Combo2->setAccessibleName(QStringLiteral("女名单"));
    Text7->setAccessibleName(QStringLiteral("出生年"));
    Text8->setAccessibleName(QStringLiteral("出生月"));
    Text9->setAccessibleName(QStringLiteral("出生日"));
    VScroll11->setAccessibleNames(QStringLiteral("B方式处于所选状态的项数"));
    describeGroup(QStringLiteral("要查询的人"), {Option9, Option10});
    describeGroup(QStringLiteral("查询方式"), {Option8, Option7});
    describeGroup(QStringLiteral("A方式"), {Check3, Check4, Check5});
    describeGroup(QStringLiteral("A方式处于"), {Option4, Option5, Option6});
    describeGroup(QStringLiteral("B方式项处于"), {Option1, Option2, Option3});
    // Tab moves through the controls in the order the three steps are laid out, not the order they
    // were created.
    setTabChain({Option9, Option10, Combo1,  Combo2,  Text7,     Text8,   Text9,   Option8, Check3, Check4, Check5,
                 Option4, Option5,  Option6, Option7, VScroll11, Option1, Option2, Option3, Text1,  Text2});

    // Three numbered steps, the commands, the status and the list; the web panels' room on the right.
    auto *steps = new QVBoxLayout;
    steps->addWidget(heading(QStringLiteral("查询综合指数较高的日期")));
    steps->addWidget(note);
    steps->addSpacing(6);
    steps->addWidget(new QLabel(QStringLiteral("1、选择要查询的人"), this));
    steps->addLayout(controlRow({Option9, Option10, Combo1, Combo2}));
    steps->addLayout(
        controlRow({plainLabel(this, QStringLiteral("出生日期")), Text7, plainLabel(this, QStringLiteral("年")), Text8,
                    plainLabel(this, QStringLiteral("月")), Text9, plainLabel(this, QStringLiteral("日"))}));
    steps->addWidget(new QLabel(QStringLiteral("2、选择查询方式"), this));
    steps->addLayout(controlRow(
        {Option8, Check3, Check4, Check5, plainLabel(this, QStringLiteral("处于")), Option4, Option5, Option6}));
    steps->addLayout(controlRow({Option7, Label7_2, VScroll11, plainLabel(this, QStringLiteral("项处于")), Option1,
                                 Option2, Option3, Text1, Text2}));
    steps->addWidget(new QLabel(QStringLiteral("3、选择查询日期范围"), this));
    for (auto [caption, d] : {std::pair{"从", startDate}, std::pair{"到", endDate}}) {
        steps->addLayout(controlRow({plainLabel(this, QString::fromUtf8(caption)), d->year, d->yearSpinner,
                                     plainLabel(this, QStringLiteral("年")), d->month, d->monthSpinner,
                                     plainLabel(this, QStringLiteral("月")), d->day, d->daySpinner,
                                     plainLabel(this, QStringLiteral("日"))}));
    }
    steps->addLayout(controlRow({m_searchButton, m_saveButton, m_returnButton}));
    steps->addWidget(m_statusLine);
    // The stretch factor of 1 gives the list all the spare height.
    steps->addWidget(m_resultList, 1);

    layOutBesidePanels(steps);

    // Only the button that becomes checked runs its handler; the one being unchecked fires
    // toggled(false) and is ignored.
    connect(Option9, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option9_Click();
    });
    connect(Option10, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option10_Click();
    });
    // activated is emitted only on the user's choice, not when the list is filled by code.
    connect(Combo1, &QComboBox::activated, this, &okdate3::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &okdate3::Combo2_Click);
    connect(Option8, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option8_Click();
    });
    connect(Option7, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option7_Click();
    });
    // Each state button passes itself, so one handler can work out its row and state.
    for (QRadioButton *b : {Option1, Option2, Option3, Option4, Option5, Option6})
        connect(b, &QRadioButton::toggled, this, [this, b](bool on) {
            if (on)
                stateClick(b);
        });
    // clicked, unlike toggled, is not emitted when showChoice calls setChecked. A box's update
    // therefore does not call follow again.
    for (QCheckBox *c : {Check3, Check4, Check5})
        connect(c, &QCheckBox::clicked, this, &okdate3::cycleBoxMouseUp);
    connect(VScroll11, &Spinner::spinChanged, this, &okdate3::VScroll11_Change);
    connect(m_searchButton, &QPushButton::clicked, this, &okdate3::Command2_Click);
    connect(m_saveButton, &QPushButton::clicked, this, &okdate3::Command4_Click);
}

void okdate3::Form_Load()
{
    // Text1 and Text2 stay hidden but still hold the current band's lower and upper bounds, which
    // Command2_Click reads.
    Combo2->hide();
    Text1->hide();
    Text2->hide();

    // Design defaults: the man, mode A on all three cycles, high.
    setOption(Option9, true);
    setOption(Option8, true);
    for (QCheckBox *c : {Check3, Check4, Check5})
        c->setChecked(true);
    setOption(Option4, true);
    const CycleBand high = bandOf(CycleState::High);
    Text1->setText(QString::number(high.lowerN));
    Text2->setText(QString::number(high.upperN));

    const QDate today = m_context.clock.today();
    startDate->setDate(today.year(), today.month(), today.day());
    // The end of the range defaults to the last day of 2050; the start defaults to today.
    endDate->setDate(2050, 12, 31);

    fillNames(Combo1, Combo2);
    // Option9 starts checked, so the birth fields are first filled from the men's list.
    Combo1_Click();
    loadCommon(OkdateWindow);
}

void okdate3::Option9_Click()
{
    Combo1->show();
    Combo2->hide();
    Combo1_Click();
}

void okdate3::Option10_Click()
{
    Combo2->show();
    Combo1->hide();
    Combo2_Click();
}

void okdate3::Combo1_Click()
{
    selectPerson(Sex::Man, Combo1, Text7, Text8, Text9);
}

void okdate3::Combo2_Click()
{
    selectPerson(Sex::Woman, Combo2, Text7, Text8, Text9);
}

std::array<QRadioButton *, 3> okdate3::stateRow(bool rowB) const
{
    // Row A is Option4 to Option6, and row B is Option1 to Option3.
    return rowB ? std::array{Option1, Option2, Option3} : std::array{Option4, Option5, Option6};
}

DaySearchChoice okdate3::choice() const
{
    DaySearchChoice c;
    // Mode None results when neither mode button is checked.
    c.mode = Option8->isChecked() ? DaySearchChoice::Mode::A
        : Option7->isChecked()    ? DaySearchChoice::Mode::B
                                  : DaySearchChoice::Mode::None;
    c.cycles = {Check3->isChecked(), Check4->isChecked(), Check5->isChecked()};
    // Row A is scanned before row B. Because the shared group allows only one checked button, at
    // most one of them sets the state.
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

void okdate3::showChoice(const DaySearchChoice &c)
{
    setOption(Option8, c.mode == DaySearchChoice::Mode::A);
    setOption(Option7, c.mode == DaySearchChoice::Mode::B);
    const std::array<QCheckBox *, 3> boxes{Check3, Check4, Check5};
    for (size_t k = 0; k < boxes.size(); ++k)
        boxes[k]->setChecked(c.cycles[k]);
    // The chosen state's button is checked in the row that choice reported.
    setOption(stateRow(c.stateInRowB)[static_cast<size_t>(c.state)], true);
    const CycleBand band = bandOf(c.state);
    // The hidden bounds always follow the shown state, so a search uses that state's band.
    Text2->setText(QString::number(band.upperN));
    Text1->setText(QString::number(band.lowerN));
}

void okdate3::Option8_Click()
{
    // Each follow reads the full choice from the controls, applies one rule of DaySearchChoice and
    // writes the whole result back.
    follow([](DaySearchChoice &c) { c.clickMode(DaySearchChoice::Mode::A); });
}

void okdate3::Option7_Click()
{
    follow([](DaySearchChoice &c) { c.clickMode(DaySearchChoice::Mode::B); });
}

void okdate3::stateClick(QRadioButton *button)
{
    // The row and state come from the button's place. For example, Option5 is row A, index 1,
    // which is Low.
    const bool rowB = button == Option1 || button == Option2 || button == Option3;
    const auto row = stateRow(rowB);
    const auto state = static_cast<CycleState>(std::find(row.begin(), row.end(), button) - row.begin());
    follow([rowB, state](DaySearchChoice &c) { c.chooseState(rowB, state); });
}

void okdate3::cycleBoxMouseUp()
{
    follow([](DaySearchChoice &c) { c.cycleClicked(); });
}

void okdate3::VScroll11_Change()
{
    // The caption shows the count as "有" followed by the value, for example "有1" after stepping
    // down from 2.
    Label7_2->setText(QStringLiteral("有") + QString::number(VScroll11->spinValue()));
    follow([](DaySearchChoice &c) { c.countStepped(); });
}

void okdate3::Command2_Click()
{
    OkdateSearch s;
    s.birth = dateFromFields(Text7->text(), Text8->text(), Text9->text());
    // The band bounds are read from the hidden fields, which showChoice keeps in step with the
    // state buttons.
    s.lowerN = scaleFieldNumber(Text1->text());
    s.upperN = scaleFieldNumber(Text2->text());
    s.start = startDate->date();
    s.end = endDate->date();
    s.cycles = {Check3->isChecked(), Check4->isChecked(), Check5->isChecked()};
    s.modeB = Option7->isChecked();
    s.atLeast = VScroll11->spinValue();
    const Checked<OkdateSearch> checked = checkOkdateSearch(s);
    if (const QString *error = refusalOf(checked)) {
        m_context.desktop.message(this, QStringLiteral("输入错误"), *error);
        return;
    }
    {
        // SearchBusy keeps Return and Save disabled until the end of this block, after the status
        // shows the count.
        const SearchBusy busy({m_returnButton, m_saveButton});
        m_statusLine->setText(searchBusyText());
        m_statusLine->setFocus();
        // The repaint draws the busy text at once, since runOkdateSearch keeps the event loop busy
        // until it returns.
        m_statusLine->repaint();
        m_results->clear();
        const SearchResult r = runOkdateSearch(s);
        // The results are stored as day offsets from the start date, which setDays turns into list
        // rows.
        m_results->setDays(s.start, r.offsets);
        m_statusLine->setText(foundDaysStatus(m_results->count()));
    }
}

OkdateExport okdate3::exportDescription() const
{
    OkdateExport e;
    // The name comes from whichever list matches the checked sex, the visible one.
    e.name = Option9->isChecked() ? Combo1->currentText() : Combo2->currentText();
    e.birth = {Text7->text(), Text8->text(), Text9->text()};
    e.start = fieldsOf(*startDate);
    e.end = fieldsOf(*endDate);
    e.modeB = Option7->isChecked();
    e.atLeast = VScroll11->spinValue();
    e.cycles = {Check3->isChecked(), Check4->isChecked(), Check5->isChecked()};
    // The state is read from either row. If no state button is checked, the export keeps its
    // default state.
    if (Option1->isChecked() || Option4->isChecked())
        e.state = CycleState::High;
    else if (Option2->isChecked() || Option5->isChecked())
        e.state = CycleState::Low;
    else if (Option3->isChecked() || Option6->isChecked())
        e.state = CycleState::Critical;
    return e;
}

void okdate3::Command4_Click()
{
    // Both callbacks rebuild the description when called, so a save reflects the controls at that
    // moment.
    saveResults(
        [this](const QStringList &lines) { return okdate3Layout(exportDescription(), lines, resultFooter(m_context)); },
        [this] { return okdate3Calendar(exportDescription(), m_context.clock.now()); });
}

void okdate3::handBackPeople()
{
    // Sends the selected person, looked up by the name shown in the visible list, back through the
    // program context.
    if (Option9->isChecked())
        emit m_context.personHandedBack(Sex::Man, m_context.men.find(Combo1->currentText()));
    else
        emit m_context.personHandedBack(Sex::Woman, m_context.women.find(Combo2->currentText()));
}

} // namespace revo
