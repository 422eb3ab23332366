// SPDX-License-Identifier: GPL-3.0-or-later
#include "search/friends5.h"

#include "engines/icalendar.h"
#include "search/resultsave.h"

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

// Sizes are in twips, the unit placeTwips takes. On small screens the list is 600 twips shorter,
// and its bottom edge sets the window's height in Form_Load.
constexpr double ListTop = 1380, ListHeight = 8400, SmallScreenListHeight = 7800;
// The controls end left of 9480; the web panels, when shown, take the room on their right.
constexpr double WindowWidth = 9480 + 4245 + 120;

// Pasted or dropped text keeps its digits only; anything else is dropped with
// the same beep a typed letter gets.
class DigitsOnly : public QValidator
{
public:
    DigitsOnly(Desktop &desktop, QObject *parent) : QValidator(parent), m_desktop(desktop) {}

    // Drops every non-digit and moves the cursor back once for each dropped character before it,
    // so the cursor stays after the same digit. For example, "12a3" with pos 3 becomes "123" with
    // pos 2. It always answers Acceptable, so length and date checks are left to
    // checkPartnerFields at start time.
    State validate(QString &input, int &pos) const override
    {
        QString digits;
        int newPos = pos;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input.at(i);
            if (c >= u'0' && c <= u'9')
                digits += c;
            else if (i < pos)
                --newPos;
        }
        // Only changed input is rewritten and beeps, so typing plain digits never beeps here.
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

// Labels default to a 300-twip height; only the heading passes a taller one.
QLabel *staticLabel(QWidget *parent, const QString &name, const QString &text, double left, double top, double width,
                    double height = 300)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    placeTwips(label, left, top, width, height);
    return label;
}

// Every command button has the same 1800 by 450 twip size, so only its corner is passed.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, double left, double top)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    placeTwips(b, left, top, 1800, 450);
    return b;
}

} // namespace

// Builds every control first and calls Form_Load last, because Form_Load moves List1, Label2 and
// Text4, which must already exist.
friends5::friends5(ProgramContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("friends5"));
    setWindowTitle(QStringLiteral("找对象"));
    setMouseTracking(true);

    auto *heading = staticLabel(this, QStringLiteral("LabelHeading"), QStringLiteral("找对象"), 240, 120, 3000, 480);
    QFont headingFont = heading->font();
    headingFont.setPointSize(16);
    headingFont.setBold(true);
    heading->setFont(headingFont);
    staticLabel(this, QStringLiteral("LabelFunction"),
                QStringLiteral("功能：通过出生日期找到和你的智力、体力、情绪较为同步的人。"), 240, 660, 9120);

    staticLabel(this, QStringLiteral("LabelYours"), QStringLiteral("请输入您的出生年月日（阳历）"), 240, 1080, 4400);
    staticLabel(this, QStringLiteral("LabelRange"), QStringLiteral("请输入对方生日范围（阳历）"), 240, 2040, 4400);
    staticLabel(this, QStringLiteral("LabelFrom"), QStringLiteral("从"), 240, 2445, 300);
    staticLabel(this, QStringLiteral("LabelTo"), QStringLiteral("到"), 240, 2925, 300);

    // Row 0 is the user's birth date; rows 1 and 2 bound the partner range. The defaults make the
    // range start the day after the user's default birth date and run ten years to 1976-09-30.
    const std::array<double, 3> rowTops = {1380, 2400, 2880};
    const std::array<const char *, 3> initialYear = {"1966", "1966", "1976"};
    const std::array<const char *, 3> initialMonth = {"09", "09", "09"};
    const std::array<const char *, 3> initialDay = {"29", "30", "30"};
    // All nine fields share one validator. It is parented to the window, so it lives as long as
    // they do.
    auto *digits = new DigitsOnly(m_context.desktop, this);
    for (size_t i = 0; i < 3; ++i) {
        const double top = rowTops[i];
        const QString index = QString::number(i);
        // The lambda captures i and top by reference. This holds because it is called only within
        // the same iteration. A name such as "Text1" in row 0 gives the edit "Text1_0" and its
        // unit label "LabelUnit1_0", built from the name's last character.
        auto field = [&](const QString &name, const char *text, int maxLength, double left, double width,
                         const QString &unit) {
            auto *edit = new QLineEdit(this);
            edit->setObjectName(name + u'_' + index);
            edit->setProperty("index", static_cast<int>(i));
            edit->setMaxLength(maxLength);
            edit->setValidator(digits);
            edit->setText(QLatin1String(text));
            // Routes the field's key presses through eventFilter to Text_KeyPress, which can
            // swallow them before the edit sees them.
            edit->installEventFilter(this);
            placeTwips(edit, left, top, width, 345);
            staticLabel(this, QStringLiteral("LabelUnit") + name.right(1) + u'_' + index, unit, left + width + 45,
                        top + 30, 300);
            return edit;
        };
        Text1[i] = field(QStringLiteral("Text1"), initialYear[i], 4, 600, 720, QStringLiteral("年"));
        Text2[i] = field(QStringLiteral("Text2"), initialMonth[i], 2, 1710, 450, QStringLiteral("月"));
        Text3[i] = field(QStringLiteral("Text3"), initialDay[i], 2, 2550, 450, QStringLiteral("日"));
        const QString row = i == 0 ? QStringLiteral("您的出生")
            : i == 1               ? QStringLiteral("对方生日从")
                                   : QStringLiteral("对方生日到");
        Text1[i]->setAccessibleName(row + u'年');
        Text2[i]->setAccessibleName(row + u'月');
        Text3[i]->setAccessibleName(row + u'日');
    }

    staticLabel(this, QStringLiteral("LabelAdvice"), QStringLiteral("(计算量比较大，建议日期范围不要超过10年)"), 240,
                3420, 4400);

    Frame1 = new QGroupBox(QStringLiteral("您的希望"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    placeTwips(Frame1, 240, 3840, 4200, 1560);
    // The radio buttons share Frame1 as parent, so checking one clears the other two.
    auto option = [&](const char *name, PartnerWish wish, double top) {
        auto *o = new QRadioButton(wishCaption(wish), Frame1);
        o->setObjectName(QLatin1String(name));
        placeTwips(o, 240, top, 3800, 330);
        return o;
    };
    Option1 = option("Option1", PartnerWish::Passionate, 360);
    Option2 = option("Option2", PartnerWish::Sweet, 750);
    Option3 = option("Option3", PartnerWish::Calm, 1140);
    Option1->setChecked(true);

    // The ampersand makes the following letter an Alt shortcut, so Alt+F starts the search.
    Command2 = button(this, "Command2", QStringLiteral("&F开始找"), 240, 5640);
    Command4 = button(this, "Command4", QStringLiteral("&O停止"), 2640, 5640);
    Command3 = button(this, "Command3", QStringLiteral("&S保存结果"), 240, 6270);
    Command1 = button(this, "Command1", QStringLiteral("&R返回"), 2640, 6270);
    connect(Command2, &QPushButton::clicked, this, &friends5::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &friends5::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &friends5::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &friends5::Command1_Click);

    Label4 = staticLabel(this, QStringLiteral("Label4"), QStringLiteral("查找进度："), 240, 7020, 1200);
    Label3 = staticLabel(this, QStringLiteral("Label3"), QStringLiteral("0/0"), 1440, 7020, 3000);

    staticLabel(this, QStringLiteral("LabelList"), QStringLiteral("合适的朋友生日："), 4800, 1080, 4400);
    m_results = new ResultListModel(this);
    List1 = resultView(this, m_results);
    List1->setAccessibleName(QStringLiteral("合适的朋友生日"));
    // This placement is provisional: Form_Load moves Label2 under the list once the list's height
    // is known.
    Label2 = staticLabel(this, QStringLiteral("Label2"), QString(), 4800, ListTop + ListHeight + 120, 4560);

    Text4 = new QLineEdit(this);
    Text4->setObjectName(QStringLiteral("Text4"));
    // Kept out of sight, so out of Tab's way too.
    Text4->setFocusPolicy(Qt::NoFocus);
    // Only a first placement; Form_Load moves this field off to the left, outside the window.
    placeTwips(Text4, 4800, 7020, 1000, 345);

    // An interval of 0 makes the timer fire whenever the event loop is idle. Each timeout runs one
    // searchSlice, so painting and clicks are served between slices.
    m_slices = new QTimer(this);
    m_slices->setInterval(0);
    connect(m_slices, &QTimer::timeout, this, &friends5::searchSlice);

    Form_Load();
}

friends5::~friends5()
{
    // Stops the slice timer and drops any running search before the controls go.
    Form_Unload();
}

void friends5::Form_Load()
{
    // A left edge of -9000 twips puts the field outside the window. It can still hold the save
    // dialog's text without being seen.
    placeTwips(Text4, -9000, 7020, 1000, 345);
    double listHeight = ListHeight;
    if (isSmallScreen(m_context.desktop.screenSize()))
        listHeight = SmallScreenListHeight;
    placeTwips(List1, 4800, ListTop, 4560, listHeight);
    placeTwips(Label2, 4800, ListTop + listHeight + 120, 4560, 300);
    // The client height is the list's bottom plus 600 twips. For example, 1380 + 8400 + 600 =
    // 10380 twips on a normal screen, or 9780 on a small one.
    const QRect client = twipsRect(0, 0, WindowWidth, ListTop + listHeight + 600, this);
    resize(client.size());
    m_panels = new AdPanels(m_context, FriendsWindow, this);
    FrameWebBrowserNew = m_panels->FrameWebBrowserNew;
    FrameWebBrowserDef = m_panels->FrameWebBrowserDef;
}

void friends5::Form_Activate()
{
    // Runs on every show and window activation, so returning to the window always puts the cursor
    // in the user's year field.
    Text1[0]->setFocus();
}

void friends5::Form_Unload()
{
    // The timer is stopped before the search is released, so no queued slice runs the search after
    // it is gone. searchSlice also returns at once without one.
    m_slices->stop();
    m_search.reset();
}

void friends5::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Form_Activate();
}

void friends5::closeEvent(QCloseEvent *event)
{
    // Left while searching: the search ends with the window.
    m_stop = true;
    Form_Unload();
    event->accept();
}

void friends5::mouseMoveEvent(QMouseEvent *event)
{
    setCursor(Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}

bool friends5::eventFilter(QObject *watched, QEvent *event)
{
    // Only line edits that installed this filter reach here: the nine date fields. Text4 never
    // installs it.
    if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit *>(watched))
        return Text_KeyPress(static_cast<QKeyEvent *>(event));
    return QWidget::eventFilter(watched, event);
}

bool friends5::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QWidget::event(event);
}

bool friends5::Text_KeyPress(QKeyEvent *event)
{
    const QString text = event->text();
    // Keys without a character (arrows, Delete, Tab, Escape) and shortcuts such as
    // paste keep their usual meaning; pasted text meets the validator.
    if (text.isEmpty() || event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab ||
        event->key() == Qt::Key_Delete || event->key() == Qt::Key_Escape ||
        (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)))
        return false;
    // Reading the first character is safe because empty text has already returned above.
    const char16_t code = text.at(0).unicode();
    // The value 8 is backspace. Digits and backspace go on to the edit; returning true for
    // anything else swallows the key after the beep.
    if ((code >= u'0' && code <= u'9') || code == 8)
        return false;
    m_context.desktop.beep();
    return true;
}

PartnerFields friends5::fields() const
{
    PartnerFields f;
    // Collects the raw text of all three rows, unchecked. Empty or out-of-range entries are
    // refused later by checkPartnerFields.
    for (size_t i = 0; i < 3; ++i) {
        f.year[i] = Text1[i]->text();
        f.month[i] = Text2[i]->text();
        f.day[i] = Text3[i]->text();
    }
    return f;
}

PartnerWish friends5::wish() const
{
    if (Option1->isChecked())
        return PartnerWish::Passionate;
    if (Option2->isChecked())
        return PartnerWish::Sweet;
    // Calm is the fallback whenever neither of the first two options is checked.
    return PartnerWish::Calm;
}

QStringList friends5::resultLines() const
{
    return m_results->lines();
}

void friends5::Command2_Click()
{
    // One search at a time: a second start would share the running one's state.
    if (m_search) {
        // A start click during a running search only beeps; the running search carries on.
        m_context.desktop.beep();
        return;
    }
    m_stop = false;
    // Save and Return stay disabled for the whole run. They are enabled again on a refused input
    // below or in finishSearch.
    Command3->setEnabled(false);
    Command1->setEnabled(false);
    // The check yields either the parsed dates or a refusal message; refusalOf gives the message,
    // or null when there is none.
    const Checked<PartnerDates> checked = checkPartnerFields(fields());
    if (const QString *error = refusalOf(checked)) {
        m_context.desktop.message(this, QStringLiteral("输入错误"), *error);
        Command3->setEnabled(true);
        Command1->setEnabled(true);
        return;
    }
    Label2->clear();
    Label3->setText(QStringLiteral("0/0"));
    m_results->clear();
    // std::get cannot throw here, because a refusal has already returned.
    m_search = std::make_unique<PartnerSearch>(std::get<PartnerDates>(checked), wish());
    m_pending.clear();
    // Starts the flush clock, so the first found dates reach the list about 250 ms into the search
    // unless it ends sooner.
    m_sinceFlush.start();
    m_slices->start();
}

void friends5::searchSlice()
{
    // Guards against a timeout that arrives after finishSearch has released the search.
    if (!m_search)
        return;
    // The options are read as the search goes, as the user may change them.
    m_search->setWish(wish());
    QElapsedTimer clock;
    clock.start();
    bool more = true;
    // With a limit of 3, left starts at 3 and --left reaches 0 after the third candidate, ending
    // the slice. With no limit it starts at -1 and counts away from zero, so only the clock ends
    // the slice.
    int left = m_sliceLimit > 0 ? m_sliceLimit : -1;
    while (more) {
        // Reads the clock only once per 256 candidates, so timing costs little next to the search
        // itself. A slice can therefore run slightly past 15 ms.
        for (int k = 0; k < CandidatesPerClockCheck && more; ++k) {
            if (m_search->step())
                m_pending.push_back(m_search->lastCandidate());
            more = !m_search->finished() && !m_stop && --left != 0;
        }
        // Any of finished, stopped or limit reached already cleared more inside the loop, which
        // also ends the outer loop.
        more = more && clock.elapsed() < SliceMilliseconds;
    }
    const bool done = m_search->finished() || m_stop;
    // When done, the list is always flushed, so no found date is left behind in m_pending.
    if (done || m_sinceFlush.elapsed() >= ListFlushMilliseconds) {
        m_results->append(m_pending);
        m_pending.clear();
        m_sinceFlush.restart();
    }
    Label3->setText(m_search->progressText());
    if (done)
        finishSearch();
}

void friends5::finishSearch()
{
    // The timer stops first, so no further slice is scheduled. The summary counts what the list
    // model holds, which includes the final flush.
    m_slices->stop();
    m_search.reset();
    const int count = m_results->count();
    Label2->setText(partnerSummary(count));
    Command3->setEnabled(true);
    Command1->setEnabled(true);
}

void friends5::Command4_Click()
{
    // Only raises the flag; the next slice sees it, flushes what it found and calls finishSearch.
    // With no search running, the flag is reset by the next start.
    m_stop = true;
}

void friends5::Command3_Click()
{
    // Describes the inputs as they stand when saving, which may differ from those the search ran
    // with if they were edited since.
    const PartnerExport description{wish(), fields()};
    const ResultFooter footer = resultFooter(m_context);
    // Passes whether there is anything to save, along with callbacks for the text layout, a redraw
    // request and the calendar file's bytes. saveResultFile decides which of these to call.
    const SaveOutcome outcome = saveResultFile(
        m_context.desktop, this, m_context.folder, m_results->count() > 0,
        [&] { return friends5Layout(description, m_results->lines(), footer); }, [this] { m_context.requestRedraw(); },
        [&] { return icsBytes(friends5Calendar(description, m_context.clock.now()), m_results->dates()); });
    // The dialog text is kept in the hidden Text4 unless there was nothing to save.
    if (outcome.kind != SaveOutcome::NothingToSave)
        Text4->setText(outcome.dialogText);
}

void friends5::Command1_Click()
{
    // Closing goes through closeEvent, which stops any search.
    close();
}

} // namespace revo
