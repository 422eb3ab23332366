// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QJsonValue>
#include <QString>

#include <optional>

namespace revo::calc {

// One value as Qt's JSON writer writes it, compact.
QByteArray jsonBytes(const QJsonValue &value);

// "1979-04-26"
QByteArray isoDate(const QDate &date);

// A JSON object of revo-calc's answers. Its fields stay in the order given, as the
// answers have always been written and the tests pin ("command" and "query" first);
// QJsonObject would sort them. Every value goes through Qt's writer.
class JsonObject
{
public:
    JsonObject &value(const char *key, const QJsonValue &value) { return raw(key, jsonBytes(value)); }
    JsonObject &object(const char *key, const JsonObject &nested) { return raw(key, nested.bytes()); }
    // An empty text (a name not given) is null.
    JsonObject &text(const char *key, const QString &value);
    JsonObject &number(const char *key, const std::optional<int> &value); // null when none
    JsonObject &flag(const char *key, bool on) { return value(key, on); }
    JsonObject &date(const char *key, const QDate &value); // null when not a date
    QByteArray bytes() const { return '{' + m_body + '}'; }
    // The object with a list as its last field, left open for its items: the caller adds
    // them, comma-separated, and closes with "]}".
    QByteArray openList(const char *key) const;

private:
    JsonObject &raw(const char *key, const QByteArray &json);
    QByteArray m_body;
};

} // namespace revo::calc
