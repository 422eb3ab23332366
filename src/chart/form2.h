#pragma once

#include "model/cycles.h"
#include "platform/spinner.h"
#include "registers/register.h"

#include <QDate>
#include <QSet>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace revo {

class FormCurve;
class ProgramContext;

// What the redraw reads from the panel.
struct ChartInputs
{
    bool showMan = true;
    bool showWoman = true;
    QString manName;
    QString womanName;
    QDate manBirth;   // invalid when the boxes name no date
    QDate womanBirth;
    QDate chartDate;
};

// The control panel right of the chart: people, dates, readouts, buttons.
class Form2 : public QWidget
{
    Q_OBJECT

public:
    explicit Form2(ProgramContext &context, QWidget *parent = nullptr);

    void setSurface(FormCurve *surface) { m_surface = surface; }

    ChartInputs chartInputs() const;
    // Every readout to "XXX", then one person's four values.
    void clearReadouts();
    void showReadouts(Sex sex, const PersonReading &reading);
    void applyScheme(int greyLevel);

    // Refills a list from its register and selects its first person.
    void fillList(Sex sex);
    // The chart date into the three boxes and spinners (kept within 1901..2050).
    void setChartDate(const QDate &date);
    // Selects the person at a register position, as a click on the list does.
    void selectPerson(Sex sex, int position);
    // The spinners take the values of their boxes (start-up, activation).
    void syncSpinners(bool includeWoman = true);

    // Check1 and Check2 into the selection record; WriteManWomenFile also writes manwoman.txt.
    void storeSelection();
    WriteResult WriteManWomenFile();
    void Form_Activate();
    // Frame1 centred on large screens.
    void Form_Resize();
    // Compacts the panel on small screens (once) and places the print captions.
    void TimerScreenSize_Timer();
    bool isCompacted() const { return m_compacted; }
    // The chart date's lunar date, shown over its three boxes; empty outside the lunar table.
    QString chartDateToolTip() const;

    // Hooks other parts fill: printing the chart, the quit sequence, ShowForm.
    std::function<void()> onPrint;
    std::function<void()> onHelp;
    std::function<void()> onQuit;
    std::function<void()> onShowForm;

    // Controls, named as they are known everywhere.
    QFrame *Frame1;
    QCheckBox *Check1, *Check2;
    QComboBox *Combo1, *Combo2;
    QLineEdit *Text1, *Text2, *Text3, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10;
    Spinner *VScroll1, *VScroll2, *VScroll3, *VScroll4, *VScroll5, *VScroll6, *VScroll9, *VScroll10, *VScroll11;
    QLabel *Label9, *Label6, *Label7, *Label8;
    std::array<QLabel *, 2> Label16, Label17, Label18; // 0: man, 1: woman
    QLabel *LabelIndex, *LabelZhiLi, *LabelQingXu, *LabelTiLi, *LabelPingJun;
    QLabel *LabelManIndex, *LabelWomenIndex;
    QLabel *LManIndexR, *LManIndexY, *LManIndexB, *LManIndexA;
    QLabel *LWomenIndexR, *LWomenIndexY, *LWomenIndexB, *LWomenIndexA;
    QLabel *Label12, *Label13;
    QLabel *LabelSiteName, *LabelStudioName;
    QPushButton *Command1, *Command2, *Command3, *Command4, *Command5, *Command6, *Command7, *Command8,
        *Command9, *Command10, *Command11, *Command12;
    QTimer *TimerScreenSize;

    // Handlers.
    void Combo1_Click();
    void Combo2_Click();
    void Command1_Click();
    void Command2_Click();
    void Check1_Click();
    void Check2_Click();
    void VScroll1_Change();
    void VScroll2_Change();
    void VScroll3_Change();
    void VScroll4_Change();
    void VScroll5_Change();
    void VScroll6_Change();
    void VScroll9_Change();
    void VScroll10_Change();
    void VScroll11_Change();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void build();
    void applyDesignLayout();
    void personClicked(Sex sex);
    void showPerson(Sex sex, int position);
    void birthYearOrMonthChanged(Sex sex, Spinner *spinner, QLineEdit *box);
    void birthDayChanged(Sex sex);
    void chartYearOrMonthChanged(Spinner *spinner, QLineEdit *box);
    void chartDateChanged();
    void redrawIfPending();
    void showForm();
    void redraw();

    ProgramContext &m_context;
    FormCurve *m_surface = nullptr;
    QString m_previousName[2];
    QSet<QWidget *> m_moveRedraws;
    bool m_compacted = false;
};

} // namespace revo
