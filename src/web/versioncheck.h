// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "web/versionfile.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

namespace revo {

// Fetches the version file once over HTTP. The bytes are read as they are:
// the positions of the record count the CRLF line breaks.
class VersionCheck : public QObject
{
    Q_OBJECT

public:
    explicit VersionCheck(QObject *parent = nullptr);

    // Does nothing for an empty address.
    void start(const QUrl &address, int runningVersion);
    bool running() const;

signals:
    // Emitted only for a reply that carried the record; failures are silent.
    void finished(const revo::VersionFile &file);
    // Emitted after every ending, found or not (for whoever waits on it).
    void done();

private:
    void readSome();
    void complete();

    QNetworkAccessManager *m_network = nullptr;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body;
    int m_running = 0;
    bool m_tooLarge = false;
};

} // namespace revo
