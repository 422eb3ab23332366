// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/searchwindowparts.h"
#include "search/resultsave.h"

#include "engines/resultlistmodel.h"
#include "engines/searchengine.h"
#include "engines/searchoutcome.h"
#include "model/calendar.h"
#include "platform/accessibility.h"
#include "platform/datespinners.h"
#include "platform/geometry.h"
#include "platform/spinner.h"
#include "web/adpanels.h"
#include "web/webpanels.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <array>

namespace revo {

DateFields fieldsOf(const DateSpinners &date)
{
    // The texts are taken as shown, with no parsing.
    return {date.year->text(), date.month->text(), date.day->text()};
}

QLineEdit *readOnlyField(QWidget *parent, const QString &name, int widthChars)
{
    auto *f = makeControl<QLineEdit>(parent, name);
    f->setReadOnly(true);
    // Wide enough for widthChars zeros plus 12 pixels; a year field, for example, fits "0000".
    f->setFixedWidth(f->fontMetrics().horizontalAdvance(QString(widthChars, u'0')) + 12);
    return f;
}

QLabel *plainLabel(QWidget *parent, const QString &text)
{
    return new QLabel(text, parent);
}

// The view is made unplaced and unsized; callers position it. SinglePass lays out all rows in one
// pass, which uniform sizes keep cheap.
QListView *resultView(QWidget *parent, ResultListModel *model)
{
    auto *view = makeControl<QListView>(parent, "List1");
    view->setUniformItemSizes(true);
    view->setLayoutMode(QListView::SinglePass);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setModel(model);
    // Blanks as wide as digits, so the numbers line up at their right edge.
    view->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    return view;
}

void setOption(QAbstractButton *button, bool on)
{
    // Already in the wanted state: nothing to do and no signal.
    if (button->isChecked() == on)
        return;
    const QSignalBlocker block(button);
    QButtonGroup *group = button->group();
    const bool exclusive = group && group->exclusive();
    // An exclusive group will not let its checked button be unchecked, so exclusivity is lifted
    // just long enough to clear it, with signals blocked throughout.
    if (!on && exclusive)
        group->setExclusive(false);
    button->setChecked(on);
    if (!on && exclusive)
        group->setExclusive(true);
}

ResultFooter resultFooter(ProgramContext &context)
{
    const SiteConfig &site = WebPanels::of(context).site;
    return {ProgramContext::caption(), site.author, site.makerPage()};
}

// Any text parseLongChineseDate cannot read gives today.
QDate chosenDate(const QString &text, const QDate &today)
{
    const QDate d = parseLongChineseDate(text);
    return d.isValid() ? d : today;
}

// Each SearchBusy pushes one override cursor and its destructor pops one, so nested instances
// balance.
SearchBusy::SearchBusy(QList<QAbstractButton *> buttons)
{
    for (QAbstractButton *b : buttons) {
        b->setEnabled(false);
        m_buttons << b;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

// QPointer skips buttons deleted meanwhile. Every listed button is re-enabled, whatever its state
// was before.
SearchBusy::~SearchBusy()
{
    QApplication::restoreOverrideCursor();
    for (const auto &b : m_buttons) {
        if (b)
            b->setEnabled(true);
    }
}

namespace {
// Design heights: the list on small screens, the window where there is room.
constexpr int SmallScreenListTwips = 7800;
// On a small screen the list may shrink to this height; elsewhere the window is at least
// WindowHeightTwips tall.
constexpr int ShortestListTwips = 1500;
constexpr int WindowHeightTwips = 10800;
// The widest web panel.
constexpr int WebPanelWidthTwips = 4245;
} // namespace

SearchWindow::SearchWindow(ProgramContext &context, ToolWindow tool, const QString &title)
    : m_context(context), m_results(new ResultListModel(this))
{
    setObjectName(toolWindowName(tool));
    setWindowTitle(title);
    m_searchButton = makeControl<QPushButton>(this, "Command2", QStringLiteral("&B开始查询"));
    m_saveButton = makeControl<QPushButton>(this, "Command4", QStringLiteral("&S保存结果"));
    m_returnButton = makeControl<QPushButton>(this, "Command3", QStringLiteral("&R返回"));
    m_statusLine = readOnlyField(this, QStringLiteral("Text6"), 30);
    m_statusLine->setText(QStringLiteral("准备查找"));
    m_statusLine->setAccessibleName(QStringLiteral("查询状态"));
    m_resultList = resultView(this, m_results);
    m_resultList->setAccessibleName(QStringLiteral("查询结果"));
    m_resultList->setMinimumHeight(200);
    m_chosenDate = makeControl<QLineEdit>(this, "Text15");
    m_savePath = makeControl<QLineEdit>(this, "Text40");
    connect(m_returnButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_resultList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // An invalid current index, as after the list is cleared, is ignored.
                if (current.isValid())
                    chooseResult(current.row());
            });
    setMouseTracking(true);
}

void SearchWindow::makeNameLists()
{
    m_manList = makeControl<QComboBox>(this, "Combo1");
    m_womanList = makeControl<QComboBox>(this, "Combo2");
    for (QComboBox *c : {m_manList, m_womanList})
        c->setMinimumContentsLength(10);
    m_manList->setAccessibleName(QStringLiteral("男名单"));
    m_womanList->setAccessibleName(QStringLiteral("女名单"));
}

namespace {

// A date row: three read-only fields, each with its spinner, made one after
// the other so Tab runs year, month, day.
DateSpinners *dateRow(QWidget *parent, const std::array<const char *, 3> &fieldNames,
                      const std::array<const char *, 3> &spinnerNames, YearRange years, const QString &accessiblePrefix)
{
    // Each field is made just before its spinner, so creation order gives Tab order.
    QLineEdit *year = readOnlyField(parent, QLatin1String(fieldNames[0]), 4);
    auto *yearSpinner = makeControl<Spinner>(parent, spinnerNames[0]);
    QLineEdit *month = readOnlyField(parent, QLatin1String(fieldNames[1]), 2);
    auto *monthSpinner = makeControl<Spinner>(parent, spinnerNames[1]);
    QLineEdit *day = readOnlyField(parent, QLatin1String(fieldNames[2]), 2);
    auto *daySpinner = makeControl<Spinner>(parent, spinnerNames[2]);
    for (Spinner *s : {yearSpinner, monthSpinner, daySpinner})
        s->setFixedSize(RowSpinnerSize);
    auto *row =
        new DateSpinners(year, month, day, yearSpinner, monthSpinner, daySpinner, years.first, years.last, parent);
    row->setAccessibleNames(accessiblePrefix);
    return row;
}

} // namespace

void SearchWindow::makeRange(YearRange years)
{
    m_startDate = dateRow(this, {"Text3", "Text4", "Text5"}, {"VScroll3", "VScroll4", "VScroll5"}, years,
                          QStringLiteral("查询起始"));
    m_endDate = dateRow(this, {"Text16", "Text17", "Text18"}, {"VScroll6", "VScroll9", "VScroll10"}, years,
                        QStringLiteral("查询结束"));
}

void SearchWindow::addRangeRows(QVBoxLayout *steps)
{
    auto label = [this](const QString &text) { return plainLabel(this, text); };
    // The captions are narrow literals, converted from UTF-8.
    for (auto [caption, d] : {std::pair{"从", m_startDate}, std::pair{"到", m_endDate}}) {
        steps->addLayout(controlRow({label(QString::fromUtf8(caption)), d->year, d->yearSpinner,
                                     label(QStringLiteral("年")), d->month, d->monthSpinner,
                                     label(QStringLiteral("月")), d->day, d->daySpinner, label(QStringLiteral("日"))}));
    }
}

bool refuseInput(ProgramContext &context, QWidget *window, const QString *error)
{
    if (error)
        context.desktop.message(window, QStringLiteral("输入错误"), *error);
    // A null error means input was accepted: no message, and false.
    return error != nullptr;
}

std::unique_ptr<SearchBusy> SearchWindow::beginSearch()
{
    // The caller must hold the result; dropping it re-enables the buttons and restores the cursor
    // at once.
    auto busy = std::make_unique<SearchBusy>(QList<QAbstractButton *>{m_returnButton, m_saveButton});
    m_statusLine->setText(searchBusyText());
    m_statusLine->setFocus();
    // repaint draws the status immediately rather than on the event loop's next pass.
    m_statusLine->repaint();
    m_results->clear();
    return busy;
}

void SearchWindow::loadCommon(int panelWindow)
{
    const QDate today = m_context.clock.today();
    m_startDate->setDate(today.year(), today.month(), today.day());
    // The range runs from today to the end of 2050.
    m_endDate->setDate(2050, 12, 31);
    // Both loops start at 1, so entry 0 of each register never enters a list.
    for (int i = 1; i < m_context.men.count(); ++i)
        m_manList->addItem(m_context.men.at(i).name);
    for (int i = 1; i < m_context.women.count(); ++i)
        m_womanList->addItem(m_context.women.at(i).name);
    // findText gives -1 for a name not listed, leaving that list with no current item.
    m_manList->setCurrentIndex(m_manList->findText(m_context.men.at(m_context.currentManIndex).name));
    m_womanList->setCurrentIndex(m_womanList->findText(m_context.women.at(m_context.currentWomanIndex).name));
    // Called after construction, so the derived class's override runs.
    chooseListedPeople();

    // Both fields hold values but stay hidden off-screen.
    for (QLineEdit *out : {m_chosenDate, m_savePath}) {
        out->move(-9000, out->y());
        out->hide();
    }
    // Made before the steps, they come after them in reading order.
    setTabChain({previousInFocusChain(), m_searchButton, m_saveButton, m_returnButton, m_statusLine, m_resultList});
    m_panels = new AdPanels(m_context, panelWindow, this);
    m_chosenDate->setText(longChineseDate(m_context.clock.today()));
    if (isSmallScreen(m_context.desktop.screenSize())) {
        // The list's small-screen height where the frame has room for it; a
        // frame with less makes it shorter, down to a few rows.
        m_resultList->setMinimumHeight(twipsToPixels(ShortestListTwips, this));
        // Height becomes the hint without the list's own hint, plus the small-screen list height.
        resize(sizeHint().width(),
               sizeHint().height() - m_resultList->sizeHint().height() + twipsToPixels(SmallScreenListTwips, this));
    } else {
        // Elsewhere the window is at least WindowHeightTwips tall.
        resize(sizeHint().expandedTo(QSize(0, twipsToPixels(WindowHeightTwips, this))));
    }
}

int SearchWindow::selectPerson(Sex sex, QLineEdit *year, QLineEdit *month, QLineEdit *day)
{
    const Register &r = m_context.registerOf(sex);
    const int position = r.find((sex == Sex::Man ? m_manList : m_womanList)->currentText());
    (sex == Sex::Man ? m_context.currentManIndex : m_context.currentWomanIndex) = position;
    const Person &p = r.at(position);
    year->setText(p.year);
    month->setText(p.month);
    day->setText(p.day);
    return position;
}

void saveSearchResults(ProgramContext &context, QWidget *window, const ResultListModel &results, QLineEdit *savePath,
                       const std::function<QStringList(const QStringList &)> &layout,
                       const std::function<CalendarFile()> &calendar)
{
    // Only the chosen format's lambda is called, so lines or calendar bytes are built only when
    // written.
    const SaveOutcome out = saveResultFile(
        context.desktop, window, context.folder, results.count() > 0, [&] { return layout(results.lines()); },
        [&context] { context.requestRedraw(); }, [&] { return icsBytes(calendar(), results.dates()); });
    // Every outcome but NothingToSave leaves the dialog text in savePath, a cancel included.
    if (out.kind != SaveOutcome::NothingToSave)
        savePath->setText(out.dialogText);
}

QHBoxLayout *SearchWindow::controlRow(std::initializer_list<QWidget *> widgets)
{
    // The layout has no parent; the caller adds it. The closing stretch keeps the controls packed
    // to the left.
    auto *r = new QHBoxLayout;
    r->setSpacing(4);
    for (QWidget *w : widgets)
        r->addWidget(w);
    r->addStretch(1);
    return r;
}

void SearchWindow::layOutBesidePanels(QLayout *steps)
{
    // The layout is installed on the window. The steps take all spare width, and the fixed spacing
    // keeps room for the widest panel.
    auto *outer = new QHBoxLayout(this);
    outer->addLayout(steps, 1);
    outer->addSpacing(twipsToPixels(WebPanelWidthTwips, this));
}

QLabel *SearchWindow::heading(const QString &text)
{
    auto *label = new QLabel(text, this);
    QFont big = label->font();
    // For example, 9 pt becomes 14.4 pt.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    label->setFont(big);
    return label;
}

void SearchWindow::chooseResult(int row)
{
    const QString line = m_results->line(row);
    // The text after the first "、"; a line without one gives the whole line, since indexOf returns
    // -1.
    m_chosenDate->setText(line.mid(line.indexOf(u'、') + 1));
}

void SearchWindow::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

void SearchWindow::closeEvent(QCloseEvent *event)
{
    // The chart gets the chosen date and people back, whichever way the window is left.
    if (!m_unloaded) {
        m_unloaded = true;
        emit m_context.chartDateHandedBack(chosenDate(m_chosenDate->text(), m_context.clock.today()));
        handBackPeople();
    }
    QWidget::closeEvent(event);
}

} // namespace revo
