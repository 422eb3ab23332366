#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;
class QLockFile;

namespace revo {

// One program per folder: two programs on one folder would overwrite each
// other's register saves. The first program on a folder holds a lock file in
// it and listens on a local socket named after it; a later one finds the lock
// held, asks the holder to come forward and ends. A crashed holder's lock is
// recognised by its process being gone and taken over.
class FolderLock : public QObject
{
    Q_OBJECT

public:
    explicit FolderLock(QString folder, QObject *parent = nullptr);
    ~FolderLock() override;

    // True: this program holds the folder (or the folder takes no lock file,
    // and then nothing is shared). False: another program holds it and has
    // been asked to come forward.
    bool acquire();

    static QString lockFilePath(const QString &folder);
    static QString socketName(const QString &folder);

    // Within this, a holder that is still starting gets to listen.
    static constexpr int AskForMs = 800;

signals:
    // Another start on this folder: the frame comes forward.
    void comeForward();

private:
    void listen();
    void askHolderForward() const;

    const QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};

} // namespace revo
