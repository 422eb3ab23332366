// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/versioncheck.h"

#include "storage/textfile.h"
#include "web/weblog.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace revo {

VersionCheck::VersionCheck(QObject *parent) : QObject(parent), m_network(new QNetworkAccessManager(this))
{}

void VersionCheck::start(const QUrl &address, int runningVersion)
{
    // Only one fetch runs at a time: while a reply is pending, another start is ignored.
    if (address.isEmpty() || !address.isValid() || m_reply)
        return;
    m_running = runningVersion;
    m_body.clear();
    m_tooLarge = false;
    QNetworkRequest request(address);
    // A 30-second transfer timeout ends a stalled fetch, and AlwaysNetwork bypasses the cache so
    // the file is always fetched fresh.
    request.setTransferTimeout(30000);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &VersionCheck::readSome);
    connect(m_reply, &QNetworkReply::finished, this, &VersionCheck::complete);
}

bool VersionCheck::running() const
{
    // The QPointer turns null if the reply object is destroyed, so this stays correct even then.
    return !m_reply.isNull();
}

void VersionCheck::readSome()
{
    if (!m_reply || m_tooLarge)
        return;
    m_body += m_reply->readAll();
    // Past the cap the body is dropped and the reply aborted. The abort still ends in finished
    // with an error, and m_tooLarge lets complete() log it as an oversized file.
    if (m_body.size() > VersionFileMaxBytes) {
        m_tooLarge = true;
        m_body.clear();
        m_reply->abort();
    }
}

void VersionCheck::complete()
{
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    // Drains any bytes that arrived after the last readyRead before judging the reply.
    readSome();
    const bool ok = reply->error() == QNetworkReply::NoError && !m_tooLarge;
    const QString address = reply->url().toString();
    if (m_tooLarge)
        qCWarning(lcWeb, "The version file %s is larger than %lld bytes and is not read", qUtf8Printable(address),
                  static_cast<long long>(VersionFileMaxBytes));
    else if (!ok)
        qCWarning(lcWeb, "The version file %s cannot be fetched: %s", qUtf8Printable(address),
                  qUtf8Printable(reply->errorString()));
    // Cleared before deleteLater so running() is false and a slot on done() can start a new fetch.
    m_reply = nullptr;
    reply->deleteLater();
    if (ok) {
        const VersionFile file = parseVersionFile(decodeText(m_body), m_running);
        // Only Newer and Panels results are emitted; the two unusable statuses are only logged.
        if (file.status != VersionFile::NoRecord && file.status != VersionFile::BadVersion)
            emit finished(file);
        else
            qCWarning(lcWeb, "The version file %s is not used: %s", qUtf8Printable(address),
                      file.status == VersionFile::NoRecord ? "a marker is missing or out of order"
                                                           : "its version is not a number");
    }
    m_body.clear();
    // done is emitted on every path that had a reply, after the body is released.
    emit done();
}

} // namespace revo
