// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/context.h"
#include "model/cycles.h"
#include "platform/spinner.h"
#include "registers/register.h"

#include <QDate>
#include <QSet>
#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace revo {

class DateSpinners;
class ChartSurface;

// What the redraw reads from the panel.
struct ChartInputs
{
    bool showMan = true;
    bool showWoman = true;
    QString manName;
    QString womanName;
    QDate manBirth; // invalid when the boxes name no date
    QDate womanBirth;
    QDate chartDate;
};

// The control panel right of the chart: people, dates, readouts, buttons.
// It opens nothing itself: its buttons ask through signals, which the frame answers.
class Form2 : public QWidget
{
    Q_OBJECT

public:
    explicit Form2(ProgramContext &context, QWidget *parent = nullptr);

    void setSurface(ChartSurface *surface) { m_surface = surface; }

    ChartInputs chartInputs() const;
    // Every readout to "XXX", then one person's four values.
    void clearReadouts();
    void showReadouts(Sex sex, const PersonReading &reading);
    void applyScheme(ColourScheme scheme);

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
    // Frame1 centred on large screens, wherever it fits.
    void Form_Resize();
    // Compacts the panel on small screens (once) and places the print captions.
    void TimerScreenSize_Timer();
    bool isCompacted() const { return m_compacted; }
    // A newer version is published: everything but quit and about is locked.
    void lockForNewVersion();
    // The chart date's lunar date, shown over its three boxes; empty outside the lunar table.
    QString chartDateToolTip() const;
    // One person's readouts as one sentence: "男 小明：智力 92，情绪 79，体力 63，平均 78".
    QString readoutText(Sex sex) const;
    // What a screen reader says about the chart: its date, lunar date and both readout rows.
    QString chartDescription() const;

    // Holds every control below; centred in the panel where it fits.
    QFrame *Frame1;
    // Whose curves are drawn: the man's, the woman's.
    QCheckBox *Check1, *Check2;
    // The men's and the women's names, chosen from the list only.
    QComboBox *Combo1, *Combo2;
    // The man's birth year, month and day, stepped by VScroll1, VScroll2, VScroll3.
    QLineEdit *Text5, *Text6, *Text7;
    Spinner *VScroll1, *VScroll2, *VScroll3;
    // The woman's birth year, month and day, stepped by VScroll9, VScroll10, VScroll11.
    QLineEdit *Text1, *Text2, *Text3;
    Spinner *VScroll9, *VScroll10, *VScroll11;
    // "年", "月", "日" after the birth boxes (0: man, 1: woman).
    std::array<QLabel *, 2> Label16, Label18, Label17;
    // "当前日期：", the caption of the chart date row.
    QLabel *Label9;
    // The chart date's year, month and day, stepped by VScroll4, VScroll5, VScroll6.
    QLineEdit *Text8, *Text9, *Text10;
    Spinner *VScroll4, *VScroll5, *VScroll6;
    // "年", "月", "日" after the chart date boxes.
    QLabel *Label6, *Label7, *Label8;
    // "当前指数", the title of the readouts.
    QLabel *LabelIndex;
    // Column heads: intellectual, emotional, physical, average.
    QLabel *LabelZhiLi, *LabelQingXu, *LabelTiLi, *LabelPingJun;
    // Row heads "男" and "女".
    QLabel *LabelManIndex, *LabelWomenIndex;
    // The man's and the woman's index per cycle and their average; "XXX" when not drawn.
    QLabel *LManIndexR, *LManIndexY, *LManIndexB, *LManIndexA;
    QLabel *LWomenIndexR, *LWomenIndexY, *LWomenIndexB, *LWomenIndexA;
    // "％" after the man's and the woman's row.
    QLabel *Label12, *Label13;
    // The maker's name in two parts, links to the maker's site.
    QLabel *LabelSiteName, *LabelStudioName;
    QPushButton *Command3;  // "&A关于": about
    QPushButton *Command4;  // "&H帮助": the help page
    QPushButton *Command6;  // "&G增加": the men's register editor
    QPushButton *Command8;  // "&B增加": the women's register editor
    QPushButton *Command12; // the high composite index search
    QPushButton *Command10; // the lunar converter
    QPushButton *Command9;  // the conception date search
    QPushButton *Command5;  // the partner search
    QPushButton *Command11; // the settings window
    QPushButton *Command1;  // "&D画曲线": redraws at once
    QPushButton *Command7;  // "&P打印曲线": prints the chart
    QPushButton *Command2;  // "&Q退出": saves the settings and ends the program
    // Fires once, 200 ms after loading: small-screen compaction, print captions.
    QTimer *TimerScreenSize;

    // Handlers.
    void Combo1_Click();
    void Combo2_Click();
    void Command1_Click();
    void Command2_Click();
    void Check1_Click();
    void Check2_Click();

signals:
    // A button asks for its tool window.
    void toolWindowRequested(revo::ToolWindow w);
    // Clicks on the panel's background, boxes and labels, and the check boxes:
    // the open tool windows come forward.
    void showFormRequested();
    void printRequested();
    void helpRequested();
    void quitRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void build();
    void applyDesignLayout();
    void compactForSmallScreen();
    void keepContentReachable();
    void personClicked(Sex sex);
    void showPerson(Sex sex, int position);
    void chartDateChanged();
    void redrawIfPending();
    void redraw();
    void nameReadouts();
    // The intellectual, emotional, physical and average readouts of one person.
    std::array<QLabel *, 4> readoutLabels(Sex sex) const;
    void describeChartDate();
    void showLunarTipForKeyboard();

    ProgramContext &m_context;
    ChartSurface *m_surface = nullptr;
    DateSpinners *m_manBirth = nullptr;
    DateSpinners *m_womanBirth = nullptr;
    DateSpinners *m_chartDate = nullptr;
    QString m_previousName[2];
    QSet<QWidget *> m_moveRedraws;
    bool m_compacted = false;
};

} // namespace revo
