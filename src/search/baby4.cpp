// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/baby4.h"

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

// Builds a named Spinner with its range and starting value at a fixed 17×24 size. This file uses
// it for the four state band spinners (0 to 10) and for the two count spinners (3 to 5 together, 1
// to 2 each).
Spinner *bandSpinner(QWidget *parent, const char *name, int lowest, int highest, int value)
{
    auto *s = named(new Spinner(parent), name);
    s->setSpinRange(lowest, highest);
    s->setSpinValue(value);
    s->setFixedSize(17, 24);
    return s;
}

// Copies the three box states in array order. CoupleSearchChoice, CoupleSearch and CoupleExport
// all index cycles by that position, so callers must pass boxes in the intellectual, emotional,
// physical order that manCycles and womanCycles give.
std::array<bool, 3> ticked(const std::array<QCheckBox *, 3> &boxes)
{
    return {boxes[0]->isChecked(), boxes[1]->isChecked(), boxes[2]->isChecked()};
}


} // namespace

// Form_Load checks boxes, sets options and fills the name lists, so buildControls must create
// every widget first.
baby4::baby4(ProgramContext &context) : SearchWindow(context, ToolWindow::baby4, QStringLiteral("优生、婚姻"))
{
    buildControls();
    Form_Load();
}

baby4::~baby4() = default;

// Creates the widgets and puts the radio buttons into three exclusive groups: mode, his state and
// her state. It then sets accessible names and the tab order, lays the controls out in four
// numbered steps, and wires the signals last, once every target widget exists.
void baby4::buildControls()
{
    auto label = [this](const QString &text) { return plainLabel(this, text); };
    // Six spaces indent each line of the notes text.
    const QString blanks(6, u' ');
    auto *notes = new QLabel(
        blanks + QStringLiteral("功能：查询两个人在未来的某段时间内共同处于高潮期、低潮期和临界期的日子。\n") + blanks +
            QStringLiteral("参考用途:查到的日期可以作为已婚夫妇怀孕的参考日期。\n") + blanks +
            QStringLiteral(
                "给恋爱中的朋友提供一个参考.  她情绪不稳定(临界期)时，少理她；他体力好(高潮期)时，叫他多干力气活！"),
        this);

    Check1 = named(new QCheckBox(QStringLiteral("男"), this), "Check1");
    Check2 = named(new QCheckBox(QStringLiteral("女"), this), "Check2");
    Combo1 = named(new QComboBox(this), "Combo1");
    Combo2 = named(new QComboBox(this), "Combo2");
    // A minimum width of ten characters stops the name lists from shrinking to their shortest
    // name.
    for (QComboBox *c : {Combo1, Combo2})
        c->setMinimumContentsLength(10);
    // The birth fields are read-only and only shown, never typed into. Widths are 4, 2 and 2
    // characters for year, month and day.
    Text7 = readOnlyField(this, QStringLiteral("Text7"), 4);
    Text8 = readOnlyField(this, QStringLiteral("Text8"), 2);
    Text9 = readOnlyField(this, QStringLiteral("Text9"), 2);
    Text10 = readOnlyField(this, QStringLiteral("Text10"), 4);
    Text11 = readOnlyField(this, QStringLiteral("Text11"), 2);
    Text12 = readOnlyField(this, QStringLiteral("Text12"), 2);

    Option9 = named(new QRadioButton(QStringLiteral("A方式"), this), "Option9");
    Option7 = named(new QRadioButton(QStringLiteral("B方式"), this), "Option7");
    Option8 = named(new QRadioButton(QStringLiteral("C方式"), this), "Option8");
    // A QButtonGroup is exclusive by default, so checking one mode option unchecks the other two.
    auto *modes = new QButtonGroup(this);
    for (QRadioButton *b : {Option9, Option7, Option8})
        modes->addButton(b);
    // Check3 to Check5 belong to him and Check6 to Check8 to her, each in intellectual, emotional,
    // physical order. manCycles, womanCycles and ticked depend on that order.
    Check3 = named(new QCheckBox(cycleCaption(CycleKind::Intellectual), this), "Check3");
    Check4 = named(new QCheckBox(cycleCaption(CycleKind::Emotional), this), "Check4");
    Check5 = named(new QCheckBox(cycleCaption(CycleKind::Physical), this), "Check5");
    Check6 = named(new QCheckBox(cycleCaption(CycleKind::Intellectual), this), "Check6");
    Check7 = named(new QCheckBox(cycleCaption(CycleKind::Emotional), this), "Check7");
    Check8 = named(new QCheckBox(cycleCaption(CycleKind::Physical), this), "Check8");
    // The starting texts match the starting spinner values of 3 and 1. VScroll11_Change and
    // VScroll12_Change rewrite them afterwards.
    Label7_2 = named(new QLabel(QStringLiteral("两人共有3"), this), "Label7_2");
    Label7_3 = named(new QLabel(QStringLiteral("两人各有1"), this), "Label7_3");
    VScroll11 = bandSpinner(this, "VScroll11", 3, 5, 3);
    VScroll12 = bandSpinner(this, "VScroll12", 1, 2, 1);

    // Option1 to Option3 are his High, Low and Critical states, and Option4 to Option6 are hers.
    // manState and womanState read them in that order.
    Option1 = named(new QRadioButton(stateCaption(CycleState::High), this), "Option1");
    Option2 = named(new QRadioButton(stateCaption(CycleState::Low), this), "Option2");
    Option3 = named(new QRadioButton(stateCaption(CycleState::Critical), this), "Option3");
    Option4 = named(new QRadioButton(stateCaption(CycleState::High), this), "Option4");
    Option5 = named(new QRadioButton(stateCaption(CycleState::Low), this), "Option5");
    Option6 = named(new QRadioButton(stateCaption(CycleState::Critical), this), "Option6");
    auto *his = new QButtonGroup(this);
    for (QRadioButton *b : {Option1, Option2, Option3})
        his->addButton(b);
    auto *hers = new QButtonGroup(this);
    for (QRadioButton *b : {Option4, Option5, Option6})
        hers->addButton(b);
    Text1 = readOnlyField(this, QStringLiteral("Text1"), 3);
    Text2 = readOnlyField(this, QStringLiteral("Text2"), 3);
    Text13 = readOnlyField(this, QStringLiteral("Text13"), 3);
    Text14 = readOnlyField(this, QStringLiteral("Text14"), 3);
    // All four band spinners start at 0 to 10. VScroll1_Change and VScroll7_Change later raise the
    // lower end of the matching upper spinner.
    VScroll1 = bandSpinner(this, "VScroll1", 0, 10, 0);
    VScroll2 = bandSpinner(this, "VScroll2", 0, 10, 0);
    VScroll7 = bandSpinner(this, "VScroll7", 0, 10, 0);
    VScroll8 = bandSpinner(this, "VScroll8", 0, 10, 0);

    // Both date rows are limited to the years in CoupleYears. The named fields and spinners become
    // the row's year, month and day members used in the layout below.
    startDate = dateRow(this, QStringList{"Text3", "Text4", "Text5"}, QStringList{"VScroll3", "VScroll4", "VScroll5"},
                        CoupleYears.first, CoupleYears.last, QStringLiteral("查询起始"));
    endDate = dateRow(this, QStringList{"Text16", "Text17", "Text18"}, QStringList{"VScroll6", "VScroll9", "VScroll10"},
                      CoupleYears.first, CoupleYears.last, QStringLiteral("查询结束"));

    Combo1->setAccessibleName(QStringLiteral("男名单"));
    Combo2->setAccessibleName(QStringLiteral("女名单"));
    const std::pair<QLineEdit *, const char *> births[] = {{Text7, "男出生年"},  {Text8, "男出生月"},
                                                           {Text9, "男出生日"},  {Text10, "女出生年"},
                                                           {Text11, "女出生月"}, {Text12, "女出生日"}};
    for (const auto &[field, name] : births)
        field->setAccessibleName(QString::fromUtf8(name));
    // The band spinners step the fields beside them.
    const std::pair<Spinner *, QLineEdit *> bands[] = {
        {VScroll1, Text1}, {VScroll2, Text2}, {VScroll7, Text13}, {VScroll8, Text14}};
    for (const auto &[spinner, field] : bands)
        spinner->drive(field);
    VScroll1->setAccessibleNames(QStringLiteral("男状态从"));
    VScroll2->setAccessibleNames(QStringLiteral("男状态到"));
    VScroll7->setAccessibleNames(QStringLiteral("女状态从"));
    VScroll8->setAccessibleNames(QStringLiteral("女状态到"));
    VScroll11->setAccessibleNames(QStringLiteral("两人共有的项数"));
    VScroll12->setAccessibleNames(QStringLiteral("两人各有的项数"));
    describeGroup(QStringLiteral("项目组合方式"), {Option9, Option7, Option8});
    describeGroup(QStringLiteral("男项"), {Check3, Check4, Check5});
    describeGroup(QStringLiteral("女项"), {Check6, Check7, Check8});
    describeGroup(QStringLiteral("男状态"), {Option1, Option2, Option3});
    describeGroup(QStringLiteral("女状态"), {Option4, Option5, Option6});
    // The tab order follows the rows top to bottom. Each band field is placed directly before the
    // spinner that steps it.
    setTabChain({Check1,    Combo1,  Text7,     Text8,   Text9,   Check2,   Combo2, Text10,   Text11,
                 Text12,    Option9, Check3,    Check4,  Check5,  Check6,   Check7, Check8,   Option7,
                 VScroll11, Option8, VScroll12, Option1, Option2, Option3,  Text1,  VScroll1, Text2,
                 VScroll2,  Option4, Option5,   Option6, Text13,  VScroll7, Text14, VScroll8});

    // These two labels show the couple's names and the verdict in bold. They stay hidden until a
    // search produces a verdict.
    Label5 = named(new QLabel(this), "Label5");
    Label6 = named(new QLabel(this), "Label6");
    QFont verdict = Label6->font();
    verdict.setBold(true);
    Label5->setFont(verdict);
    Label6->setFont(verdict);

    // The result list gets stretch factor 1, so it takes any spare height and the rows above keep
    // their natural size.
    auto *steps = new QVBoxLayout;
    steps->addWidget(heading(QStringLiteral("优生、婚姻、恋爱")));
    steps->addWidget(notes);
    steps->addWidget(label(QStringLiteral("1、选择人员")));
    steps->addLayout(controlRow({Check1, Combo1, Text7, label(QStringLiteral("年")), Text8, label(QStringLiteral("月")),
                                 Text9, label(QStringLiteral("日"))}));
    steps->addLayout(controlRow({Check2, Combo2, Text10, label(QStringLiteral("年")), Text11,
                                 label(QStringLiteral("月")), Text12, label(QStringLiteral("日"))}));
    steps->addWidget(label(QStringLiteral("2、选择项目组合方式")));
    steps->addLayout(controlRow({Option9, label(QStringLiteral("男项：")), Check3, Check4, Check5,
                                 label(QStringLiteral("女项：")), Check6, Check7, Check8}));
    steps->addLayout(controlRow({Option7, Label7_2, VScroll11, label(QStringLiteral("项符合选择状态"))}));
    steps->addLayout(controlRow({Option8, Label7_3, VScroll12, label(QStringLiteral("项符合选择状态"))}));
    steps->addWidget(label(QStringLiteral("3、请选择状态:")));
    steps->addLayout(controlRow({label(QStringLiteral("男")), Option1, Option2, Option3, label(QStringLiteral("从")),
                                 Text1, VScroll1, label(QStringLiteral("到")), Text2, VScroll2}));
    steps->addLayout(controlRow({label(QStringLiteral("女")), Option4, Option5, Option6, label(QStringLiteral("从")),
                                 Text13, VScroll7, label(QStringLiteral("到")), Text14, VScroll8}));
    steps->addWidget(label(QStringLiteral("4、请选择日期范围")));
    // One loop builds both date rows, pairing each caption with its DateSpinners.
    for (auto [caption, d] : {std::pair{"从", startDate}, std::pair{"到", endDate}}) {
        steps->addLayout(controlRow({label(QString::fromUtf8(caption)), d->year, d->yearSpinner,
                                     label(QStringLiteral("年")), d->month, d->monthSpinner,
                                     label(QStringLiteral("月")), d->day, d->daySpinner, label(QStringLiteral("日"))}));
    }
    steps->addLayout(controlRow({m_searchButton, m_saveButton, m_returnButton}));
    steps->addWidget(m_statusLine);
    steps->addLayout(controlRow({Label5, Label6}));
    steps->addWidget(m_resultList, 1);

    layOutBesidePanels(steps);

    // QComboBox::activated fires only on a user's choice. That is why Form_Load calls Combo1_Click
    // and Combo2_Click itself after filling the lists.
    connect(Combo1, &QComboBox::activated, this, &baby4::Combo1_Click);
    connect(Combo2, &QComboBox::activated, this, &baby4::Combo2_Click);
    // The handlers use clicked rather than toggled. showChoice's setChecked calls never emit
    // clicked, so applying a rule cannot feed back into another rule.
    connect(Check1, &QCheckBox::clicked, this, &baby4::Check1_MouseUp);
    connect(Check2, &QCheckBox::clicked, this, &baby4::Check2_MouseUp);
    // The box pointer is captured so cycleBoxMouseUp can tell whose cycle was clicked.
    for (QCheckBox *c : {Check3, Check4, Check5, Check6, Check7, Check8})
        connect(c, &QCheckBox::clicked, this, [this, c] { cycleBoxMouseUp(c); });
    // toggled fires both for the option being unchecked and the one being checked. The on test
    // reacts only to the newly checked one.
    connect(Option9, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option9_Click();
    });
    connect(Option7, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option7_Click();
    });
    connect(Option8, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option8_Click();
    });
    // Any of his three state options ends in manStateClick, which rereads the whole group.
    for (QRadioButton *b : {Option1, Option2, Option3})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                manStateClick();
        });
    for (QRadioButton *b : {Option4, Option5, Option6})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                womanStateClick();
        });
    // The lower spinners go through handlers that hold the band order. The upper spinners only
    // copy their value into their field.
    connect(VScroll1, &Spinner::spinChanged, this, &baby4::VScroll1_Change);
    connect(VScroll2, &Spinner::spinChanged, this, [this](int v) { Text2->setText(QString::number(v)); });
    connect(VScroll7, &Spinner::spinChanged, this, &baby4::VScroll7_Change);
    connect(VScroll8, &Spinner::spinChanged, this, [this](int v) { Text14->setText(QString::number(v)); });
    connect(VScroll11, &Spinner::spinChanged, this, &baby4::VScroll11_Change);
    connect(VScroll12, &Spinner::spinChanged, this, &baby4::VScroll12_Change);
    connect(m_searchButton, &QPushButton::clicked, this, &baby4::Command2_Click);
    connect(m_saveButton, &QPushButton::clicked, this, &baby4::Command4_Click);
}

// Resets the mode A flag and hides the verdict labels. It then applies the defaults, the search
// range and the people.
void baby4::Form_Load()
{
    m_option9ckicked = false;
    Label5->hide();
    Label6->hide();

    // Design defaults: mode A with both people and all six cycles.
    setOption(Option9, true);
    for (QCheckBox *c : {Check1, Check2, Check3, Check4, Check5, Check6, Check7, Check8})
        c->setChecked(true);
    // manStateClick and womanStateClick are called directly so the band fields and spinners match
    // the High state chosen here.
    setOption(Option1, true);
    manStateClick();
    setOption(Option4, true);
    womanStateClick();

    // The range starts at today's date from the context clock and ends at a fixed year end.
    const QDate today = m_context.clock.today();
    startDate->setDate(today.year(), today.month(), today.day());
    endDate->setDate(2050, 12, 31);

    // Filling the lists emits no activated signal, so both selection handlers run here to put the
    // current entries' birth dates in the fields.
    fillNames(Combo1, Combo2);
    Combo1_Click();
    Combo2_Click();
    loadCommon(BabyWindow);
}

// Passes the man list and his three birth fields to selectPerson.
void baby4::Combo1_Click()
{
    selectPerson(Sex::Man, Combo1, Text7, Text8, Text9);
}

void baby4::Combo2_Click()
{
    selectPerson(Sex::Woman, Combo2, Text10, Text11, Text12);
}

// Reads the widgets into a CoupleSearchChoice. The mode is None when no option is checked.
// modeAArmed comes from m_option9ckicked, the only rule state not held by a widget.
CoupleSearchChoice baby4::choice() const
{
    using Mode = CoupleSearchChoice::Mode;
    CoupleSearchChoice c;
    c.mode = Option9->isChecked() ? Mode::A
        : Option7->isChecked()    ? Mode::B
        : Option8->isChecked()    ? Mode::C
                                  : Mode::None;
    c.manBox = Check1->isChecked();
    c.womanBox = Check2->isChecked();
    c.manCycles = ticked(manCycles());
    c.womanCycles = ticked(womanCycles());
    c.modeAArmed = m_option9ckicked;
    return c;
}

// Writes a choice back to the widgets and is the inverse of choice. follow relies on the round
// trip so that a rule's result is what the user sees.
void baby4::showChoice(const CoupleSearchChoice &c)
{
    using Mode = CoupleSearchChoice::Mode;
    setOption(Option9, c.mode == Mode::A);
    setOption(Option7, c.mode == Mode::B);
    setOption(Option8, c.mode == Mode::C);
    Check1->setChecked(c.manBox);
    Check2->setChecked(c.womanBox);
    // Index k addresses the same positions that ticked reads in choice.
    for (size_t k = 0; k < 3; ++k) {
        manCycles()[k]->setChecked(c.manCycles[k]);
        womanCycles()[k]->setChecked(c.womanCycles[k]);
    }
    m_option9ckicked = c.modeAArmed;
}

// The rule itself lives in CoupleSearchChoice::personClicked. Passing true means the man's box was
// the one clicked.
void baby4::Check1_MouseUp()
{
    follow([](CoupleSearchChoice &c) { c.personClicked(true); });
}

void baby4::Check2_MouseUp()
{
    follow([](CoupleSearchChoice &c) { c.personClicked(false); });
}

// Any box that is not one of his three is treated as hers.
void baby4::cycleBoxMouseUp(QCheckBox *box)
{
    const auto his = manCycles();
    const bool man = std::find(his.begin(), his.end(), box) != his.end();
    follow([man](CoupleSearchChoice &c) { c.cycleClicked(man); });
}

// Mode clicks go through clickMode. m_option9ckicked is saved and restored around it by choice and
// showChoice.
void baby4::Option9_Click()
{
    follow([](CoupleSearchChoice &c) { c.clickMode(CoupleSearchChoice::Mode::A); });
}

void baby4::Option7_Click()
{
    follow([](CoupleSearchChoice &c) { c.clickMode(CoupleSearchChoice::Mode::B); });
}

void baby4::Option8_Click()
{
    follow([](CoupleSearchChoice &c) { c.clickMode(CoupleSearchChoice::Mode::C); });
}

// coupleBandTexts gives the band texts for his state, and false selects his side. If no state
// option is checked, nullopt is passed.
void baby4::manStateClick()
{
    const auto [lower, upper] = coupleBandTexts(manState(), false);
    Text1->setText(lower);
    Text2->setText(upper);
    // Both read first: moving the lower spinner may lift the upper field.
    const int low = scaleFieldNumber(Text1->text());
    const int high = scaleFieldNumber(Text2->text());
    // With made-up texts "5" and "8": VScroll1 goes to 5. If that emits spinChanged,
    // VScroll1_Change narrows VScroll2 to 5 to 10. VScroll2 then gets the 8 captured before.
    VScroll1->setSpinValue(low);
    VScroll2->setSpinValue(high);
}

void baby4::womanStateClick()
{
    const auto [lower, upper] = coupleBandTexts(womanState(), true);
    Text13->setText(lower);
    Text14->setText(upper);
    // Both read first: moving the lower spinner may lift the upper field.
    const int low = scaleFieldNumber(Text13->text());
    const int high = scaleFieldNumber(Text14->text());
    VScroll7->setSpinValue(low);
    VScroll8->setSpinValue(high);
}

// Returns the first checked option of Option1 to Option3 as High, Low or Critical, or nullopt when
// none is checked.
std::optional<CycleState> baby4::manState() const
{
    if (Option1->isChecked())
        return CycleState::High;
    if (Option2->isChecked())
        return CycleState::Low;
    if (Option3->isChecked())
        return CycleState::Critical;
    return std::nullopt;
}

std::optional<CycleState> baby4::womanState() const
{
    if (Option4->isChecked())
        return CycleState::High;
    if (Option5->isChecked())
        return CycleState::Low;
    if (Option6->isChecked())
        return CycleState::Critical;
    return std::nullopt;
}

// Mirrors the lower value into Text1 and narrows VScroll2 to n to 10 so the upper bound cannot go
// below it. It also raises Text2 if it is already lower. For example, with n 6 and Text2 at 4,
// Text2 becomes 6.
void baby4::VScroll1_Change()
{
    const int n = VScroll1->spinValue();
    Text1->setText(QString::number(n));
    VScroll2->setSpinRange(n, 10);
    if (scaleFieldNumber(Text2->text()) < n)
        Text2->setText(QString::number(n));
}

void baby4::VScroll7_Change()
{
    const int n = VScroll7->spinValue();
    Text13->setText(QString::number(n));
    VScroll8->setSpinRange(n, 10);
    if (scaleFieldNumber(Text14->text()) < n)
        Text14->setText(QString::number(n));
}

// Shows the new count in the label, then lets CoupleSearchChoice react to the stepped count.
void baby4::VScroll11_Change()
{
    Label7_2->setText(QStringLiteral("两人共有") + QString::number(VScroll11->spinValue()));
    follow([](CoupleSearchChoice &c) { c.togetherStepped(); });
}

void baby4::VScroll12_Change()
{
    Label7_3->setText(QStringLiteral("两人各有") + QString::number(VScroll12->spinValue()));
    follow([](CoupleSearchChoice &c) { c.eachStepped(); });
}

// Gathers his and her birth dates, bands and cycles, the range, the mode and the counts.
// checkCoupleSearch returns either a refusal, shown as a message that ends the search, or a
// checked CoupleSearch. The search then uses that checked value in place of the raw one.
void baby4::Command2_Click()
{
    CoupleSearch s;
    s.man = {dateFromFields(Text7->text(), Text8->text(), Text9->text()), scaleFieldNumber(Text1->text()),
             scaleFieldNumber(Text2->text()), ticked(manCycles())};
    s.woman = {dateFromFields(Text10->text(), Text11->text(), Text12->text()), scaleFieldNumber(Text13->text()),
               scaleFieldNumber(Text14->text()), ticked(womanCycles())};
    s.start = startDate->date();
    s.end = endDate->date();
    s.modeB = Option7->isChecked();
    s.modeC = Option8->isChecked();
    s.togetherAtLeast = VScroll11->spinValue();
    s.eachAtLeast = VScroll12->spinValue();
    const Checked<CoupleSearch> checked = checkCoupleSearch(s);
    if (const QString *error = refusalOf(checked)) {
        m_context.desktop.message(this, QStringLiteral("输入错误"), *error);
        return;
    }
    s = std::get<CoupleSearch>(checked);

    // The old verdict is cleared before the run so it does not linger when this search gives none.
    Label5->clear();
    Label6->clear();
    Label5->hide();
    Label6->hide();
    int found = 0;
    {
        const SearchBusy busy({m_returnButton, m_saveButton});
        m_statusLine->setText(searchBusyText());
        m_statusLine->setFocus();
        m_statusLine->repaint();
        m_results->clear();
        const SearchResult r = runCoupleSearch(s);
        m_matchLabel = r.matchLabel;
        // The model turns day offsets from the start date into rows, and found is the row count.
        m_results->setDays(s.start, r.offsets);
        found = m_results->count();

        // The verdict is optional. The name and verdict labels appear only when one exists, while
        // the status line is always updated.
        const CoupleOutcome outcome = coupleOutcome(r, manState(), womanState());
        if (outcome.verdict) {
            Label5->setText(coupleNames(Combo1->currentText(), Combo2->currentText()));
            Label6->setText(*outcome.verdict);
            Label5->show();
            Label6->show();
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

// Describes the controls as they are now, not as they were at the last search. A save after
// further changes reflects the changed settings.
CoupleExport baby4::exportDescription() const
{
    CoupleExport e;
    e.manBox = Check1->isChecked();
    e.womanBox = Check2->isChecked();
    e.manName = Combo1->currentText();
    e.womanName = Combo2->currentText();
    e.start = fieldsOf(*startDate);
    e.end = fieldsOf(*endDate);
    e.modeB = Option7->isChecked();
    e.modeC = Option8->isChecked();
    e.together = VScroll11->spinValue();
    e.each = VScroll12->spinValue();
    e.manCycles = ticked(manCycles());
    e.womanCycles = ticked(womanCycles());
    e.manState = manState();
    e.womanState = womanState();
    return e;
}

// Each callback builds its own description when it is called. The text layout combines it with the
// result lines and footer, and the calendar file with the clock's current time.
void baby4::Command4_Click()
{
    saveResults(
        [this](const QStringList &lines) { return baby4Layout(exportDescription(), lines, resultFooter(m_context)); },
        [this] { return baby4Calendar(exportDescription(), m_context.clock.now()); });
}

// Emits one hand-back per sex with whatever the context's list finds for the current name text.
void baby4::handBackPeople()
{
    emit m_context.personHandedBack(Sex::Man, m_context.men.find(Combo1->currentText()));
    emit m_context.personHandedBack(Sex::Woman, m_context.women.find(Combo2->currentText()));
}

} // namespace revo
