// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/partnersearchwindow.h"

#include "engines/icalendar.h"

#include "app/context.h"
#include "engines/resultlistmodel.h"
#include "engines/searchoutcome.h"
#include "platform/geometry.h"
#include "search/searchwindowparts.h"
#include "web/adpanels.h"
#include "web/paneltable.h"

#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QValidator>

namespace revo {

namespace {

// Time given to the search before the window paints and reads clicks again.
constexpr int SliceMilliseconds = 15;
// Found dates reach the list at this pace: the view lays out all its rows
// after every insertion, which is slow once there are hundreds of thousands.
constexpr int ListFlushMilliseconds = 250;
// Candidates between two looks at the clock (a candidate takes well under a microsecond).
constexpr int CandidatesPerClockCheck = 256;

// List geometry in the units placeTwips takes: the list's top, its usual height and the shorter
// height chosen on a small screen. load derives the summary line and the window height from
// whichever height applies.
constexpr double ListTop = 1380, ListHeight = 8400, SmallScreenListHeight = 7800;
// The controls end left of 9480; the web panels, when shown, take the room on their right.
constexpr double WindowWidth = 9480 + 4245 + 120;

// Pasted or dropped text keeps its digits only; anything else is dropped with
// the same beep a typed letter gets.
class DigitsOnly : public QValidator
{
public:
    // Keeps only a reference to the desktop, so the desktop must outlive the validator; it is used
    // for nothing but the beep.
    DigitsOnly(Desktop &desktop, QObject *parent) : QValidator(parent), m_desktop(desktop) {}

    // Rebuilds the text from its digits and never rejects it, so the edit always takes the result.
    // Example: "12a3" with the cursor at 4 becomes "123" with the cursor at 3.
    State validate(QString &input, int &pos) const override
    {
        QString digits;
        // Every dropped character left of the cursor moves the cursor back by one, so it stays
        // after the same digit.
        int newPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c >= u'0' && c <= u'9')
                digits += c;
            else if (i < pos)
                --newPos;
        }
        // Text that is all digits, the empty text included, is left alone and makes no sound; only
        // a real removal rewrites it and beeps.
        if (digits.size() != input.size()) {
            input = digits;
            pos = newPos;
            m_desktop.beep();
        }
        return Acceptable;
    }

private:
    Desktop &m_desktop;
};

} // namespace

// Builds every control at a fixed position and wires the buttons. load then sizes the list, the
// summary and the window, and adds the web panels.
PartnerSearchWindow::PartnerSearchWindow(ProgramContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("friends5"));
    setWindowTitle(QStringLiteral("找对象"));
    setMouseTracking(true);

    auto *heading = makeControl<QLabel>(this, "LabelHeading", {240, 120, 3000, 480}, QStringLiteral("找对象"));
    QFont headingFont = heading->font();
    headingFont.setPointSize(16);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    makeControl<QLabel>(this, "LabelFunction", {240, 660, 9120, 300},
                        QStringLiteral("功能：通过出生日期找到和你的智力、体力、情绪较为同步的人。"));

    makeControl<QLabel>(this, "LabelYours", {240, 1080, 4400, 300}, QStringLiteral("请输入您的出生年月日（阳历）"));
    makeControl<QLabel>(this, "LabelRange", {240, 2040, 4400, 300}, QStringLiteral("请输入对方生日范围（阳历）"));
    makeControl<QLabel>(this, "LabelFrom", {240, 2445, 300, 300}, QStringLiteral("从"));
    makeControl<QLabel>(this, "LabelTo", {240, 2925, 300, 300}, QStringLiteral("到"));

    // Row 0 is the user's birth date; rows 1 and 2 are the start and end of the partner range.
    // Each row gets its own top and starting date.
    const std::array<double, 3> rowTops = {1380, 2400, 2880};
    const std::array<const char *, 3> initialYear = {"1966", "1966", "1976"};
    const std::array<const char *, 3> initialMonth = {"09", "09", "09"};
    const std::array<const char *, 3> initialDay = {"29", "30", "30"};
    // One validator serves all nine date edits. It is parented to the window, so it lives as long
    // as they do.
    auto *digits = new DigitsOnly(m_context.desktop, this);
    for (size_t i = 0; i < 3; ++i) {
        const double top = rowTops[i];
        const QString index = QString::number(i);
        // Called within the same loop pass, so the captured top, index and i belong to this row.
        // Names come out as "Text1_0", with the unit label "LabelUnit1_0" made from the name's
        // last character.
        auto field = [&](const QString &name, const char *text, int maxLength, double left, double width,
                         const QString &unit) {
            auto *edit = makeControl<QLineEdit>(this, name + u'_' + index, {left, top, width, 345});
            edit->setProperty("index", static_cast<int>(i));
            // Four digits for a year and two for a month or day. Together with the validator and
            // the key filter, each field holds at most that many digits.
            edit->setMaxLength(maxLength);
            edit->setValidator(digits);
            edit->setText(QLatin1String(text));
            // Key presses reach eventFilter before the edit, so a typed non-digit is refused there
            // with a beep rather than being removed by the validator.
            edit->installEventFilter(this);
            makeControl<QLabel>(this, QStringLiteral("LabelUnit") + name.right(1) + u'_' + index,
                                {left + width + 45, top + 30, 300, 300}, unit);
            return edit;
        };
        m_yearEdits[i] = field(QStringLiteral("Text1"), initialYear[i], 4, 600, 720, QStringLiteral("年"));
        m_monthEdits[i] = field(QStringLiteral("Text2"), initialMonth[i], 2, 1710, 450, QStringLiteral("月"));
        m_dayEdits[i] = field(QStringLiteral("Text3"), initialDay[i], 2, 2550, 450, QStringLiteral("日"));
        const QString row = i == 0 ? QStringLiteral("您的出生")
            : i == 1               ? QStringLiteral("对方生日从")
                                   : QStringLiteral("对方生日到");
        // Each accessible name joins the row's caption with the field's unit, so a screen reader
        // can tell the nine edits apart.
        m_yearEdits[i]->setAccessibleName(row + u'年');
        m_monthEdits[i]->setAccessibleName(row + u'月');
        m_dayEdits[i]->setAccessibleName(row + u'日');
    }

    makeControl<QLabel>(this, "LabelAdvice", {240, 3420, 4400, 300},
                        QStringLiteral("(计算量比较大，建议日期范围不要超过10年)"));

    m_wishBox = makeControl<QGroupBox>(this, "Frame1", {240, 3840, 4200, 1560}, QStringLiteral("您的希望"));
    // The three radio buttons share one parent, so Qt keeps them exclusive. Because the first
    // starts checked, wish() always finds one selected.
    m_passionateOption =
        makeControl<QRadioButton>(m_wishBox, "Option1", {240, 360, 3800, 330}, wishCaption(PartnerWish::Passionate));
    m_sweetOption =
        makeControl<QRadioButton>(m_wishBox, "Option2", {240, 750, 3800, 330}, wishCaption(PartnerWish::Sweet));
    m_calmOption =
        makeControl<QRadioButton>(m_wishBox, "Option3", {240, 1140, 3800, 330}, wishCaption(PartnerWish::Calm));
    m_passionateOption->setChecked(true);

    m_searchButton = makeControl<QPushButton>(this, "Command2", {240, 5640, 1800, 450}, QStringLiteral("&F开始找"));
    m_stopButton = makeControl<QPushButton>(this, "Command4", {2640, 5640, 1800, 450}, QStringLiteral("&O停止"));
    m_saveButton = makeControl<QPushButton>(this, "Command3", {240, 6270, 1800, 450}, QStringLiteral("&S保存结果"));
    m_returnButton = makeControl<QPushButton>(this, "Command1", {2640, 6270, 1800, 450}, QStringLiteral("&R返回"));
    // Return closes the window, and closeEvent ends any running search.
    connect(m_searchButton, &QPushButton::clicked, this, &PartnerSearchWindow::search);
    connect(m_stopButton, &QPushButton::clicked, this, &PartnerSearchWindow::stop);
    connect(m_saveButton, &QPushButton::clicked, this, &PartnerSearchWindow::save);
    connect(m_returnButton, &QPushButton::clicked, this, &QWidget::close);

    makeControl<QLabel>(this, "Label4", {240, 7020, 1200, 300}, QStringLiteral("查找进度："));
    // Shows "0/0" until the first slice replaces it with the search's own progress text.
    m_counterLabel = makeControl<QLabel>(this, "Label3", {1440, 7020, 3000, 300}, QStringLiteral("0/0"));

    makeControl<QLabel>(this, "LabelList", {4800, 1080, 4400, 300}, QStringLiteral("合适的朋友生日："));
    m_results = new ResultListModel(this);
    m_resultList = resultView(this, m_results);
    m_resultList->setAccessibleName(QStringLiteral("合适的朋友生日"));
    // This first placement uses the usual list height; load moves the label once the real height
    // is known.
    m_summaryLabel = makeControl<QLabel>(this, "Label2", {4800, ListTop + ListHeight + 120, 4560, 300});

    // Receives the save dialog's answer. load moves it off-screen to the left.
    m_savePath = makeControl<QLineEdit>(this, "Text4", {4800, 7020, 1000, 345});
    // Kept out of sight, so out of Tab's way too.
    m_savePath->setFocusPolicy(Qt::NoFocus);

    // A zero-interval timer fires each time the event loop is idle. Each timeout runs one slice,
    // and between slices the window paints and handles clicks, so Stop takes effect at the next
    // slice.
    m_slices = new QTimer(this);
    m_slices->setInterval(0);
    connect(m_slices, &QTimer::timeout, this, &PartnerSearchWindow::searchSlice);

    load();
}

// Stops the timer and drops the search, so no slice can run against a window being torn down.
PartnerSearchWindow::~PartnerSearchWindow()
{
    unload();
}

void PartnerSearchWindow::load()
{
    placeTwips(m_savePath, -9000, 7020, 1000, 345);
    double listHeight = ListHeight;
    // On a small screen the list is 600 shorter, and so are the summary position and the window
    // height below it.
    if (isSmallScreen(m_context.desktop.screenSize()))
        listHeight = SmallScreenListHeight;
    placeTwips(m_resultList, 4800, ListTop, 4560, listHeight);
    placeTwips(m_summaryLabel, 4800, ListTop + listHeight + 120, 4560, 300);
    // For example, the normal size is 9480 + 4245 + 120 = 13845 wide and 1380 + 8400 + 600 = 10380
    // high; a small screen gives 9780 high.
    const QRect client = twipsRect(0, 0, WindowWidth, ListTop + listHeight + 600, this);
    resize(client.size());
    // The panels are made once, after the resize; load is called only from the constructor.
    m_panels = new AdPanels(m_context, PartnerWindow, this);
}

void PartnerSearchWindow::becomeActive()
{
    // Runs on every show and every activation, so focus returns to the user's birth year each time
    // the window comes to the front.
    m_yearEdits[0]->setFocus();
}

void PartnerSearchWindow::unload()
{
    // The timer is stopped before the search is dropped. Neither step flushes pending dates or
    // writes a summary.
    m_slices->stop();
    m_search.reset();
}

void PartnerSearchWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    becomeActive();
}

// Closing is always accepted, even mid-search, and the search is simply dropped without
// finishSearch.
void PartnerSearchWindow::closeEvent(QCloseEvent *event)
{
    // Left while searching: the search ends with the window.
    m_stop = true;
    unload();
    event->accept();
}

void PartnerSearchWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Puts the arrow back on every mouse move, in case something else changed the cursor.
    setCursor(Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

bool PartnerSearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on line edits get here. Of those, only the nine date edits have this filter
    // installed, so the hidden save field is never filtered. Returning true swallows the key.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched))
        return digitKeyPress(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

bool PartnerSearchWindow::event(QEvent *event)
{
    // Window activation also moves focus to the first field, the same as showing the window.
    if (event->type() == QEvent::WindowActivate)
        becomeActive();
    return QWidget::event(event);
}

bool PartnerSearchWindow::digitKeyPress(QKeyEvent *event)
{
    const QString text = event->text();
    // Keys without a character (arrows, Delete, Tab, Escape) and shortcuts such as
    // paste keep their usual meaning; pasted text meets the validator.
    if (text.isEmpty() || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
        event->key() == Qt::Key_Delete || event->key() == Qt::Key_Escape ||
        (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    // Only the first character of the key's text is checked; a key press normally carries one.
    const char16_t code = text.at(0).unicode();
    // Digits and backspace (character 8) go on to the edit. Any other key with text, such as a
    // letter, a space or Enter ("\r"), beeps and is swallowed.
    if ((code >= u'0' && code <= u'9') || code == 8)
        return false;
    m_context.desktop.beep();
    return true;
}

// Copies the raw texts unchecked; checkPartnerFields in search is where they are validated.
PartnerFields PartnerSearchWindow::fields() const
{
    PartnerFields f;
    for (size_t i = 0; i < 3; ++i) {
        f.year[i] = m_yearEdits[i]->text();
        f.month[i] = m_monthEdits[i]->text();
        f.day[i] = m_dayEdits[i]->text();
    }
    return f;
}

PartnerWish PartnerSearchWindow::wish() const
{
    if (m_passionateOption->isChecked())
        return PartnerWish::Passionate;
    if (m_sweetOption->isChecked())
        return PartnerWish::Sweet;
    // Calm is chosen by elimination, so it is also the answer if neither of the first two options
    // is checked.
    return PartnerWish::Calm;
}

QStringList PartnerSearchWindow::resultLines() const
{
    return m_results->lines();
}

// Clears earlier results and starts a sliced search. Save and Return stay disabled until
// finishSearch, or until the input is refused.
void PartnerSearchWindow::search()
{
    // One search at a time: a second start would share the running one's state.
    if (m_search) {
        m_context.desktop.beep();
        return;
    }
    m_stop = false;
    // The buttons go off before the check; a refusal turns them back on, since no search then
    // exists to do it.
    m_saveButton->setEnabled(false);
    m_returnButton->setEnabled(false);
    const Checked<PartnerDates> checked = checkPartnerFields(fields());
    // refuseInput shows the refusal and returns true when there is one. std::get below relies on a
    // value with no refusal holding PartnerDates.
    if (refuseInput(m_context, this, refusalOf(checked))) {
        m_saveButton->setEnabled(true);
        m_returnButton->setEnabled(true);
        return;
    }
    m_summaryLabel->clear();
    m_counterLabel->setText(QStringLiteral("0/0"));
    m_results->clear();
    m_search = std::make_unique<PartnerSearch>(std::get<PartnerDates>(checked), wish());
    // Dates left over from a search dropped by close or unload are thrown away here.
    m_pending.clear();
    m_sinceFlush.start();
    // The first slice runs only after control returns to the event loop.
    m_slices->start();
}

void PartnerSearchWindow::searchSlice()
{
    // A timeout already queued when finishSearch or unload dropped the search finds nothing to do.
    if (!m_search)
        return;
    // The options are read as the search goes, as the user may change them.
    m_search->setWish(wish());
    QElapsedTimer clock;
    clock.start();
    bool more = true;
    // With no limit, left starts at -1 and only falls further, so it never hits zero. With a limit
    // of 5, the fifth candidate brings it to 0 and ends the slice.
    int left = m_sliceLimit > 0 ? m_sliceLimit : -1;
    while (more) {
        // The clock is read only after each full batch of 256 candidates, so a slice can run a
        // little past 15 ms.
        for (int k = 0; k < CandidatesPerClockCheck && more; ++k) {
            // step reports whether the candidate just tried matched; matches wait in m_pending
            // until the next flush.
            if (m_search->step())
                m_pending.push_back(m_search->lastCandidate());
            // stop() can only run between slices, so m_stop seen here was set before this slice
            // started.
            more = !m_search->finished() && !m_stop && --left != 0;
        }
        more = more && clock.elapsed() < SliceMilliseconds;
    }
    const bool done = m_search->finished() || m_stop;
    // The list gets dates in batches about every 250 ms. The last batch is always flushed before
    // finishing, so the count in the summary includes every match.
    if (done || m_sinceFlush.elapsed() >= ListFlushMilliseconds) {
        m_results->append(m_pending);
        m_pending.clear();
        m_sinceFlush.restart();
    }
    // Updated after every slice, so progress shows even when no match is flushed.
    m_counterLabel->setText(m_search->progressText());
    if (done)
        finishSearch();
}

void PartnerSearchWindow::finishSearch()
{
    m_slices->stop();
    // Dropping the search makes searching() false and lets search() start a new one.
    m_search.reset();
    const int count = m_results->count();
    m_summaryLabel->setText(partnerSummary(count));
    m_saveButton->setEnabled(true);
    m_returnButton->setEnabled(true);
}

void PartnerSearchWindow::stop()
{
    // Only raises the flag; the next slice sees it, flushes and finishes. Without a running search
    // the flag does nothing, and search() clears it.
    m_stop = true;
}

void PartnerSearchWindow::save()
{
    // The export describes the fields and option as they stand when Save is pressed. Export is
    // deduced as PartnerExport for the layout and calendar functions.
    saveSearchResults(m_context, this, *m_results, m_savePath, PartnerExport{wish(), fields()}, partnerExportLayout,
                      partnerCalendarFile);
}

} // namespace revo
