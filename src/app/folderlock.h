// SPDX-License-Identifier: GPL-3.0-or-later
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
// held, asks the holder to come forward and ends. A lock that no program
// answers for (a crashed holder's, an empty or foreign one) is taken over.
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
    // After acquire(): why the folder could not be locked, for the user; empty
    // when it was.
    QString problem() const { return m_problem; }

    static QString lockFilePath(const QString &folder);
    static QString socketName(const QString &folder);

    // Within this, a holder that is still starting gets to listen.
    static constexpr int AskForMs = 800;

signals:
    // Another start on this folder: the frame comes forward.
    void comeForward();

private:
    void listen();
    // True when a holder answered (and so comes forward).
    bool askHolderForward() const;

    const QString m_folder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    QString m_problem;
};

} // namespace revo
