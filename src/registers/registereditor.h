// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/context.h"
#include "registers/data/register.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace revo {

// The register editor: one grid row per person, typed through the cell
// editor laid over the current cell. The men's and the women's editors differ
// only in the register they edit and the men's digit filter on the date columns.
class RegisterEditor : public QWidget
{
    Q_OBJECT

public:
    // panelHeight: the chart panel's height in pixels, which the window
    // matches on small screens (0: 77 % of the screen).
    RegisterEditor(ProgramContext &context, Sex sex, int panelHeight = 0);

    // The height of an editor beside the chart panel on a small screen, title bar included.
    static int heightBesidePanel(int panelHeight, const QWidget *panel);

    Sex sex() const { return m_sex; }
    ToolWindow toolWindow() const { return m_sex == Sex::Man ? ToolWindow::manEditor : ToolWindow::womanEditor; }
    static QString title(Sex sex);

    // Lays the cell editor over the grid's current cell.
    void editCurrentCell();

    // The grid's rows as typed.
    QList<Person> rows() const;

    // As short as the window may be: the grid grows and shrinks with it, the side column stays.
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildControls();
    void load(int panelHeight);
    void appendRow(const Person &person);
    void setCurrent(int row, int column);
    void focusGrid();
    void nextColumn();
    bool digitsOnly() const; // the men's date columns

    void hideEditorOnScroll();
    void storeCellText();
    bool editorKeyDown(int key);
    bool editorKeyPress(const QString &typed, int key);
    void editorLostFocus(Qt::FocusReason reason);
    void save();
    void addRow();
    void deleteRow();

    QTableWidget *m_grid = nullptr;
    QLineEdit *m_cellEditor = nullptr;
    QLabel *m_columnsLabel = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_hintLabel = nullptr;
    std::array<QLabel *, 4> m_countLabels = {}; // 共 人 第 人
    QLabel *m_rowCountLabel = nullptr;
    QLabel *m_currentRowLabel = nullptr; // from 1
    QPushButton *m_returnButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_deleteButton = nullptr;

    ProgramContext &m_context;
    const Sex m_sex;
    bool m_placing = false;
};

} // namespace revo
