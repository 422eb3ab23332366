// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

class QLabel;
class QTimer;
class QWidget;

namespace revo {

class ProgramContext;
class VersionCheck;
struct VersionFile;

inline const QString UpdatePagePath = QStringLiteral("/cn/cyclora/update.html");
inline const QString HelpPagePath = QStringLiteral("/cn/cyclora/index.htm");

// The chart window's side of the version check: the one fetch a second
// after the window loads, and the blinking notice of a newer version.
class VersionNotice : public QObject
{
    Q_OBJECT

public:
    // The notice is shown in noticeArea over searchButton, the button it hides.
    VersionNotice(ProgramContext &context, QWidget *noticeArea, QWidget *searchButton);

    QTimer *CheckNewVersionTimer1 = nullptr;
    QTimer *TimerNewVersion = nullptr;
    QLabel *LabelNewVersion = nullptr;
    VersionCheck *check() const { return m_check; }

    void CheckNewVersionTimer1_Timer();
    void NewVersion();
    void TimerNewVersion_Timer();
    void LabelNewVersion_Click();

signals:
    // A newer version is published: the chart window locks itself except for quit and about.
    void newVersionFound();
    // The update page is open: the quit sequence ends the program.
    void quitRequested();

private:
    void received(const VersionFile &file);

    ProgramContext &m_context;
    QWidget *m_noticeArea;
    QWidget *m_searchButton;
    VersionCheck *m_check = nullptr;
    bool m_quitting = false;
};

} // namespace revo
