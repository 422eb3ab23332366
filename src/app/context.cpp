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
    return revo::versionText(versionNumber);
}

QWidget *ProgramContext::chartSurface() const
{
    return mainFrame ? mainFrame->findChild<QWidget *>(QStringLiteral("FormCurve")) : nullptr;
}

void ProgramContext::setWindowFactory(ToolWindow w, WindowFactory factory)
{
    m_factories[static_cast<size_t>(w)] = std::move(factory);
}

QWidget *ProgramContext::openToolWindow(ToolWindow w)
{
    const auto i = static_cast<size_t>(w);
    if (!m_factories[i])
        return nullptr;
    openFlags[i] = true;
    if (!m_windows[i]) {
        QWidget *window = m_factories[i](*this);
        if (!window) {
            openFlags[i] = false;
            return nullptr;
        }
        window->setAttribute(Qt::WA_DeleteOnClose);
        m_windows[i] = window;
    }
    QWidget *window = m_windows[i];
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QWidget *ProgramContext::toolWindow(ToolWindow w) const
{
    return m_windows[static_cast<size_t>(w)];
}

void ProgramContext::closeToolWindow(ToolWindow w)
{
    const auto i = static_cast<size_t>(w);
    openFlags[i] = false;
    if (QWidget *window = m_windows[i])
        window->close();
    emit toolWindowClosed(w);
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
