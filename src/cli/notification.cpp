// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/notification.h"


#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

namespace revo::calc {

// Returns no value on success; otherwise it returns a message saying whether the session bus or
// the notification service failed.
std::optional<QString> sendNotification(const QString &summary, const QString &body)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return QStringLiteral("无法发出桌面通知：没有会话总线（%1）").arg(bus.lastError().message());
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // Arguments of the freedesktop Notify call: application name, replaces-id 0 (a new
    // notification), icon, summary, body, no actions, no hints, and an expire timeout of −1 (the
    // server's default).
    call << QStringLiteral("律动通") << 0u << QStringLiteral("revo") << summary << body << QStringList()
         << QVariantMap() << -1;
    // Blocks for up to 10000 ms (10 seconds) waiting for the service's reply.
    const QDBusReply<uint> reply = bus.call(call, QDBus::Block, 10000);
    if (!reply.isValid())
        return QStringLiteral("无法发出桌面通知：没有通知服务回答（%1）").arg(reply.error().message());
    return std::nullopt;
}

} // namespace revo::calc
