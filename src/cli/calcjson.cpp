// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/calcjson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace revo::calc {

QByteArray jsonBytes(const QJsonValue &value)
{
    // Objects and arrays are written whole and compact, for example {"a":1}.
    if (value.isObject())
        return QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    if (value.isArray())
        return QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    // A lone value is written as the one item of a list, without the brackets.
    const QByteArray list = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    // A lone value is wrapped in a list and the brackets are then cut off. "x" becomes ["x"] and
    // then "x" with its quotes, 7 stays 7, and a null value becomes null.
    return list.sliced(1, list.size() - 2);
}

QByteArray isoDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

JsonObject &JsonObject::raw(const char *key, const QByteArray &json)
{
    // A comma goes before every field but the first. The key also goes through jsonBytes, so it is
    // quoted and escaped.
    if (!m_body.isEmpty())
        m_body += ',';
    m_body += jsonBytes(QString::fromLatin1(key)) + ':' + json;
    return *this;
}

JsonObject &JsonObject::text(const char *key, const QString &value)
{
    return this->value(key, value.isEmpty() ? QJsonValue() : QJsonValue(value));
}

JsonObject &JsonObject::number(const char *key, const std::optional<int> &value)
{
    return this->value(key, value ? QJsonValue(*value) : QJsonValue());
}

JsonObject &JsonObject::date(const char *key, const QDate &value)
{
    return this->value(key, value.isValid() ? QJsonValue(QString::fromLatin1(isoDate(value))) : QJsonValue());
}

QByteArray JsonObject::openList(const char *key) const
{
    // Works on a copy, so this object can still be written closed with bytes(). The result
    // purposely lacks the closing brackets.
    JsonObject open = *this;
    open.raw(key, "[");
    return '{' + open.m_body;
}

} // namespace revo::calc
