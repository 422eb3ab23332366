// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace revo {

class FormCurve;
class ProgramContext;
class Spinner;

// "设置": background music, drawing speed, line thickness and chart background.
// Changes go to the program's settings in place; only the music file is
// written at once, the rest at quit.
class setting : public QWidget
{
    Q_OBJECT

public:
    // formCurve: the chart surface, whose colour schemes the options apply.
    setting(ProgramContext &context, FormCurve *formCurve, QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *Text2 = nullptr;
    Spinner *VScroll2 = nullptr;
    QLabel *Label1_0 = nullptr;
    QLineEdit *Text1 = nullptr;
    Spinner *VScroll1 = nullptr;
    QGroupBox *Frame3 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *Label1_11 = nullptr;

public slots:
    void Command1_Click();
    void Command3_Click();
    void Command4_Click();
    void Option1_Click();
    void Option2_Click();
    void VScroll1_Change(int value);
    void VScroll2_Change(int value);

private:
    void Form_Load();

    ProgramContext &m_context;
    FormCurve *m_formCurve;
};

} // namespace revo
