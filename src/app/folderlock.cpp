#include "app/folderlock.h"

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
    m_lock = std::make_unique<QLockFile>(lockFilePath(m_folder));
    // A live holder keeps the folder however long it runs; only a holder
    // whose process is gone leaves a stale lock.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        listen();
        return true;
    }
    if (m_lock->error() != QLockFile::LockFailedError)
        return true;
    askHolderForward();
    return false;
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
    m_server->listen(name);
}

void FolderLock::askHolderForward() const
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < AskForMs) {
        QLocalSocket socket;
        socket.connectToServer(socketName(m_folder));
        if (socket.waitForConnected(200)) {
            socket.disconnectFromServer();
            return;
        }
        QThread::msleep(50);
    }
}

} // namespace revo
