// SPDX-License-Identifier: GPL-3.0-or-later
#include "registers/registereditor.h"

#include "platform/geometry.h"
#include "registers/registerrows.h"

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace revo {

namespace {

// Per column: width, the editor's left edge inside the grid, the editor's maximum length.
constexpr std::array<int, 4> ColumnTwips{1600, 800, 400, 400};
constexpr std::array<int, 4> EditorLeftTwips{50, 1650, 2450, 2850};
constexpr std::array<int, 4> MaxLength{0, 4, 2, 2};
constexpr int Unlimited = 32767;

// Design layout of the window's inside, in twips.
constexpr int WindowWidth = 6900;
constexpr int WindowHeight = 7200;
constexpr int GridLeft = 120;
constexpr int GridTop = 400;
constexpr int GridBelow = 500; // window height minus grid height
constexpr int SideLeft = 3900;
constexpr int SideWidth = 2850;

} // namespace

int RegisterEditor::heightBesidePanel(int panelHeight, const QWidget *panel)
{
    return panelHeight - twipsToPixels(60, panel);
}

QString RegisterEditor::title(Sex sex)
{
    return sex == Sex::Man ? QStringLiteral("增加男性成员") : QStringLiteral("增加女性成员");
}

RegisterEditor::RegisterEditor(ProgramContext &context, Sex sex, int panelHeight) : m_context(context), m_sex(sex)
{
    setObjectName(toolWindowName(toolWindow()));
    setWindowTitle(title(sex));
    setMouseTracking(true);
    buildControls();
    Form_Load(panelHeight);
}

void RegisterEditor::buildControls()
{
    auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    auto button = [this](const char *name, const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };

    Label1 = label("Label1", QStringLiteral("姓名        年   月 日"));
    Label2 = label("Label2", title(m_sex));
    QFont big = Label2->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    Label2->setFont(big);
    Label5 = label(
        "Label5", QStringLiteral("       请在左面的表格中输入姓名和阳历出生日期，出生日期必须是4位年，2位月，2位日。"));
    Label5->setWordWrap(true);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const char *label6Names[] = {"Label6_0", "Label6_1", "Label6_2", "Label6_3"};
    const QString label6Texts[] = {QStringLiteral("共"), QStringLiteral("人"), QStringLiteral("第"),
                                   QStringLiteral("人")};
    for (int i = 0; i < 4; ++i)
        Label6[i] = label(label6Names[i], label6Texts[i]);
    Label7 = label("Label7", QString());
    Label8 = label("Label8", QString());
    for (QLabel *l : {Label7, Label8})
        l->setAlignment(Qt::AlignCenter);

    Command2 = button("Command2", QStringLiteral("&S.保存"));
    Command3 = button("Command3", QStringLiteral("&A.增加"));
    Command4 = button("Command4", QStringLiteral("&D.删除"));
    Command1 = button("Command1", QStringLiteral("&R.返回"));
    connect(Command1, &QPushButton::clicked, this, &RegisterEditor::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &RegisterEditor::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &RegisterEditor::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &RegisterEditor::Command4_Click);

    MSFlexGrid1 = new QTableWidget(0, 4, this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setAccessibleName(Label2->text());
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    MSFlexGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MSFlexGrid1->setTabKeyNavigation(false);
    const int rowHeight = fontMetrics().height() + 6;
    MSFlexGrid1->verticalHeader()->setMinimumSectionSize(rowHeight);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
    MSFlexGrid1->installEventFilter(this);
    connect(MSFlexGrid1, &QTableWidget::cellPressed, this, [this] { MSFlexGrid1_GotFocus(); });
    connect(MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, &RegisterEditor::MSFlexGrid1_Scroll);

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setAccessibleName(QStringLiteral("姓名、年、月、日"));
    Text1->hide();
    Text1->installEventFilter(this);
    connect(Text1, &QLineEdit::textChanged, this, &RegisterEditor::Text1_Change);

    // The tab order mirrors the design: grid, buttons.
    setTabOrder(MSFlexGrid1, Command2);
    setTabOrder(Command2, Command3);
    setTabOrder(Command3, Command4);
    setTabOrder(Command4, Command1);
}

void RegisterEditor::Form_Load(int panelHeight)
{
    int width = twipsToPixels(WindowWidth, this);
    int height = twipsToPixels(WindowHeight, this);
    if (isSmallScreen(m_context.desktop.screenSize())) {
        // Small screens: as high as the chart panel, so the window stays on the screen.
        if (panelHeight <= 0)
            panelHeight = m_context.desktop.screenSize().height() * 77 / 100;
        height = heightBesidePanel(panelHeight, this);
    }
    setFixedSize(width, height);

    int gridWidth = 2 * MSFlexGrid1->frameWidth() + MSFlexGrid1->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < 4; ++c) {
        MSFlexGrid1->setColumnWidth(c, twipsToPixels(ColumnTwips[c], this));
        gridWidth += MSFlexGrid1->columnWidth(c);
    }
    const int gridLeft = twipsToPixels(GridLeft, this);
    const int gridTop = twipsToPixels(GridTop, this);
    MSFlexGrid1->setGeometry(gridLeft, gridTop, gridWidth, height - twipsToPixels(GridBelow, this));
    Label1->setGeometry(gridLeft + twipsToPixels(50, this), twipsToPixels(100, this), gridWidth,
                        gridTop - twipsToPixels(120, this));
    // The heads are spaced by blanks, so they sit over their columns only in a
    // font whose blank is half a Chinese character: six of those fill the name column.
    QFont heads(QStringLiteral("WenQuanYi Micro Hei Mono"));
    heads.setStyleHint(QFont::TypeWriter);
    heads.setPixelSize(MSFlexGrid1->columnWidth(NameColumn) / 6);
    Label1->setFont(heads);

    placeTwips(Label2, SideLeft, 150, SideWidth, 450);
    placeTwips(Label5, SideLeft, 750, SideWidth, 1250);
    const std::array<int, 2> counterTop{2150, 2550};
    for (int i = 0; i < 2; ++i) {
        placeTwips(Label6[2 * i], SideLeft + 300, counterTop[i], 300, 300);
        placeTwips(i == 0 ? Label7 : Label8, SideLeft + 600, counterTop[i], 700, 300);
        placeTwips(Label6[2 * i + 1], SideLeft + 1300, counterTop[i], 300, 300);
    }
    int top = 3150;
    for (QPushButton *b : {Command2, Command3, Command4, Command1}) {
        placeTwips(b, SideLeft + 300, top, 1500, 420);
        top += 540;
    }

    const QList<Person> people = m_context.registerOf(m_sex).people();
    for (const Person &p : people)
        appendRow(p);
    if (MSFlexGrid1->rowCount() == 0)
        appendRow(Person{});
    Label7->setText(QString::number(MSFlexGrid1->rowCount()));
    Label8->setText(QStringLiteral("1"));
    setCurrent(0, 0);
}

void RegisterEditor::appendRow(const Person &person)
{
    const int row = MSFlexGrid1->rowCount();
    MSFlexGrid1->insertRow(row);
    // Records the register marked invalid are shown as read, so they can be corrected.
    const QString cells[] = {person.name, person.year, person.month, person.day};
    for (int c = 0; c < 4; ++c)
        MSFlexGrid1->setItem(row, c, new QTableWidgetItem(cells[c]));
}

void RegisterEditor::setCurrent(int row, int column)
{
    row = std::clamp(row, 0, MSFlexGrid1->rowCount() - 1);
    MSFlexGrid1->setCurrentCell(row, std::clamp(column, 0, 3));
}

QList<Person> RegisterEditor::rows() const
{
    QList<Person> out;
    for (int r = 0; r < MSFlexGrid1->rowCount(); ++r) {
        auto cell = [&](int c) { return MSFlexGrid1->item(r, c)->text(); };
        out.append(Person{cell(NameColumn), cell(YearColumn), cell(MonthColumn), cell(DayColumn)});
    }
    return out;
}

void RegisterEditor::MSFlexGrid1_GotFocus()
{
    const int row = MSFlexGrid1->currentRow();
    const int column = MSFlexGrid1->currentColumn();
    QTableWidgetItem *cell = MSFlexGrid1->item(row, column);
    if (!cell)
        return;
    m_placing = true;
    MSFlexGrid1->scrollToItem(cell);
    Text1->setMaxLength(Unlimited);
    Text1->setText(cell->text());
    const QRect rect = MSFlexGrid1->visualItemRect(cell);
    const int top = MSFlexGrid1->y() + MSFlexGrid1->viewport()->y() + rect.top();
    Text1->setMaxLength(MaxLength[column] ? MaxLength[column] : Unlimited);
    Text1->setGeometry(MSFlexGrid1->x() + twipsToPixels(EditorLeftTwips[column], this), top,
                       MSFlexGrid1->columnWidth(column), rect.height());
    // Digits only in addm's date columns: no input method may slip other text in.
    Text1->setAttribute(Qt::WA_InputMethodEnabled, !digitsOnly());
    Label8->setText(QString::number(row + 1));
    Text1->show();
    Text1->raise();
    Text1->setFocus(Qt::OtherFocusReason);
    m_placing = false;
}

void RegisterEditor::MSFlexGrid1_Scroll()
{
    if (m_placing || !Text1->isVisible())
        return;
    // Park the focus on the grid first, so hiding the editor does not send it
    // to a button; a click on a cell brings the editor back.
    m_placing = true;
    if (Text1->hasFocus())
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    Text1->hide();
    m_placing = false;
}

void RegisterEditor::Text1_Change()
{
    if (QTableWidgetItem *cell = MSFlexGrid1->currentItem())
        cell->setText(Text1->text());
}

bool RegisterEditor::Text1_KeyDown(int key)
{
    const int row = MSFlexGrid1->currentRow();
    if (key == Qt::Key_Up) {
        if (row > 0) {
            setCurrent(row - 1, MSFlexGrid1->currentColumn());
            MSFlexGrid1_GotFocus();
        }
        return true;
    }
    if (key == Qt::Key_Down) {
        if (row < MSFlexGrid1->rowCount() - 1) {
            setCurrent(row + 1, MSFlexGrid1->currentColumn());
            MSFlexGrid1_GotFocus();
        }
        return true;
    }
    return false;
}

bool RegisterEditor::digitsOnly() const
{
    return m_sex == Sex::Man && MSFlexGrid1->currentColumn() != NameColumn;
}

bool RegisterEditor::Text1_KeyPress(const QString &typed, int key)
{
    if (!digitsOnly() || key == Qt::Key_Backspace || typed.isEmpty())
        return false;
    const QChar c = typed.at(0);
    if (c.unicode() < 0x20) // copy, select all and the like are no typing
        return false;
    return !(c >= u'0' && c <= u'9');
}

void RegisterEditor::Text1_LostFocus(Qt::FocusReason reason)
{
    if (m_placing)
        return;
    const bool tab = reason == Qt::TabFocusReason ||
        (m_context.desktop.keyDown(KeyState::Tab) && !m_context.desktop.keyDown(KeyState::Shift));
    if (tab)
        nextColumn();
}

void RegisterEditor::nextColumn()
{
    setCurrent(MSFlexGrid1->currentRow(), std::min(MSFlexGrid1->currentColumn() + 1, 3));
    MSFlexGrid1_GotFocus();
}

void RegisterEditor::focusGrid()
{
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    // An inactive window gets no focus event, and a grid that already has the
    // focus gets none either; the editor is placed all the same.
    MSFlexGrid1_GotFocus();
}

bool RegisterEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text1) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)) {
                nextColumn();
                return true;
            }
            if (Text1_KeyDown(key->key()))
                return true;
            if (key->matches(QKeySequence::Paste))
                return digitsOnly();
            return Text1_KeyPress(key->text(), key->key());
        }
        if (event->type() == QEvent::FocusOut)
            Text1_LostFocus(static_cast<QFocusEvent *>(event)->reason());
    } else if (watched == MSFlexGrid1 && event->type() == QEvent::FocusIn && !m_placing) {
        MSFlexGrid1_GotFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void RegisterEditor::changeEvent(QEvent *event)
{
    // Form_Activate: the editor comes back on the current cell.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        focusGrid();
    QWidget::changeEvent(event);
}

void RegisterEditor::mouseMoveEvent(QMouseEvent *event)
{
    unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void RegisterEditor::resizeEvent(QResizeEvent *event)
{
    MSFlexGrid1->resize(MSFlexGrid1->width(), height() - twipsToPixels(GridBelow, this));
    QWidget::resizeEvent(event);
}

QSize RegisterEditor::minimumSizeHint() const
{
    return {width(), Command1->geometry().bottom() + 1 + twipsToPixels(GridTop, this)};
}

void RegisterEditor::Command1_Click()
{
    close();
}

void RegisterEditor::Command2_Click()
{
    const int keepRow = MSFlexGrid1->currentRow();
    const int keepColumn = MSFlexGrid1->currentColumn();
    setCursor(Qt::WaitCursor);

    const QList<Person> typed = rows();
    if (const auto problem = checkRows(typed)) {
        m_context.desktop.message(this, problem->title, problem->text);
        setCurrent(problem->row, problem->column);
    } else {
        QList<Person> records;
        for (const Person &row : typed)
            records.append(recordOf(row));
        const Register::SaveResult saved = Register::save(m_context.path(Register::fileName(m_sex)), records,
                                                          m_context.registerOf(m_sex).keepsPreviousOnSave());
        if (!saved.ok && saved.badRecord >= 0) {
            m_context.desktop.message(this, QStringLiteral("姓名错误"), saved.error);
            setCurrent(saved.badRecord, NameColumn);
        } else if (!saved.ok) {
            // The old file is untouched; say so rather than claim success.
            m_context.desktop.message(this, QStringLiteral("提示"), saved.error);
        } else {
            unsetCursor();
            const Register::LoadResult loaded = m_context.loadRegister(m_sex);
            setCurrent(keepRow, keepColumn);
            if (loaded.ok)
                m_context.desktop.message(this, QStringLiteral("提示"), QStringLiteral("保存结束"));
            else
                m_context.desktop.message(this, QStringLiteral("提示"), loaded.error);
        }
    }
    unsetCursor();
    focusGrid();
}

void RegisterEditor::Command3_Click()
{
    appendRow(Person{});
    const int rows = MSFlexGrid1->rowCount();
    setCurrent(rows - 1, NameColumn);
    Label7->setText(QString::number(rows));
    Label8->setText(QString::number(rows));
    focusGrid();
}

void RegisterEditor::Command4_Click()
{
    if (MSFlexGrid1->rowCount() <= 1)
        return;
    const int row = MSFlexGrid1->currentRow();
    const int column = MSFlexGrid1->currentColumn();
    MSFlexGrid1->removeRow(row);
    setCurrent(row, column);
    Label7->setText(QString::number(MSFlexGrid1->rowCount()));
    Label8->setText(QString::number(MSFlexGrid1->currentRow() + 1));
    focusGrid();
}

} // namespace revo
