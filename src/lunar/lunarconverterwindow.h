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
class LunarConverterWindow : public QWidget
{
    Q_OBJECT

public:
    explicit LunarConverterWindow(ProgramContext &context, QWidget *parent = nullptr);

protected:
    bool event(QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void search();
    void clear();

    QLineEdit *m_lunarYearEdit = nullptr;
    QLineEdit *m_lunarMonthEdit = nullptr;
    QLineEdit *m_lunarDayEdit = nullptr;
    QLineEdit *m_solarYearEdit = nullptr;
    QLineEdit *m_solarMonthEdit = nullptr;
    QLineEdit *m_solarDayEdit = nullptr;
    // A lunar date in a year with a leap month may have a second solar date.
    QLineEdit *m_secondSolarYearEdit = nullptr;
    QLineEdit *m_secondSolarMonthEdit = nullptr;
    QLineEdit *m_secondSolarDayEdit = nullptr;
    QLineEdit *m_messageLine = nullptr;
    QLineEdit *m_secondMessageLine = nullptr;
    QLabel *m_leapHint = nullptr;
    QPushButton *m_returnButton = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_clearButton = nullptr;

    ProgramContext &m_context;
};

} // namespace revo
