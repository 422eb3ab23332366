// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/calcoptions.h"

namespace revo::calc {

// Stores arguments into m_values, m_positional and m_help; returns the first fault's message, or
// nullopt, leaving what was stored before a fault in place.
std::optional<QString> Options::parse(const QStringList &arguments, const std::vector<OptionDefinition> &definitions,
                                      int maxPositional)
{
    auto find = [&](const QString &word) -> const OptionDefinition * {
        for (const OptionDefinition &s : definitions) {
            if ((word.startsWith(QLatin1String("--")) && word.mid(2) == s.name) ||
                (!s.alias.isEmpty() && word == u'-' + s.alias))
                return &s;
        }
        return nullptr;
    };
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &word = arguments.at(i);
        // Caught before the table is searched, so every command takes it without defining it, and
        // giving it twice is no fault.
        if (word == u"--help" || word == u"-h") {
            m_help = true;
            continue;
        }
        // Positional: "-" or any single character, a word without a leading dash, or a dash then a
        // digit, so "-5" is a value, not an option.
        if (word.size() < 2 || !word.startsWith(u'-') || word.at(1).isDigit()) {
            if (m_positional.size() >= maxPositional)
                return QStringLiteral("多余的参数：%1").arg(word);
            m_positional << word;
            continue;
        }
        // "--size=800x480" gives key "--size"; index 0 cannot occur since the word begins with a
        // dash.
        const qsizetype equals = word.indexOf(u'=');
        const QString key = equals > 0 ? word.left(equals) : word;
        const OptionDefinition *option = find(key);
        if (!option)
            return QStringLiteral("不认识的选项：%1").arg(key);
        // Counted by long name, so "-o a --output b" is refused too.
        if (m_values.contains(option->name))
            return QStringLiteral("选项 --%1 只能给一次").arg(option->name);
        if (option->valueName.isEmpty()) {
            if (equals > 0)
                return QStringLiteral("选项 --%1 不带值").arg(option->name);
            m_values.insert(option->name, QString());
            continue;
        }
        if (equals > 0) {
            m_values.insert(option->name, word.mid(equals + 1));
        } else if (i + 1 < arguments.size() && !arguments.at(i + 1).startsWith(QLatin1String("--"))) {
            // The next option is no value: "--to --format ics" lacks its date.
            m_values.insert(option->name, arguments.at(++i));
        } else {
            // Reached at the last argument or before a word starting "--"; a one-dash word like
            // "-3" is taken as the value.
            return QStringLiteral("选项 --%1 缺少值").arg(option->name);
        }
    }
    return std::nullopt;
}

QString helpText(const QString &usage, const QString &purpose, const std::vector<OptionDefinition> &definitions)
{
    QString text = QStringLiteral("用法：") + usage + QStringLiteral("\n\n") + purpose + QStringLiteral("\n\n选项：\n");
    QStringList left;
    int width = 0;
    for (const OptionDefinition &s : definitions) {
        QString words =
            (s.alias.isEmpty() ? QString() : u'-' + s.alias + QStringLiteral(", ")) + QStringLiteral("--") + s.name;
        if (!s.valueName.isEmpty())
            words += u' ' + s.valueName;
        width = std::max(width, static_cast<int>(words.size()));
        left << words;
    }
    left << QStringLiteral("-h, --help");
    // Ten is the length of "-h, --help", the appended last row that indices past the definitions
    // land on.
    width = std::max(width, 10);
    for (qsizetype i = 0; i < left.size(); ++i) {
        const QString help = i < static_cast<qsizetype>(definitions.size()) ? definitions[static_cast<size_t>(i)].help
                                                                            : QStringLiteral("显示这段说明");
        // Pads to two past the widest entry without truncating: "-o, --output FILE" (17
        // characters) puts each help text at column 21.
        text += QStringLiteral("  ") + left[i].leftJustified(width + 2) + help + u'\n';
    }
    return text;
}

} // namespace revo::calc
