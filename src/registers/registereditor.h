// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/context.h"
#include "registers/register.h"

#include <QWidget>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace revo {

// The register editor: one grid row per person, typed through the cell
// editor Text1 laid over the current cell. addm and addw differ only in the
// register they edit and addm's digit filter on the date columns.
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
    ToolWindow toolWindow() const { return m_sex == Sex::Man ? ToolWindow::addm : ToolWindow::addw; }
    static QString title(Sex sex);

    QTableWidget *MSFlexGrid1;
    QLineEdit *Text1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label5;
    std::array<QLabel *, 4> Label6; // 共 人 第 人
    QLabel *Label7;                 // number of rows
    QLabel *Label8;                 // current row, from 1
    QPushButton *Command1;          // return
    QPushButton *Command2;          // save
    QPushButton *Command3;          // add
    QPushButton *Command4;          // delete

    void MSFlexGrid1_GotFocus();
    void MSFlexGrid1_Scroll();
    void Text1_Change();
    bool Text1_KeyDown(int key);
    bool Text1_KeyPress(const QString &typed, int key);
    void Text1_LostFocus(Qt::FocusReason reason);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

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
    void Form_Load(int panelHeight);
    void appendRow(const Person &person);
    void setCurrent(int row, int column);
    void focusGrid();
    void nextColumn();
    bool digitsOnly() const; // addm's date columns

    ProgramContext &m_context;
    const Sex m_sex;
    bool m_placing = false;
};

class addm final : public RegisterEditor
{
public:
    explicit addm(ProgramContext &context, int panelHeight = 0) : RegisterEditor(context, Sex::Man, panelHeight) {}
};

class addw final : public RegisterEditor
{
public:
    explicit addw(ProgramContext &context, int panelHeight = 0) : RegisterEditor(context, Sex::Woman, panelHeight) {}
};

} // namespace revo
