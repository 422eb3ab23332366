// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace revo::calc {

// Shows a desktop notification through the freedesktop notification service on the
// session bus; the message when no service takes it.
std::optional<QString> sendNotification(const QString &summary, const QString &body);

} // namespace revo::calc
