// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace revo {

class ProgramContext;

// Converter from a lunar birth date to its solar date or dates, by the table
// file in the program's folder.
class calendar : public QWidget
{
    Q_OBJECT

public:
    explicit calendar(ProgramContext &context, QWidget *parent = nullptr);

    QLabel *Label1;                   // heading
    QLabel *Label2;                   // "阴历日期："
    QLabel *Label3;                   // "查询到的阳历日期："
    QLabel *Label4;                   // "年(4位)"
    QLabel *Label5;                   // leap-month hint
    QLabel *Label6;                   // range of the table
    QLabel *Label7;                   // "月"
    QLabel *Label8;                   // "日"
    QLineEdit *Text1, *Text2, *Text3; // lunar year, month, day
    QLineEdit *Text4, *Text5, *Text6; // first solar date
    QLineEdit *Text7, *Text8, *Text9; // second solar date
    QLineEdit *Text10, *Text11;       // message lines
    QPushButton *Command1;            // return
    QPushButton *Command2;            // start the lookup
    QPushButton *Command3;            // clear

public slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    ProgramContext &m_context;
};

} // namespace revo
