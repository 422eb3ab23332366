#pragma once

#include "app/settings.h"
#include "model/clock.h"
#include "model/version.h"
#include "platform/desktop.h"
#include "registers/register.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>
#include <functional>

namespace revo {

class Mmedia;

// The eight tool windows, in the order ShowForm brings them forward.
enum class ToolWindow { about, addm, addw, baby4, friends5, okdate3, setting, calendar };
inline constexpr int ToolWindowCount = 8;
QString toolWindowName(ToolWindow w);

// Program-wide state, owned once and handed to every window by reference.
class ProgramContext : public QObject
{
    Q_OBJECT

public:
    ProgramContext(QString folder, Clock &clock, Desktop &desktop, QObject *parent = nullptr);

    QString path(const QString &fileName) const;

    const QString folder;
    Clock &clock;
    Desktop &desktop;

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

    bool redrawPending = false;
    bool dateAxisPending = false;
    int currentManIndex = 0;
    int currentWomanIndex = 0;

    // Tool windows: open flags, the count of open ones, and who builds them.
    std::array<bool, ToolWindowCount> openFlags{};
    bool &openFlag(ToolWindow w) { return openFlags[static_cast<size_t>(w)]; }
    int adsShowI = 0;
    using WindowFactory = std::function<QWidget *(ProgramContext &)>;
    void setWindowFactory(ToolWindow w, WindowFactory factory);
    // Sets the open flag and shows the window (built on first use); nothing
    // happens for a window that has no factory.
    QWidget *openToolWindow(ToolWindow w);
    QWidget *toolWindow(ToolWindow w) const;
    // A tool window's return command: clears its flag and closes it.
    void closeToolWindow(ToolWindow w);

    // The main frame, set by the frame itself; tool windows place themselves by it.
    QPointer<QWidget> mainFrame;
    // The chart surface inside the main frame, when there is one.
    QWidget *chartSurface() const;

    // The background music player, owned by the frame.
    Mmedia *player = nullptr;

    // Start-up reads: settings first, registers after.
    void readSettings();
    // Loads a register file (creating a missing one) and announces it, so the
    // panel refills its list and selects the first person.
    Register::LoadResult loadRegister(Sex sex);

    // Quit writes these three; every failure is collected for one message.
    QStringList writeSettingsOnQuit();

signals:
    void registerLoaded(revo::Sex sex);
    void redrawRequested();   // an immediate redraw, as the panel's draw button does
    void toolWindowClosed(revo::ToolWindow w);
    // A search window hands a date and people back to the panel when it closes.
    void chartDateHandedBack(const QDate &date);
    void personHandedBack(revo::Sex sex, int position);
    // The settings window's black (255) or white (0) choice; the chart applies it at once.
    void colourSchemeChosen(int greyLevel);

private:
    std::array<WindowFactory, ToolWindowCount> m_factories{};
    std::array<QPointer<QWidget>, ToolWindowCount> m_windows{};
};

} // namespace revo
