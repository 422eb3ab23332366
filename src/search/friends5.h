// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "engines/partnersearch.h"

#include <QElapsedTimer>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QTimer;

namespace revo {

class AdPanels;
class BrowserPanel;
class ProgramContext;
class ResultListModel;

// 找对象: birth dates of partners whose cycles run in step with the user's.
// The search runs in short slices on the window's own timer, so the window
// keeps painting, shows its progress and stops at once.
class friends5 : public QWidget
{
    Q_OBJECT

public:
    explicit friends5(ProgramContext &context, QWidget *parent = nullptr);
    ~friends5() override;

    // Control arrays: index 0 the user's birth date, 1 and 2 the range.
    std::array<QLineEdit *, 3> Text1{}; // year
    std::array<QLineEdit *, 3> Text2{}; // month
    std::array<QLineEdit *, 3> Text3{}; // day
    QGroupBox *Frame1 = nullptr;
    QRadioButton *Option1 = nullptr;
    QRadioButton *Option2 = nullptr;
    QRadioButton *Option3 = nullptr;
    QPushButton *Command2 = nullptr; // start
    QPushButton *Command4 = nullptr; // stop
    QPushButton *Command3 = nullptr; // save
    QPushButton *Command1 = nullptr; // return
    QListView *List1 = nullptr;
    QLabel *Label2 = nullptr; // summary
    QLabel *Label3 = nullptr; // counter
    QLabel *Label4 = nullptr;
    QLineEdit *Text4 = nullptr; // kept out of sight
    BrowserPanel *FrameWebBrowserNew = nullptr;
    BrowserPanel *FrameWebBrowserDef = nullptr;

    bool searching() const { return m_search != nullptr; }
    // At most this many candidates between two looks at the events (0: by time
    // only); lets a test stop a search midway on any machine.
    void setSliceLimit(int candidates) { m_sliceLimit = candidates; }
    QStringList resultLines() const;
    PartnerFields fields() const;
    PartnerWish wish() const;
    ResultListModel *results() const { return m_results; }

public slots:
    void Command2_Click();
    void Command4_Click();
    void Command3_Click();
    void Command1_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    // Typed keys: digits and backspace only.
    bool Text_KeyPress(QKeyEvent *event);
    void searchSlice();
    void finishSearch();

    ProgramContext &m_context;
    ResultListModel *m_results = nullptr;
    AdPanels *m_panels = nullptr;
    std::unique_ptr<PartnerSearch> m_search;
    std::vector<QDate> m_pending; // found, not yet in the list
    QElapsedTimer m_sinceFlush;
    QTimer *m_slices = nullptr;
    bool m_stop = false;
    int m_sliceLimit = 0;
};

} // namespace revo
