#include "app/context.h"

#include <QDir>

namespace revo {

QString toolWindowName(ToolWindow w)
{
    static const char *const names[] = {"about", "addm", "addw", "baby4", "friends5", "okdate3", "setting", "calendar"};
    return QString::fromLatin1(names[static_cast<int>(w)]);
}

ProgramContext::ProgramContext(QString folder_, Clock &clock_, Desktop &desktop_, QObject *parent)
    : QObject(parent), folder(std::move(folder_)), clock(clock_), desktop(desktop_)
{
}

QString ProgramContext::path(const QString &fileName) const
{
    return QDir(folder).filePath(fileName);
}

QString ProgramContext::versionText(int versionNumber)
{
    QString text = QString::number(versionNumber / 100.0).trimmed();
    while (text.size() < 4)
        text += u'0';
    return text;
}

void ProgramContext::toolWindowOpened(ToolWindow w)
{
    m_openFlags[static_cast<size_t>(w)] = true;
    ++m_adsShowI;
}

void ProgramContext::toolWindowLeft(ToolWindow w)
{
    m_openFlags[static_cast<size_t>(w)] = false;
    --m_adsShowI;
    requestRedraw();
}

void ProgramContext::clearToolWindows()
{
    m_openFlags.fill(false);
    m_adsShowI = 0;
}

void ProgramContext::readSettings()
{
    speed = readOrCreateSpeed(folder);
    music = readOrCreateMusic(folder);
    selection = readOrCreateSelection(folder);
}

Register::LoadResult ProgramContext::loadRegister(Sex sex)
{
    const Register::LoadResult r = registerOf(sex).load(folder);
    emit registerLoaded(sex);
    return r;
}

QStringList ProgramContext::writeSettingsOnQuit()
{
    QStringList errors;
    for (const WriteResult &w : {writeMusic(folder, music), writeSpeed(folder, speed), writeSelection(folder, selection)}) {
        if (!w.ok)
            errors << w.error;
    }
    return errors;
}

} // namespace revo
