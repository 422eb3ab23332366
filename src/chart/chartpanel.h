// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/context.h"
#include "model/cycles.h"
#include "platform/spinner.h"
#include "registers/data/register.h"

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
class ChartPanel : public QWidget
{
    Q_OBJECT

public:
    explicit ChartPanel(ProgramContext &context, QWidget *parent = nullptr);

    void setSurface(ChartSurface *surface) { m_surface = surface; }

    ChartInputs chartInputs() const;
    // Both rows of readouts; "XXX" where a person has no reading or a value is missing.
    void showReadouts(const std::optional<PersonReading> &man, const std::optional<PersonReading> &woman);
    void applyScheme(ColourScheme scheme);

    // Refills a list from its register and selects its first person.
    void fillList(Sex sex);
    // The chart date into the three boxes and spinners (kept within 1901..2050).
    void setChartDate(const QDate &date);
    // Selects the person at a register position, as a click on the list does.
    void selectPerson(Sex sex, int position);
    // The spinners take the values of their boxes (start-up, activation).
    void syncSpinners(bool includeWoman = true);

    // Whose curves are shown into the selection record; writeSelectionFile also writes manwoman.txt.
    void storeSelection();
    WriteResult writeSelectionFile();
    void becomeActive();
    // The controls centred on large screens, wherever they fit.
    void centreContent();
    // Compacts the panel on small screens (once) and places the print captions.
    void fitToScreen();
    bool isCompacted() const { return m_compacted; }
    // A newer version is published: everything but quit and about is locked.
    void lockForNewVersion();
    // The chart date's lunar date, shown over its three boxes; empty outside the lunar table.
    QString chartDateToolTip() const;
    // One person's readouts as one sentence: "男 小明：智力 92，情绪 79，体力 63，平均 78".
    QString readoutText(Sex sex) const;
    // What a screen reader says about the chart: its date, lunar date and both readout rows.
    QString chartDescription() const;

    // The parts the maker's site and the new-version notice work with.
    QWidget *content() const;
    QLabel *siteNameLink() const { return m_siteNameLink; }
    QLabel *studioNameLink() const { return m_studioNameLink; }
    QPushButton *daySearchButton() const { return m_daySearchButton; }
    QPushButton *quitButton() const { return m_quitButton; }
    // Where the keyboard starts: the men's list.
    void focusManList();
    // The chart date as its three boxes show it: year, month, day.
    std::array<QString, 3> chartDateTexts() const;

signals:
    // A button asks for its tool window.
    void toolWindowRequested(revo::ToolWindow w);
    // Clicks on the panel's background, boxes and labels, and the check boxes:
    // the open tool windows come forward.
    void toolWindowsForwardRequested();
    void printRequested();
    void helpRequested();
    void quitRequested();
    // The chosen man or woman or a birth box changed.
    void chosenPeopleEdited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void build();
    QDate shownChartDate() const;
    void showManChanged();
    void showWomanChanged();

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

    // Holds every control below; centred in the panel where it fits.
    QFrame *m_content;
    QCheckBox *m_showManCheck, *m_showWomanCheck;
    // The men's and the women's names, chosen from the list only.
    QComboBox *m_manList, *m_womanList;
    // The man's birth year, month and day and their spinners.
    QLineEdit *m_manYearEdit, *m_manMonthEdit, *m_manDayEdit;
    Spinner *m_manYearSpinner, *m_manMonthSpinner, *m_manDaySpinner;
    // The woman's.
    QLineEdit *m_womanYearEdit, *m_womanMonthEdit, *m_womanDayEdit;
    Spinner *m_womanYearSpinner, *m_womanMonthSpinner, *m_womanDaySpinner;
    // "年", "月", "日" after the birth boxes (0: man, 1: woman).
    std::array<QLabel *, 2> m_birthYearUnits, m_birthMonthUnits, m_birthDayUnits;
    QLabel *m_chartDateCaption;
    // The chart date's year, month and day and their spinners.
    QLineEdit *m_chartYearEdit, *m_chartMonthEdit, *m_chartDayEdit;
    Spinner *m_chartYearSpinner, *m_chartMonthSpinner, *m_chartDaySpinner;
    // "年", "月", "日" after the chart date boxes.
    QLabel *m_chartYearUnit, *m_chartMonthUnit, *m_chartDayUnit;
    QLabel *m_readoutTitle;
    QLabel *m_intellectualHead, *m_emotionalHead, *m_physicalHead, *m_averageHead;
    QLabel *m_manRowHead, *m_womanRowHead;
    // The man's and the woman's index per cycle and their average; "XXX" when not drawn.
    QLabel *m_manIntellectual, *m_manEmotional, *m_manPhysical, *m_manAverage;
    QLabel *m_womanIntellectual, *m_womanEmotional, *m_womanPhysical, *m_womanAverage;
    QLabel *m_manPercent, *m_womanPercent;
    // The maker's name in two parts, links to the maker's site.
    QLabel *m_siteNameLink, *m_studioNameLink;
    QPushButton *m_aboutButton;
    QPushButton *m_helpButton;
    QPushButton *m_addManButton;
    QPushButton *m_addWomanButton;
    QPushButton *m_daySearchButton;
    QPushButton *m_lunarButton;
    QPushButton *m_coupleSearchButton;
    QPushButton *m_partnerSearchButton;
    QPushButton *m_settingsButton;
    QPushButton *m_drawButton;
    QPushButton *m_printButton;
    QPushButton *m_quitButton;
    // Fires once, 200 ms after loading: small-screen compaction, print captions.
    QTimer *m_screenSizeTimer;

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
