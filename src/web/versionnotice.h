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

    QTimer *checkTimer() const { return m_checkTimer; }
    QTimer *blinkTimer() const { return m_blinkTimer; }
    QLabel *noticeLabel() const { return m_noticeLabel; }
    VersionCheck *check() const { return m_check; }

    void checkNow();
    void showNotice();
    // Alternates the notice's text between black and blue.
    void blink();
    // Opens the update page, then quits a second later.
    void openUpdatePage();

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
    QTimer *m_checkTimer = nullptr;
    QTimer *m_blinkTimer = nullptr;
    QLabel *m_noticeLabel = nullptr;
    VersionCheck *m_check = nullptr;
    bool m_quitting = false;
};

} // namespace revo
