// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/couplesearchwindow.h"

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

namespace {

// Order matters: the result's positions match manCycles and womanCycles, which CoupleSearchChoice,
// CoupleSearch and CoupleExport index by position.
std::array<bool, 3> ticked(const std::array<QCheckBox *, 3> &boxes)
{
    return {boxes[0]->isChecked(), boxes[1]->isChecked(), boxes[2]->isChecked()};
}

} // namespace

// load applies defaults to widgets that buildControls creates, so the two calls must stay in this
// order.
CoupleSearchWindow::CoupleSearchWindow(ProgramContext &context)
    : SearchWindow(context, ToolWindow::coupleSearch, QStringLiteral("优生、婚姻"))
{
    buildControls();
    load();
}

CoupleSearchWindow::~CoupleSearchWindow() = default;

// Creates the widgets and groups the radio buttons so each group is exclusive. It then sets
// accessible names, sizes and tab order, lays out the four steps with the results below them, and
// connects the signals last.
void CoupleSearchWindow::buildControls()
{
    auto label = [this](const QString &text) { return plainLabel(this, text); };
    const QString blanks(6, u' ');
    auto *notes = new QLabel(
        blanks + QStringLiteral("功能：查询两个人在未来的某段时间内共同处于高潮期、低潮期和临界期的日子。\n") + blanks +
            QStringLiteral("参考用途:查到的日期可以作为已婚夫妇怀孕的参考日期。\n") + blanks +
            QStringLiteral(
                "给恋爱中的朋友提供一个参考.  她情绪不稳定(临界期)时，少理她；他体力好(高潮期)时，叫他多干力气活！"),
        this);

    // makeControl creates a named widget with its caption. The names match those the widgets were
    // given before.
    m_manCheck = makeControl<QCheckBox>(this, "Check1", QStringLiteral("男"));
    m_womanCheck = makeControl<QCheckBox>(this, "Check2", QStringLiteral("女"));
    // makeNameLists provides m_manList and m_womanList. They must exist before the tab chain,
    // layout and connections below use them.
    makeNameLists();
    m_manYearEdit = readOnlyField(this, QStringLiteral("Text7"), 4);
    m_manMonthEdit = readOnlyField(this, QStringLiteral("Text8"), 2);
    m_manDayEdit = readOnlyField(this, QStringLiteral("Text9"), 2);
    m_womanYearEdit = readOnlyField(this, QStringLiteral("Text10"), 4);
    m_womanMonthEdit = readOnlyField(this, QStringLiteral("Text11"), 2);
    m_womanDayEdit = readOnlyField(this, QStringLiteral("Text12"), 2);

    // A QButtonGroup is exclusive by default, so only one of the three modes can be checked.
    m_modeAOption = makeControl<QRadioButton>(this, "Option9", QStringLiteral("A方式"));
    m_modeBOption = makeControl<QRadioButton>(this, "Option7", QStringLiteral("B方式"));
    m_modeCOption = makeControl<QRadioButton>(this, "Option8", QStringLiteral("C方式"));
    auto *modes = new QButtonGroup(this);
    for (QRadioButton *b : {m_modeAOption, m_modeBOption, m_modeCOption})
        modes->addButton(b);
    // His cycle boxes come before hers, each in intellectual, emotional, physical order. That
    // order is what manCycles, womanCycles and ticked rely on.
    m_manIntellectualCheck = makeControl<QCheckBox>(this, "Check3", cycleCaption(CycleKind::Intellectual));
    m_manEmotionalCheck = makeControl<QCheckBox>(this, "Check4", cycleCaption(CycleKind::Emotional));
    m_manPhysicalCheck = makeControl<QCheckBox>(this, "Check5", cycleCaption(CycleKind::Physical));
    m_womanIntellectualCheck = makeControl<QCheckBox>(this, "Check6", cycleCaption(CycleKind::Intellectual));
    m_womanEmotionalCheck = makeControl<QCheckBox>(this, "Check7", cycleCaption(CycleKind::Emotional));
    m_womanPhysicalCheck = makeControl<QCheckBox>(this, "Check8", cycleCaption(CycleKind::Physical));
    // The initial texts match the count spinners' starting values of 3 and 1. sharedCountChanged
    // and eachCountChanged rewrite them.
    m_sharedCountLabel = makeControl<QLabel>(this, "Label7_2", QStringLiteral("两人共有3"));
    m_eachCountLabel = makeControl<QLabel>(this, "Label7_3", QStringLiteral("两人各有1"));
    // The shared count runs from 3 to 5 and the each count from 1 to 2.
    m_sharedCountSpinner = makeSpinner(this, "VScroll11", 3, 5, 3);
    m_eachCountSpinner = makeSpinner(this, "VScroll12", 1, 2, 1);

    // Each person's states are created in High, Low, Critical order. stateOf turns a checked
    // position into a CycleState.
    m_manHighOption = makeControl<QRadioButton>(this, "Option1", stateCaption(CycleState::High));
    m_manLowOption = makeControl<QRadioButton>(this, "Option2", stateCaption(CycleState::Low));
    m_manCriticalOption = makeControl<QRadioButton>(this, "Option3", stateCaption(CycleState::Critical));
    m_womanHighOption = makeControl<QRadioButton>(this, "Option4", stateCaption(CycleState::High));
    m_womanLowOption = makeControl<QRadioButton>(this, "Option5", stateCaption(CycleState::Low));
    m_womanCriticalOption = makeControl<QRadioButton>(this, "Option6", stateCaption(CycleState::Critical));
    auto *his = new QButtonGroup(this);
    for (QRadioButton *b : {m_manHighOption, m_manLowOption, m_manCriticalOption})
        his->addButton(b);
    auto *hers = new QButtonGroup(this);
    for (QRadioButton *b : {m_womanHighOption, m_womanLowOption, m_womanCriticalOption})
        hers->addButton(b);
    m_manLowerEdit = readOnlyField(this, QStringLiteral("Text1"), 3);
    m_manUpperEdit = readOnlyField(this, QStringLiteral("Text2"), 3);
    m_womanLowerEdit = readOnlyField(this, QStringLiteral("Text13"), 3);
    m_womanUpperEdit = readOnlyField(this, QStringLiteral("Text14"), 3);
    // All band spinners start at 0 to 10. lowerBandStepped later raises the lower end of the
    // matching upper spinner.
    m_manLowerSpinner = makeSpinner(this, "VScroll1", 0, 10, 0);
    m_manUpperSpinner = makeSpinner(this, "VScroll2", 0, 10, 0);
    m_womanLowerSpinner = makeSpinner(this, "VScroll7", 0, 10, 0);
    m_womanUpperSpinner = makeSpinner(this, "VScroll8", 0, 10, 0);

    // Creates the start and end date rows limited to CoupleYears. addRangeRows, search and
    // exportDescription use them.
    makeRange(CoupleYears);

    const std::pair<QLineEdit *, const char *> births[] = {
        {m_manYearEdit, "男出生年"},   {m_manMonthEdit, "男出生月"},   {m_manDayEdit, "男出生日"},
        {m_womanYearEdit, "女出生年"}, {m_womanMonthEdit, "女出生月"}, {m_womanDayEdit, "女出生日"}};
    for (const auto &[field, name] : births)
        field->setAccessibleName(QString::fromUtf8(name));
    // All six spinners get one fixed size here, after creation.
    for (Spinner *s : {m_sharedCountSpinner, m_eachCountSpinner, m_manLowerSpinner, m_manUpperSpinner,
                       m_womanLowerSpinner, m_womanUpperSpinner})
        s->setFixedSize(RowSpinnerSize);
    // The band spinners step the fields beside them.
    const std::pair<Spinner *, QLineEdit *> bands[] = {{m_manLowerSpinner, m_manLowerEdit},
                                                       {m_manUpperSpinner, m_manUpperEdit},
                                                       {m_womanLowerSpinner, m_womanLowerEdit},
                                                       {m_womanUpperSpinner, m_womanUpperEdit}};
    for (const auto &[spinner, field] : bands)
        spinner->drive(field);
    m_manLowerSpinner->setAccessibleNames(QStringLiteral("男状态从"));
    m_manUpperSpinner->setAccessibleNames(QStringLiteral("男状态到"));
    m_womanLowerSpinner->setAccessibleNames(QStringLiteral("女状态从"));
    m_womanUpperSpinner->setAccessibleNames(QStringLiteral("女状态到"));
    m_sharedCountSpinner->setAccessibleNames(QStringLiteral("两人共有的项数"));
    m_eachCountSpinner->setAccessibleNames(QStringLiteral("两人各有的项数"));
    describeGroup(QStringLiteral("项目组合方式"), {m_modeAOption, m_modeBOption, m_modeCOption});
    describeGroup(QStringLiteral("男项"), {m_manIntellectualCheck, m_manEmotionalCheck, m_manPhysicalCheck});
    describeGroup(QStringLiteral("女项"), {m_womanIntellectualCheck, m_womanEmotionalCheck, m_womanPhysicalCheck});
    describeGroup(QStringLiteral("男状态"), {m_manHighOption, m_manLowOption, m_manCriticalOption});
    describeGroup(QStringLiteral("女状态"), {m_womanHighOption, m_womanLowOption, m_womanCriticalOption});
    // The order runs down the rows. Each band field comes just before the spinner that steps it.
    setTabChain({m_manCheck,
                 m_manList,
                 m_manYearEdit,
                 m_manMonthEdit,
                 m_manDayEdit,
                 m_womanCheck,
                 m_womanList,
                 m_womanYearEdit,
                 m_womanMonthEdit,
                 m_womanDayEdit,
                 m_modeAOption,
                 m_manIntellectualCheck,
                 m_manEmotionalCheck,
                 m_manPhysicalCheck,
                 m_womanIntellectualCheck,
                 m_womanEmotionalCheck,
                 m_womanPhysicalCheck,
                 m_modeBOption,
                 m_sharedCountSpinner,
                 m_modeCOption,
                 m_eachCountSpinner,
                 m_manHighOption,
                 m_manLowOption,
                 m_manCriticalOption,
                 m_manLowerEdit,
                 m_manLowerSpinner,
                 m_manUpperEdit,
                 m_manUpperSpinner,
                 m_womanHighOption,
                 m_womanLowOption,
                 m_womanCriticalOption,
                 m_womanLowerEdit,
                 m_womanLowerSpinner,
                 m_womanUpperEdit,
                 m_womanUpperSpinner});

    // The names and verdict share one bold font. load hides both labels and search shows them only
    // with a verdict.
    m_coupleLabel = makeControl<QLabel>(this, "Label5");
    m_verdictLabel = makeControl<QLabel>(this, "Label6");
    QFont verdict = m_verdictLabel->font();
    verdict.setBold(true);
    m_coupleLabel->setFont(verdict);
    m_verdictLabel->setFont(verdict);

    // The result list gets stretch factor 1, so it takes spare height and the rows above stay
    // compact.
    auto *steps = new QVBoxLayout;
    steps->addWidget(heading(QStringLiteral("优生、婚姻、恋爱")));
    steps->addWidget(notes);
    steps->addWidget(label(QStringLiteral("1、选择人员")));
    steps->addLayout(controlRow({m_manCheck, m_manList, m_manYearEdit, label(QStringLiteral("年")), m_manMonthEdit,
                                 label(QStringLiteral("月")), m_manDayEdit, label(QStringLiteral("日"))}));
    steps->addLayout(
        controlRow({m_womanCheck, m_womanList, m_womanYearEdit, label(QStringLiteral("年")), m_womanMonthEdit,
                    label(QStringLiteral("月")), m_womanDayEdit, label(QStringLiteral("日"))}));
    steps->addWidget(label(QStringLiteral("2、选择项目组合方式")));
    steps->addLayout(controlRow({m_modeAOption, label(QStringLiteral("男项：")), m_manIntellectualCheck,
                                 m_manEmotionalCheck, m_manPhysicalCheck, label(QStringLiteral("女项：")),
                                 m_womanIntellectualCheck, m_womanEmotionalCheck, m_womanPhysicalCheck}));
    steps->addLayout(
        controlRow({m_modeBOption, m_sharedCountLabel, m_sharedCountSpinner, label(QStringLiteral("项符合选择状态"))}));
    steps->addLayout(
        controlRow({m_modeCOption, m_eachCountLabel, m_eachCountSpinner, label(QStringLiteral("项符合选择状态"))}));
    steps->addWidget(label(QStringLiteral("3、请选择状态:")));
    steps->addLayout(controlRow({label(QStringLiteral("男")), m_manHighOption, m_manLowOption, m_manCriticalOption,
                                 label(QStringLiteral("从")), m_manLowerEdit, m_manLowerSpinner,
                                 label(QStringLiteral("到")), m_manUpperEdit, m_manUpperSpinner}));
    steps->addLayout(
        controlRow({label(QStringLiteral("女")), m_womanHighOption, m_womanLowOption, m_womanCriticalOption,
                    label(QStringLiteral("从")), m_womanLowerEdit, m_womanLowerSpinner, label(QStringLiteral("到")),
                    m_womanUpperEdit, m_womanUpperSpinner}));
    steps->addWidget(label(QStringLiteral("4、请选择日期范围")));
    addRangeRows(steps);
    steps->addLayout(controlRow({m_searchButton, m_saveButton, m_returnButton}));
    steps->addWidget(m_statusLine);
    steps->addLayout(controlRow({m_coupleLabel, m_verdictLabel}));
    steps->addWidget(m_resultList, 1);

    layOutBesidePanels(steps);

    // QComboBox::activated fires only when the user picks an entry. Programmatic changes need
    // chooseListedPeople or direct calls.
    connect(m_manList, &QComboBox::activated, this, &CoupleSearchWindow::chooseMan);
    connect(m_womanList, &QComboBox::activated, this, &CoupleSearchWindow::chooseWoman);
    // The handlers use clicked, not toggled. showChoice's setChecked calls never emit clicked, so
    // a rule cannot trigger another.
    connect(m_manCheck, &QCheckBox::clicked, this, &CoupleSearchWindow::manBoxClicked);
    connect(m_womanCheck, &QCheckBox::clicked, this, &CoupleSearchWindow::womanBoxClicked);
    // The box pointer is captured so cycleBoxClicked can tell which side it belongs to.
    for (QCheckBox *c : {m_manIntellectualCheck, m_manEmotionalCheck, m_manPhysicalCheck, m_womanIntellectualCheck,
                         m_womanEmotionalCheck, m_womanPhysicalCheck})
        connect(c, &QCheckBox::clicked, this, [this, c] { cycleBoxClicked(c); });
    // toggled fires for the button losing the check as well. The on test keeps only the newly
    // checked mode.
    connect(m_modeAOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseModeA();
    });
    connect(m_modeBOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseModeB();
    });
    connect(m_modeCOption, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            chooseModeC();
    });
    // All three options of a person map to one handler that rereads the whole group through
    // stateOf.
    for (QRadioButton *b : {m_manHighOption, m_manLowOption, m_manCriticalOption})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                stateClicked(Sex::Man);
        });
    for (QRadioButton *b : {m_womanHighOption, m_womanLowOption, m_womanCriticalOption})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                stateClicked(Sex::Woman);
        });
    // The lambdas drop the spinner's value because lowerBandStepped reads it again from the
    // spinner.
    connect(m_manLowerSpinner, &Spinner::spinChanged, this, [this] { lowerBandStepped(Sex::Man); });
    // The upper spinners only mirror their value into their field. Their lower limit is maintained
    // by lowerBandStepped.
    connect(m_manUpperSpinner, &Spinner::spinChanged, this,
            [this](int v) { m_manUpperEdit->setText(QString::number(v)); });
    connect(m_womanLowerSpinner, &Spinner::spinChanged, this, [this] { lowerBandStepped(Sex::Woman); });
    connect(m_womanUpperSpinner, &Spinner::spinChanged, this,
            [this](int v) { m_womanUpperEdit->setText(QString::number(v)); });
    connect(m_sharedCountSpinner, &Spinner::spinChanged, this, &CoupleSearchWindow::sharedCountChanged);
    connect(m_eachCountSpinner, &Spinner::spinChanged, this, &CoupleSearchWindow::eachCountChanged);
    connect(m_searchButton, &QPushButton::clicked, this, &CoupleSearchWindow::search);
    connect(m_saveButton, &QPushButton::clicked, this, &CoupleSearchWindow::save);
}

// Clears the mode A flag, hides the verdict labels and applies the defaults. The person lists and
// date range are not set here.
void CoupleSearchWindow::load()
{
    m_modeAArmed = false;
    m_coupleLabel->hide();
    m_verdictLabel->hide();

    // Design defaults: mode A with both people and all six cycles.
    setOption(m_modeAOption, true);
    for (QCheckBox *c : {m_manCheck, m_womanCheck, m_manIntellectualCheck, m_manEmotionalCheck, m_manPhysicalCheck,
                         m_womanIntellectualCheck, m_womanEmotionalCheck, m_womanPhysicalCheck})
        c->setChecked(true);
    // stateClicked is called directly so the bands and spinners follow the High state chosen by
    // setOption.
    setOption(m_manHighOption, true);
    stateClicked(Sex::Man);
    setOption(m_womanHighOption, true);
    stateClicked(Sex::Woman);
    loadCommon(CoupleWindow);
}

// Refreshes both people's birth fields from whatever the lists currently show.
void CoupleSearchWindow::chooseListedPeople()
{
    chooseMan();
    chooseWoman();
}

// Passes his three birth fields to selectPerson.
void CoupleSearchWindow::chooseMan()
{
    selectPerson(Sex::Man, m_manYearEdit, m_manMonthEdit, m_manDayEdit);
}

void CoupleSearchWindow::chooseWoman()
{
    selectPerson(Sex::Woman, m_womanYearEdit, m_womanMonthEdit, m_womanDayEdit);
}

// Takes a snapshot of the widgets as a CoupleSearchChoice. The mode is None when no mode is
// checked. m_modeAArmed is the only rule state held outside a widget.
CoupleSearchChoice CoupleSearchWindow::choice() const
{
    using Mode = CoupleSearchChoice::Mode;
    CoupleSearchChoice c;
    c.mode = m_modeAOption->isChecked() ? Mode::A
        : m_modeBOption->isChecked()    ? Mode::B
        : m_modeCOption->isChecked()    ? Mode::C
                                        : Mode::None;
    c.manBox = m_manCheck->isChecked();
    c.womanBox = m_womanCheck->isChecked();
    c.manCycles = ticked(manCycles());
    c.womanCycles = ticked(womanCycles());
    c.modeAArmed = m_modeAArmed;
    return c;
}

// Inverse of choice. follow reads with choice, applies one rule step and writes back here, so the
// widgets always show the rule's result.
void CoupleSearchWindow::showChoice(const CoupleSearchChoice &c)
{
    using Mode = CoupleSearchChoice::Mode;
    setOption(m_modeAOption, c.mode == Mode::A);
    setOption(m_modeBOption, c.mode == Mode::B);
    setOption(m_modeCOption, c.mode == Mode::C);
    m_manCheck->setChecked(c.manBox);
    m_womanCheck->setChecked(c.womanBox);
    // Index k matches the positions ticked used when the choice was read.
    for (size_t k = 0; k < 3; ++k) {
        manCycles()[k]->setChecked(c.manCycles[k]);
        womanCycles()[k]->setChecked(c.womanCycles[k]);
    }
    // The flag is stored here because no widget holds it. The next choice call picks it up again.
    m_modeAArmed = c.modeAArmed;
}

// The person rules live in CoupleSearchChoice::personClicked, and true means the man's box.
void CoupleSearchWindow::manBoxClicked()
{
    follow([](CoupleSearchChoice &c) { c.personClicked(true); });
}

void CoupleSearchWindow::womanBoxClicked()
{
    follow([](CoupleSearchChoice &c) { c.personClicked(false); });
}

// A box not among his three is treated as one of hers.
void CoupleSearchWindow::cycleBoxClicked(QCheckBox *box)
{
    const auto his = manCycles();
    const bool man = std::find(his.begin(), his.end(), box) != his.end();
    follow([man](CoupleSearchChoice &c) { c.cycleClicked(man); });
}

// Mode clicks apply clickMode. m_modeAArmed travels through the choice so the rule can consult and
// update it.
void CoupleSearchWindow::chooseModeA()
{
    follow([](CoupleSearchChoice &c) { c.clickMode(CoupleSearchChoice::Mode::A); });
}

void CoupleSearchWindow::chooseModeB()
{
    follow([](CoupleSearchChoice &c) { c.clickMode(CoupleSearchChoice::Mode::B); });
}

void CoupleSearchWindow::chooseModeC()
{
    follow([](CoupleSearchChoice &c) { c.clickMode(CoupleSearchChoice::Mode::C); });
}

// Bundles one person's three state options, lower field and spinner, and upper field and spinner.
// Any sex other than Man gets the woman's set.
CoupleSearchWindow::StateControls CoupleSearchWindow::controlsOf(Sex sex) const
{
    if (sex == Sex::Man)
        return {{m_manHighOption, m_manLowOption, m_manCriticalOption},
                m_manLowerEdit,
                m_manLowerSpinner,
                m_manUpperEdit,
                m_manUpperSpinner};
    return {{m_womanHighOption, m_womanLowOption, m_womanCriticalOption},
            m_womanLowerEdit,
            m_womanLowerSpinner,
            m_womanUpperEdit,
            m_womanUpperSpinner};
}

// coupleBandTexts is told whether the side is the woman's. A nullopt state is passed on when no
// option is checked.
void CoupleSearchWindow::stateClicked(Sex sex)
{
    const StateControls c = controlsOf(sex);
    const auto [lower, upper] = coupleBandTexts(stateOf(sex), sex == Sex::Woman);
    c.lower->setText(lower);
    c.upper->setText(upper);
    // Both read first: moving the lower spinner may lift the upper field.
    const int low = scaleFieldNumber(c.lower->text());
    const int high = scaleFieldNumber(c.upper->text());
    // With made-up texts "5" and "8": the lower spinner goes to 5. If that emits spinChanged,
    // lowerBandStepped narrows the upper spinner to 5 to 10. The upper spinner then gets the 8
    // captured before.
    c.lowerSpinner->setSpinValue(low);
    c.upperSpinner->setSpinValue(high);
}

// Returns the position of the first checked option cast to CycleState. This needs the options in
// High, Low, Critical order and the enum values to match positions 0, 1 and 2.
std::optional<CycleState> CoupleSearchWindow::stateOf(Sex sex) const
{
    const auto states = controlsOf(sex).states;
    for (size_t k = 0; k < states.size(); ++k) {
        if (states[k]->isChecked())
            return static_cast<CycleState>(k);
    }
    return std::nullopt;
}

// Mirrors the lower value into its field and narrows the upper spinner to n to 10. It also lifts
// the upper field when it is already lower. For example, with n 7 and the upper field at 3, the
// field becomes 7.
void CoupleSearchWindow::lowerBandStepped(Sex sex)
{
    const StateControls c = controlsOf(sex);
    const int n = c.lowerSpinner->spinValue();
    c.lower->setText(QString::number(n));
    c.upperSpinner->setSpinRange(n, 10);
    if (scaleFieldNumber(c.upper->text()) < n)
        c.upper->setText(QString::number(n));
}

// Updates the shown count, then lets CoupleSearchChoice react to the stepped shared count.
void CoupleSearchWindow::sharedCountChanged()
{
    m_sharedCountLabel->setText(QStringLiteral("两人共有") + QString::number(m_sharedCountSpinner->spinValue()));
    follow([](CoupleSearchChoice &c) { c.togetherStepped(); });
}

void CoupleSearchWindow::eachCountChanged()
{
    m_eachCountLabel->setText(QStringLiteral("两人各有") + QString::number(m_eachCountSpinner->spinValue()));
    follow([](CoupleSearchChoice &c) { c.eachStepped(); });
}

// Collects both people's birth dates, bands and cycles, the range, the mode and the counts.
// checkCoupleSearch either refuses, and the window stops after refuseInput, or returns a checked
// CoupleSearch that replaces the raw one.
void CoupleSearchWindow::search()
{
    CoupleSearch s;
    s.man = {dateFromFields(m_manYearEdit->text(), m_manMonthEdit->text(), m_manDayEdit->text()),
             scaleFieldNumber(m_manLowerEdit->text()), scaleFieldNumber(m_manUpperEdit->text()), ticked(manCycles())};
    s.woman = {dateFromFields(m_womanYearEdit->text(), m_womanMonthEdit->text(), m_womanDayEdit->text()),
               scaleFieldNumber(m_womanLowerEdit->text()), scaleFieldNumber(m_womanUpperEdit->text()),
               ticked(womanCycles())};
    s.start = m_startDate->date();
    s.end = m_endDate->date();
    s.modeB = m_modeBOption->isChecked();
    s.modeC = m_modeCOption->isChecked();
    s.togetherAtLeast = m_sharedCountSpinner->spinValue();
    s.eachAtLeast = m_eachCountSpinner->spinValue();
    const Checked<CoupleSearch> checked = checkCoupleSearch(s);
    if (refuseInput(m_context, this, refusalOf(checked)))
        return;
    s = std::get<CoupleSearch>(checked);

    // The previous verdict is cleared and hidden first, so a run without a verdict shows none.
    m_coupleLabel->clear();
    m_verdictLabel->clear();
    m_coupleLabel->hide();
    m_verdictLabel->hide();
    int found = 0;
    {
        // The guard from beginSearch lives until the closing brace, so it covers the run but not
        // the focus change after it.
        const auto busy = beginSearch();
        const SearchResult r = runCoupleSearch(s);
        m_matchLabel = r.matchLabel;
        // The model turns the day offsets from the start date into rows, and found is the
        // resulting row count.
        m_results->setDays(s.start, r.offsets);
        found = m_results->count();

        // The outcome's status always goes to the status line. The names and verdict labels show
        // only when a verdict exists.
        const CoupleOutcome outcome = coupleOutcome(r, stateOf(Sex::Man), stateOf(Sex::Woman));
        if (outcome.verdict) {
            m_coupleLabel->setText(coupleNames(m_manList->currentText(), m_womanList->currentText()));
            m_verdictLabel->setText(*outcome.verdict);
            m_coupleLabel->show();
            m_verdictLabel->show();
        }
        m_statusLine->setText(outcome.status);
    }
    // With no rows, focus returns to the search button. Otherwise the list gets focus with its
    // first row selected.
    if (found == 0) {
        m_searchButton->setFocus();
    } else {
        m_resultList->setFocus();
        m_resultList->setCurrentIndex(m_results->index(0));
    }
}

// Reads the controls as they stand now, not at the last search. Saving after further changes
// records the changed settings.
CoupleExport CoupleSearchWindow::exportDescription() const
{
    CoupleExport e;
    e.manBox = m_manCheck->isChecked();
    e.womanBox = m_womanCheck->isChecked();
    e.manName = m_manList->currentText();
    e.womanName = m_womanList->currentText();
    e.start = fieldsOf(*m_startDate);
    e.end = fieldsOf(*m_endDate);
    e.modeB = m_modeBOption->isChecked();
    e.modeC = m_modeCOption->isChecked();
    e.together = m_sharedCountSpinner->spinValue();
    e.each = m_eachCountSpinner->spinValue();
    e.manCycles = ticked(manCycles());
    e.womanCycles = ticked(womanCycles());
    e.manState = stateOf(Sex::Man);
    e.womanState = stateOf(Sex::Woman);
    return e;
}

// The description is built once, when save is clicked, and handed over with the layout and
// calendar functions.
void CoupleSearchWindow::save()
{
    saveDescribed(exportDescription(), coupleExportLayout, coupleCalendarFile);
}

// Emits one hand-back per sex with whatever the context's list finds for the current name text.
void CoupleSearchWindow::handBackPeople()
{
    emit m_context.personHandedBack(Sex::Man, m_context.men.find(m_manList->currentText()));
    emit m_context.personHandedBack(Sex::Woman, m_context.women.find(m_womanList->currentText()));
}

} // namespace revo
