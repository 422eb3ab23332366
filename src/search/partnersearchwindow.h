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
class ProgramContext;
class ResultListModel;

// 找对象: birth dates of partners whose cycles run in step with the user's.
// The search runs in short slices on the window's own timer, so the window
// keeps painting, shows its progress and stops at once.
class PartnerSearchWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PartnerSearchWindow(ProgramContext &context, QWidget *parent = nullptr);
    ~PartnerSearchWindow() override;

    bool searching() const { return m_search != nullptr; }
    // At most this many candidates between two looks at the events (0: by time
    // only); lets a test stop a search midway on any machine.
    void setSliceLimit(int candidates) { m_sliceLimit = candidates; }
    QStringList resultLines() const;
    PartnerFields fields() const;
    PartnerWish wish() const;
    ResultListModel *results() const { return m_results; }

public slots:
    void search();
    void stop();
    void save();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void load();
    void becomeActive();
    void unload();
    // Typed keys: digits and backspace only.
    bool digitKeyPress(QKeyEvent *event);
    void searchSlice();
    void finishSearch();

    // Index 0 the user's birth date, 1 and 2 the range.
    std::array<QLineEdit *, 3> m_yearEdits{};
    std::array<QLineEdit *, 3> m_monthEdits{};
    std::array<QLineEdit *, 3> m_dayEdits{};
    QGroupBox *m_wishBox = nullptr;
    QRadioButton *m_passionateOption = nullptr;
    QRadioButton *m_sweetOption = nullptr;
    QRadioButton *m_calmOption = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_stopButton = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_returnButton = nullptr;
    QListView *m_resultList = nullptr;
    QLabel *m_summaryLabel = nullptr;
    QLabel *m_counterLabel = nullptr;
    QLineEdit *m_savePath = nullptr; // kept out of sight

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
