// SPDX-License-Identifier: GPL-3.0-or-later
#include "registers/registereditor.h"

#include "platform/geometry.h"
#include "registers/data/registerrows.h"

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
// Indexed by RegisterColumn. The editor's left edge comes from here, not from the cell's
// rectangle.
constexpr std::array<int, 4> EditorLeftTwips{50, 1650, 2450, 2850};
// Zero means no limit; editCurrentCell swaps it for Unlimited, the largest length QLineEdit
// accepts.
constexpr std::array<int, 4> MaxLength{0, 4, 2, 2};
constexpr int Unlimited = 32767;

// Design layout of the window's inside, in twips.
constexpr int WindowWidth = 6900;
constexpr int WindowHeight = 7200;
constexpr int GridLeft = 120;
constexpr int GridTop = 400;
// Used both when laying out and in resizeEvent, so the grid's height always follows the window's.
constexpr int GridBelow = 500; // window height minus grid height
constexpr int SideLeft = 3900;
constexpr int SideWidth = 2850;

} // namespace

int RegisterEditor::heightBesidePanel(int panelHeight, const QWidget *panel)
{
    // The margin is converted at the panel's own resolution before being taken off the panel
    // height.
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
    // buildControls must come first, because load positions and fills the widgets it creates.
    buildControls();
    load(panelHeight);
}

void RegisterEditor::buildControls()
{
    m_columnsLabel = makeControl<QLabel>(this, "Label1", QStringLiteral("姓名        年   月 日"));
    m_titleLabel = makeControl<QLabel>(this, "Label2", title(m_sex));
    QFont big = m_titleLabel->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    m_titleLabel->setFont(big);
    m_hintLabel = makeControl<QLabel>(
        this, "Label5",
        QStringLiteral("       请在左面的表格中输入姓名和阳历出生日期，出生日期必须是4位年，2位月，2位日。"));
    m_hintLabel->setWordWrap(true);
    m_hintLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const char *countLabelNames[] = {"Label6_0", "Label6_1", "Label6_2", "Label6_3"};
    const QString countLabelTexts[] = {QStringLiteral("共"), QStringLiteral("人"), QStringLiteral("第"),
                                       QStringLiteral("人")};
    for (int i = 0; i < 4; ++i)
        m_countLabels[i] = makeControl<QLabel>(this, countLabelNames[i], countLabelTexts[i]);
    m_rowCountLabel = makeControl<QLabel>(this, "Label7");
    m_currentRowLabel = makeControl<QLabel>(this, "Label8");
    for (QLabel *l : {m_rowCountLabel, m_currentRowLabel})
        l->setAlignment(Qt::AlignCenter);

    m_saveButton = makeControl<QPushButton>(this, "Command2", QStringLiteral("&S.保存"));
    m_addButton = makeControl<QPushButton>(this, "Command3", QStringLiteral("&A.增加"));
    m_deleteButton = makeControl<QPushButton>(this, "Command4", QStringLiteral("&D.删除"));
    m_returnButton = makeControl<QPushButton>(this, "Command1", QStringLiteral("&R.返回"));
    connect(m_returnButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_saveButton, &QPushButton::clicked, this, &RegisterEditor::save);
    connect(m_addButton, &QPushButton::clicked, this, &RegisterEditor::addRow);
    connect(m_deleteButton, &QPushButton::clicked, this, &RegisterEditor::deleteRow);

    m_grid = makeControl<QTableWidget>(this, "MSFlexGrid1");
    m_grid->setColumnCount(4);
    m_grid->setAccessibleName(m_titleLabel->text());
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // Items are never edited in place. Typing goes through m_cellEditor, and storeCellText writes
    // it back to the current item.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // With this off, Tab in the grid does not step between cells; in the editor, eventFilter
    // handles it.
    m_grid->setTabKeyNavigation(false);
    // Setting the minimum as well as the default keeps rows from shrinking below the font height
    // plus 6 pixels.
    const int rowHeight = fontMetrics().height() + 6;
    m_grid->verticalHeader()->setMinimumSectionSize(rowHeight);
    m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableWidget::cellPressed, this, [this] { editCurrentCell(); });
    // Scrolling moves the cell but not the laid-over editor, so the editor is hidden instead of
    // being left over the wrong cell.
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &RegisterEditor::hideEditorOnScroll);

    m_cellEditor = makeControl<QLineEdit>(this, "Text1");
    m_cellEditor->setAccessibleName(QStringLiteral("姓名、年、月、日"));
    m_cellEditor->hide();
    m_cellEditor->installEventFilter(this);
    // Every change is copied into the current item at once, so rows() sees edited text without any
    // commit step.
    connect(m_cellEditor, &QLineEdit::textChanged, this, &RegisterEditor::storeCellText);

    // The tab order mirrors the design: grid, buttons.
    setTabOrder(m_grid, m_saveButton);
    setTabOrder(m_saveButton, m_addButton);
    setTabOrder(m_addButton, m_deleteButton);
    setTabOrder(m_deleteButton, m_returnButton);
}

void RegisterEditor::load(int panelHeight)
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

    // Frames, the always-on vertical scroll bar and the four columns are summed, so every column
    // fits without horizontal scrolling.
    int gridWidth = 2 * m_grid->frameWidth() + m_grid->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < 4; ++c) {
        m_grid->setColumnWidth(c, twipsToPixels(ColumnTwips[c], this));
        gridWidth += m_grid->columnWidth(c);
    }
    const int gridLeft = twipsToPixels(GridLeft, this);
    const int gridTop = twipsToPixels(GridTop, this);
    m_grid->setGeometry(gridLeft, gridTop, gridWidth, height - twipsToPixels(GridBelow, this));
    m_columnsLabel->setGeometry(gridLeft + twipsToPixels(50, this), twipsToPixels(100, this), gridWidth,
                                gridTop - twipsToPixels(120, this));
    // The heads are spaced by blanks, so they sit over their columns only in a
    // font whose blank is half a Chinese character: six of those fill the name column.
    QFont heads(QStringLiteral("WenQuanYi Micro Hei Mono"));
    heads.setStyleHint(QFont::TypeWriter);
    // Example: a 120-pixel name column gives 20-pixel characters, so a blank is 10 pixels wide.
    heads.setPixelSize(m_grid->columnWidth(NameColumn) / 6);
    m_columnsLabel->setFont(heads);

    // clang-format off
    placeTwips({
        {m_titleLabel, {SideLeft, 150, SideWidth, 450}},
        {m_hintLabel, {SideLeft, 750, SideWidth, 1250}},
        {m_countLabels[0], {SideLeft + 300, 2150, 300, 300}}, {m_rowCountLabel, {SideLeft + 600, 2150, 700, 300}},
        {m_countLabels[1], {SideLeft + 1300, 2150, 300, 300}},
        {m_countLabels[2], {SideLeft + 300, 2550, 300, 300}}, {m_currentRowLabel, {SideLeft + 600, 2550, 700, 300}},
        {m_countLabels[3], {SideLeft + 1300, 2550, 300, 300}},
        {m_saveButton, {SideLeft + 300, 3150, 1500, 420}},
        {m_addButton, {SideLeft + 300, 3690, 1500, 420}},
        {m_deleteButton, {SideLeft + 300, 4230, 1500, 420}},
        {m_returnButton, {SideLeft + 300, 4770, 1500, 420}},
    });
    // clang-format on

    const QList<Person> people = m_context.registerOf(m_sex).people();
    for (const Person &p : people)
        appendRow(p);
    // An empty register still shows one blank row, so setCurrent and rows() always have a row to
    // work on.
    if (m_grid->rowCount() == 0)
        appendRow(Person{});
    m_rowCountLabel->setText(QString::number(m_grid->rowCount()));
    m_currentRowLabel->setText(QStringLiteral("1"));
    setCurrent(0, 0);
}

void RegisterEditor::appendRow(const Person &person)
{
    const int row = m_grid->rowCount();
    m_grid->insertRow(row);
    // Records the register marked invalid are shown as read, so they can be corrected.
    const QString cells[] = {person.name, person.year, person.month, person.day};
    for (int c = 0; c < 4; ++c)
        m_grid->setItem(row, c, new QTableWidgetItem(cells[c]));
}

void RegisterEditor::setCurrent(int row, int column)
{
    // Save, load and deleteRow keep at least one row, which std::clamp needs here, since its upper
    // bound must not be below 0.
    row = std::clamp(row, 0, m_grid->rowCount() - 1);
    m_grid->setCurrentCell(row, std::clamp(column, 0, 3));
}

QList<Person> RegisterEditor::rows() const
{
    QList<Person> out;
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        // item() is never null here, because appendRow fills all four cells of every row.
        auto cell = [&](int c) { return m_grid->item(r, c)->text(); };
        out.append(Person{cell(NameColumn), cell(YearColumn), cell(MonthColumn), cell(DayColumn)});
    }
    return out;
}

void RegisterEditor::editCurrentCell()
{
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    QTableWidgetItem *cell = m_grid->item(row, column);
    if (!cell)
        return;
    // While this is set, the scroll handler, the focus-out handler and the grid's focus-in all
    // leave the editor alone, so the moves below cannot recurse.
    m_placing = true;
    m_grid->scrollToItem(cell);
    // The limit is lifted before setText, so the previous column's limit cannot cut the text as it
    // is set; the column's own limit follows below.
    m_cellEditor->setMaxLength(Unlimited);
    m_cellEditor->setText(cell->text());
    const QRect rect = m_grid->visualItemRect(cell);
    // The grid's position, its viewport offset and the cell's top are added to give the top in
    // window coordinates.
    const int top = m_grid->y() + m_grid->viewport()->y() + rect.top();
    m_cellEditor->setMaxLength(MaxLength[column] ? MaxLength[column] : Unlimited);
    m_cellEditor->setGeometry(m_grid->x() + twipsToPixels(EditorLeftTwips[column], this), top,
                              m_grid->columnWidth(column), rect.height());
    // Digits only in the men's date columns: no input method may slip other text in.
    m_cellEditor->setAttribute(Qt::WA_InputMethodEnabled, !digitsOnly());
    m_currentRowLabel->setText(QString::number(row + 1));
    m_cellEditor->show();
    m_cellEditor->raise();
    m_cellEditor->setFocus(Qt::OtherFocusReason);
    m_placing = false;
}

void RegisterEditor::hideEditorOnScroll()
{
    if (m_placing || !m_cellEditor->isVisible())
        return;
    // Park the focus on the grid first, so hiding the editor does not send it
    // to a button; a click on a cell brings the editor back.
    m_placing = true;
    // Focus moves to the grid first, so hiding the editor does not push it onto a button.
    if (m_cellEditor->hasFocus())
        m_grid->setFocus(Qt::OtherFocusReason);
    m_cellEditor->hide();
    m_placing = false;
}

void RegisterEditor::storeCellText()
{
    // Writes into whatever item is current, which editCurrentCell placed the editor over.
    if (QTableWidgetItem *cell = m_grid->currentItem())
        cell->setText(m_cellEditor->text());
}

bool RegisterEditor::editorKeyDown(int key)
{
    const int row = m_grid->currentRow();
    // At the top or bottom edge the key is still consumed, so the editor neither moves nor passes
    // it on.
    if (key == Qt::Key_Up) {
        if (row > 0) {
            setCurrent(row - 1, m_grid->currentColumn());
            editCurrentCell();
        }
        return true;
    }
    if (key == Qt::Key_Down) {
        if (row < m_grid->rowCount() - 1) {
            setCurrent(row + 1, m_grid->currentColumn());
            editCurrentCell();
        }
        return true;
    }
    return false;
}

bool RegisterEditor::digitsOnly() const
{
    return m_sex == Sex::Man && m_grid->currentColumn() != NameColumn;
}

bool RegisterEditor::editorKeyPress(const QString &typed, int key)
{
    // Returning true swallows the key. Other cells, Backspace and keys with no text always pass.
    if (!digitsOnly() || key == Qt::Key_Backspace || typed.isEmpty())
        return false;
    const QChar c = typed.at(0);
    if (c.unicode() < 0x20) // copy, select all and the like are no typing
        return false;
    // Example: in a men's year cell "7" passes and "a" is dropped.
    return !(c >= u'0' && c <= u'9');
}

void RegisterEditor::editorLostFocus(Qt::FocusReason reason)
{
    if (m_placing)
        return;
    // Key state is read as well as the focus reason. Shift is excluded, so Shift+Tab moves focus
    // back without stepping a column.
    const bool tab = reason == Qt::TabFocusReason ||
        (m_context.desktop.keyDown(KeyState::Tab) && !m_context.desktop.keyDown(KeyState::Shift));
    if (tab)
        nextColumn();
}

void RegisterEditor::nextColumn()
{
    // In the day column, Tab stays on the same cell and places the editor there again.
    setCurrent(m_grid->currentRow(), std::min(m_grid->currentColumn() + 1, 3));
    editCurrentCell();
}

void RegisterEditor::focusGrid()
{
    m_grid->setFocus(Qt::OtherFocusReason);
    // An inactive window gets no focus event, and a grid that already has the
    // focus gets none either; the editor is placed all the same.
    editCurrentCell();
}

bool RegisterEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_cellEditor) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            // Consuming Tab keeps the focus in the editor instead of letting it move to the save
            // button.
            if (key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)) {
                nextColumn();
                return true;
            }
            if (editorKeyDown(key->key()))
                return true;
            if (key->matches(QKeySequence::Paste))
                return digitsOnly();
            return editorKeyPress(key->text(), key->key());
        }
        if (event->type() == QEvent::FocusOut)
            editorLostFocus(static_cast<QFocusEvent *>(event)->reason());
    } else if (watched == m_grid && event->type() == QEvent::FocusIn && !m_placing) {
        editCurrentCell();
    }
    return QWidget::eventFilter(watched, event);
}

void RegisterEditor::changeEvent(QEvent *event)
{
    // Back at the front, the editor comes back on the current cell.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        focusGrid();
    QWidget::changeEvent(event);
}

void RegisterEditor::mouseMoveEvent(QMouseEvent *event)
{
    // With mouse tracking on, any move restores the default cursor, which also clears a wait
    // cursor left over from save.
    unsetCursor();
    QWidget::mouseMoveEvent(event);
}

void RegisterEditor::resizeEvent(QResizeEvent *event)
{
    // Only the grid's height follows the window; its width and the side column stay fixed.
    m_grid->resize(m_grid->width(), height() - twipsToPixels(GridBelow, this));
    QWidget::resizeEvent(event);
}

QSize RegisterEditor::minimumSizeHint() const
{
    // The minimum height is the return button's bottom plus a GridTop margin.
    return {width(), m_returnButton->geometry().bottom() + 1 + twipsToPixels(GridTop, this)};
}

void RegisterEditor::save()
{
    // The cell is remembered so it can be selected again after the register is reloaded.
    const int keepRow = m_grid->currentRow();
    const int keepColumn = m_grid->currentColumn();
    setCursor(Qt::WaitCursor);

    const QList<Person> typed = rows();
    // On a failed check nothing is written; the message is shown and its cell selected.
    if (const auto problem = checkRows(typed)) {
        m_context.desktop.message(this, problem->title, problem->text);
        setCurrent(problem->row, problem->column);
    } else {
        QList<Person> records;
        for (const Person &row : typed)
            records.append(recordOf(row));
        // The last load's keepsPreviousOnSave decides whether the old file is backed up first.
        const Register::SaveResult saved = Register::save(m_context.path(Register::fileName(m_sex)), records,
                                                          m_context.registerOf(m_sex).keepsPreviousOnSave());
        // Records are built one per grid row in order, so badRecord is also the grid row to
        // select.
        if (!saved.ok && saved.badRecord >= 0) {
            m_context.desktop.message(this, QStringLiteral("姓名错误"), saved.error);
            setCurrent(saved.badRecord, NameColumn);
        } else if (!saved.ok) {
            // The old file is untouched; say so rather than claim success.
            m_context.desktop.message(this, QStringLiteral("提示"), saved.error);
        } else {
            unsetCursor();
            // Reloading updates the context's register from the file just written, while the grid
            // keeps its rows.
            const Register::LoadResult loaded = m_context.loadRegister(m_sex);
            setCurrent(keepRow, keepColumn);
            if (loaded.ok)
                m_context.desktop.message(this, QStringLiteral("提示"), QStringLiteral("保存结束"));
            else
                m_context.desktop.message(this, QStringLiteral("提示"), loaded.error);
        }
    }
    unsetCursor();
    // Every branch ends here, so the editor goes back over the current cell.
    focusGrid();
}

void RegisterEditor::addRow()
{
    appendRow(Person{});
    const int rows = m_grid->rowCount();
    // The new row is last, and it opens on its name cell.
    setCurrent(rows - 1, NameColumn);
    m_rowCountLabel->setText(QString::number(rows));
    m_currentRowLabel->setText(QString::number(rows));
    focusGrid();
}

void RegisterEditor::deleteRow()
{
    // The last remaining row is never deleted.
    if (m_grid->rowCount() <= 1)
        return;
    const int row = m_grid->currentRow();
    const int column = m_grid->currentColumn();
    m_grid->removeRow(row);
    // Deleting the bottom row makes clamp select the row above. Example: removing row 5 of 5 makes
    // row 4 current.
    setCurrent(row, column);
    m_rowCountLabel->setText(QString::number(m_grid->rowCount()));
    m_currentRowLabel->setText(QString::number(m_grid->currentRow() + 1));
    focusGrid();
}

} // namespace revo
