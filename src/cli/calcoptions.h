// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace revo::calc {

// One option of a command: "--name VALUE" (or "--name=VALUE"), or a flag
// when it takes no value. A one-letter alias is written "-x".
//
// revo-calc parses its own options rather than through QCommandLineParser: that one's
// faults and help come in fixed English words, and ours must name the fault in the
// program's Chinese ("不认识的选项", "缺少值", the help's "用法：…选项："), refuse an option
// given twice, and take a value that starts with "-" and a digit.
struct OptionDefinition
{
    QString name;
    QString valueName; // empty: a flag
    QString help;
    QString alias = {}; // one letter, or empty; defaulted so option tables may leave it out
};

// The options of one command line after the command's name.
class Options
{
public:
    // The message of the first fault, in the program's words.
    std::optional<QString> parse(const QStringList &arguments, const std::vector<OptionDefinition> &definitions,
                                 int maxPositional);

    bool isSet(const QString &name) const { return m_values.contains(name); }
    QString value(const QString &name, const QString &fallback = {}) const { return m_values.value(name, fallback); }
    const QStringList &positional() const { return m_positional; }
    bool helpAsked() const { return m_help; }
    QStringList names() const { return m_values.keys(); }
    // A value worked out from others (a lunar birthday's solar date).
    void set(const QString &name, const QString &value) { m_values.insert(name, value); }

private:
    QHash<QString, QString> m_values;
    QStringList m_positional;
    bool m_help = false;
};

// "用法：…" with every option and its help, for --help.
QString helpText(const QString &usage, const QString &purpose, const std::vector<OptionDefinition> &definitions);

} // namespace revo::calc
