// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/folderlock.h"

#include "app/applog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace revo {

FolderLock::FolderLock(QString folder, QObject *parent) : QObject(parent), m_folder(std::move(folder))
{}

FolderLock::~FolderLock() = default;

QString FolderLock::lockFilePath(const QString &folder)
{
    return QDir(folder).filePath(QStringLiteral(".revo.lock"));
}

QString FolderLock::socketName(const QString &folder)
{
    // The same folder however it was named on the command line.
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        canonical = QDir(folder).absolutePath();
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QStringLiteral("revo-") + QString::fromLatin1(hash.left(20));
}

bool FolderLock::acquire()
{
    const QString path = lockFilePath(m_folder);
    m_lock = std::make_unique<QLockFile>(path);
    // A live holder keeps the folder however long it runs; only a holder
    // whose process is gone leaves a stale lock.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return true;
    }
    // A folder that takes no lock file (read-only): nothing is shared.
    if (m_lock->error() != QLockFile::LockFailedError && !QFileInfo(path).exists() && !QFileInfo(path).isSymLink()) {
        qCWarning(lcApp, "%s cannot be made; the folder is used unlocked", qUtf8Printable(path));
        return true;
    }
    if (askHolderForward())
        return false;
    // No program answers for the lock: it is a leftover (empty, garbage, another
    // machine's, a folder of that name) and must not keep the user out.
    const QFileInfo left(path);
    const bool removed = left.isDir() && !left.isSymLink() ? QDir().rmdir(path) : QFile::remove(path);
    if (removed && m_lock->tryLock(0)) {
        listen();
        return true;
    }
    if (askHolderForward())
        return false;
    m_problem = QStringLiteral("文件夹 %1 中的锁文件 .revo.lock 无法替换，律动通这次不锁定这个文件夹。"
                               "请不要在这个文件夹上同时运行两个律动通，并删除 .revo.lock。")
                    .arg(QDir::toNativeSeparators(m_folder));
    return true;
}

void FolderLock::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    const QString name = socketName(m_folder);
    // With the lock ours, a socket left under this name is a crashed program's.
    QLocalServer::removeServer(name);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            socket->disconnectFromServer();
            socket->deleteLater();
        }
        emit comeForward();
    });
    if (!m_server->listen(name))
        qCWarning(lcApp, "No second start can bring this program forward: %s: %s", qUtf8Printable(name),
                  qUtf8Printable(m_server->errorString()));
}

bool FolderLock::askHolderForward() const
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < AskForMs) {
        QLocalSocket socket;
        socket.connectToServer(socketName(m_folder));
        if (socket.waitForConnected(200)) {
            socket.disconnectFromServer();
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

} // namespace revo
