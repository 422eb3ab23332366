// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QNetworkProxy>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// A small HTTP server on 127.0.0.1 serving the shipped site/ folder, with
// replies that a test can replace, and a record of every path asked for
// (the whole address when it serves as a proxy).
class LoopbackServer : public QTcpServer
{
public:
    explicit LoopbackServer(QString root = QString()) : m_root(std::move(root))
    {
        // An empty root serves the site folder under REVO_SOURCE_DIR.
        if (m_root.isEmpty())
            m_root = QDir(qEnvironmentVariable("REVO_SOURCE_DIR")).filePath(QStringLiteral("site"));
        connect(this, &QTcpServer::newConnection, this, [this] {
            // The loop runs until nextPendingConnection returns null, because one signal can stand
            // for several queued connections.
            while (QTcpSocket *socket = nextPendingConnection())
                serve(socket);
        });
        // The port is left for the system to choose. address() and ProxyThrough read it back
        // through serverPort.
        listen(QHostAddress::LocalHost);
    }

    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(serverPort()); }
    void setReply(const QString &path, const QByteArray &body) { m_replies.insert(path, body); }

    QStringList requests;

private:
    void serve(QTcpSocket *socket)
    {
        // Each socket deletes itself on disconnect. Because respond closes after one reply, every
        // connection serves exactly one request.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // Headers can arrive in pieces, so bytes pile up per socket until the blank line that
            // ends the headers shows up. Any request body is ignored.
            m_pending[socket] += socket->readAll();
            const QByteArray &data = m_pending[socket];
            if (!data.contains("\r\n\r\n"))
                return;
            // The request line "GET /a.html?x=1 HTTP/1.1" splits on spaces, and value(1) is the
            // target, or empty when missing. Through a proxy the target is the whole address.
            const QList<QByteArray> first = data.left(data.indexOf("\r\n")).split(' ');
            m_pending.remove(socket);
            QString path = QString::fromUtf8(first.value(1));
            // The query is dropped, so "/a.html?x=1" is recorded and served as "/a.html".
            path = path.left(path.indexOf(u'?') < 0 ? path.size() : path.indexOf(u'?'));
            requests << path;
            respond(socket, path);
        });
    }

    void respond(QTcpSocket *socket, const QString &path)
    {
        QByteArray body;
        bool found = true;
        // A reply set by the test wins over any file of that path and is always answered with 200.
        if (m_replies.contains(path)) {
            body = m_replies.value(path);
        } else {
            // mid(1) drops the leading slash so the path joins under the root.
            QFile file(QDir(m_root).filePath(path.mid(1)));
            // A path containing ".." is refused with 404 whether or not such a file exists.
            found = !path.contains(QStringLiteral("..")) && file.open(QIODevice::ReadOnly);
            body = found ? file.readAll() : QByteArray("not found");
        }
        QByteArray type = "text/plain; charset=utf-8";
        if (path.endsWith(QStringLiteral(".html")) || path.endsWith(QStringLiteral(".htm")))
            type = "text/html; charset=utf-8";
        QByteArray head = found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n";
        // Content-Length together with Connection: close tells the client where the body ends.
        head += "Content-Type: " + type + "\r\nContent-Length: " + QByteArray::number(body.size()) +
            "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n";
        socket->write(head + body);
        socket->disconnectFromHost();
    }

    QString m_root;
    QHash<QString, QByteArray> m_replies;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

// Sends every request of the program, whatever its host, to the server: a
// proxy request names the whole address ("http://host/path").
struct ProxyThrough
{
    explicit ProxyThrough(const LoopbackServer &server)
    {
        // The setting holds for the whole application until this object is destroyed.
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), server.serverPort()));
    }
    // The destructor leaves the application with no proxy, whatever was set before construction.
    ~ProxyThrough() { QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy)); }
};
