// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/settings.h"
#include "lunar/table/lunarlookup.h"
#include "model/clock.h"
#include "model/version.h"
#include "platform/desktop.h"
#include "registers/data/register.h"

#include <QDate>
#include <QHash>
#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>

namespace revo {

class MusicPlayer;

// The tool windows, in the order bringToolWindowsForward brings them forward.
enum class ToolWindow {
    about,
    manEditor,
    womanEditor,
    coupleSearch,
    partnerSearch,
    daySearch,
    settings,
    lunarConverter,
    guide,
    match
};
inline constexpr int ToolWindowCount = 10;
QString toolWindowName(ToolWindow w);

// Program-wide state, owned once and handed to every window by reference.
class ProgramContext : public QObject
{
    Q_OBJECT

public:
    ProgramContext(QString folder, Clock &clock, Desktop &desktop, QObject *parent = nullptr);

    QString path(const QString &fileName) const;

    const QString folder;
    // Where 帮助 looks for the user guide when no maker's site is configured.
    QStringList guideFolders;
    Clock &clock;
    Desktop &desktop;
    // Calendar.bin in the program's folder, read once for the chart's lunar dates and the converter.
    LunarTable lunarTable;

    // Version 221 shown as "2.21"; the frame's caption is "revO" + the text.
    static constexpr int VersionNumber = revo::VersionNumber;
    static QString versionText(int versionNumber = VersionNumber);
    static QString caption() { return programCaption(); }

    SpeedSettings speed;
    MusicSettings music;
    SelectionSettings selection;
    Register men{Sex::Man};
    Register women{Sex::Woman};
    Register &registerOf(Sex sex) { return sex == Sex::Man ? men : women; }

    // The chart date as the panel's three boxes hold it (kept in step by the panel).
    QDate chartDate;

    int currentManIndex = 0;
    int currentWomanIndex = 0;

    // A pending redraw: the chart does not show a change yet; the next pointer
    // movement over the panel or the surface redraws, and every redraw clears it.
    bool redrawPending() const { return m_redrawPending; }
    void requestRedraw() { m_redrawPending = true; }
    void clearRedrawPending() { m_redrawPending = false; }
    // A pending date axis: the next redraw rebuilds the axis first.
    bool dateAxisPending() const { return m_dateAxisPending; }
    void requestDateAxis() { m_dateAxisPending = true; }
    void clearDateAxisPending() { m_dateAxisPending = false; }

    // Tool windows: an open flag each and the count of open ones,
    // which the web panels read. Only the frame's tool-window lifecycle changes them.
    bool openFlag(ToolWindow w) const { return m_openFlags[static_cast<size_t>(w)]; }
    int openToolWindowCount() const { return m_openToolWindows; }
    void toolWindowOpened(ToolWindow w);
    // Flag cleared, counted out, and the chart marked for a redraw.
    void toolWindowLeft(ToolWindow w);
    void clearToolWindows();

    // The main frame, set by the frame itself (the web panels minimise it).
    QMainWindow *frame() const { return m_frame; }
    void setFrame(QMainWindow *frame) { m_frame = frame; }

    // The background music player, owned by the frame.
    MusicPlayer *player = nullptr;

    // Start-up reads: settings first, registers after.
    void readSettings();
    // Loads a register file (creating a missing one) and announces it, so the
    // panel refills its list and selects the first person.
    Register::LoadResult loadRegister(Sex sex);

    // Quit writes these three; every failure is collected for one message.
    // A settings file whose reading held bytes without a reading is left as it is.
    QStringList writeSettingsOnQuit();
    // A settings file written by the user's own choice is ours to write again.
    void settingsFileWritten(const QString &fileName) { m_settingsKeptAsRead.remove(fileName); }

signals:
    void registerLoaded(revo::Sex sex);
    // A search window hands a date and people back to the panel when it closes.
    void chartDateHandedBack(const QDate &date);
    void personHandedBack(revo::Sex sex, int position);

private:
    bool m_redrawPending = false;
    bool m_dateAxisPending = false;
    std::array<bool, ToolWindowCount> m_openFlags{};
    int m_openToolWindows = 0;
    QPointer<QMainWindow> m_frame;
    // Settings files quit leaves as they are, with the reason it tells.
    QHash<QString, QString> m_settingsKeptAsRead;
};

} // namespace revo
