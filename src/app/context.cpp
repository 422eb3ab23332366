// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/context.h"

#include "app/programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace revo {

QString toolWindowName(ToolWindow w)
{
    // The entries are indexed by the enum's value. Their order must follow ToolWindow's
    // declaration, and w must be one of its ten values.
    static const char *const names[] = {"about",   "addm",    "addw",     "baby4", "friends5",
                                        "okdate3", "setting", "calendar", "guide", "match"};
    return QString::fromLatin1(names[static_cast<int>(w)]);
}

// Members initialise in declaration order and folder comes before lunarTable, so path() already
// sees the moved-in folder.
ProgramContext::ProgramContext(QString folder_, Clock &clock_, Desktop &desktop_, QObject *parent)
    : QObject(parent), folder(std::move(folder_)),
      guideFolders(revo::guideFolders(QCoreApplication::applicationDirPath())), clock(clock_), desktop(desktop_),
      lunarTable(path(QLatin1String(CalendarFileName)))
{}

QString ProgramContext::path(const QString &fileName) const
{
    return QDir(folder).filePath(fileName);
}

QString ProgramContext::versionText(int versionNumber)
{
    return revo::versionText(versionNumber);
}

void ProgramContext::toolWindowOpened(ToolWindow w)
{
    m_openFlags[static_cast<size_t>(w)] = true;
    // The count rises on every call even when the flag was already set, so each opening must be
    // matched by exactly one toolWindowLeft.
    ++m_openToolWindows;
}

void ProgramContext::toolWindowLeft(ToolWindow w)
{
    m_openFlags[static_cast<size_t>(w)] = false;
    --m_openToolWindows;
    // The redraw happens on the next pointer movement over the panel or the surface.
    requestRedraw();
}

void ProgramContext::clearToolWindows()
{
    // Unlike toolWindowLeft, this requests no redraw.
    m_openFlags.fill(false);
    m_openToolWindows = 0;
}

void ProgramContext::readSettings()
{
    speed = readOrCreateSpeed(folder);
    music = readOrCreateMusic(folder);
    selection = readOrCreateSelection(folder);
    // Cleared so that reading again drops reasons from an earlier reading.
    m_settingsKeptAsRead.clear();
    for (const QString &file : {SpeedFile, MusicFile, SelectionFile}) {
        // Only files present under their exact name are judged. The defaults readOrCreate writes
        // belong to the program.
        if (!existsExactCase(folder, file))
            continue;
        // Not a file (a FIFO, a device) or far too large: read as the defaults, never overwritten.
        if (const auto refused = readRefusal(path(file), MaxTextFileBytes))
            m_settingsKeptAsRead.insert(file, *refused + QStringLiteral("，没有覆盖它"));
        else if (readTextLines(path(file)).replaced)
            m_settingsKeptAsRead.insert(
                file,
                QStringLiteral("文件 %1 含有无法识别的字节，没有覆盖它").arg(QDir::toNativeSeparators(path(file))));
    }
}

Register::LoadResult ProgramContext::loadRegister(Sex sex)
{
    const Register::LoadResult r = registerOf(sex).load(folder);
    // The signal is emitted whatever the load result, so the panel refills its list even after a
    // failed load.
    emit registerLoaded(sex);
    return r;
}

QStringList ProgramContext::writeSettingsOnQuit()
{
    QStringList errors;
    // Writes run in the order music, speed, selection, and a failure does not stop the later ones.
    const std::array<std::pair<QString, std::function<WriteResult()>>, 3> writes{{
        {MusicFile, [this] { return writeMusic(folder, music); }},
        {SpeedFile, [this] { return writeSpeed(folder, speed); }},
        {SelectionFile, [this] { return writeSelection(folder, selection); }},
    }};
    for (const auto &[file, write] : writes) {
        // A file kept as read is not written. Its reason joins the errors instead, so quit's
        // message names it.
        if (m_settingsKeptAsRead.contains(file)) {
            errors << m_settingsKeptAsRead.value(file);
            continue;
        }
        const WriteResult w = write();
        if (!w.ok)
            errors << w.error;
    }
    return errors;
}

} // namespace revo
