// SPDX-License-Identifier: GPL-3.0-or-later
#include "storage/records.h"

namespace revo {

QStringList parseRecord(const QString &line, bool *dropped)
{
    QStringList fields;
    bool lost = false;
    const qsizetype n = line.size();
    qsizetype i = 0;
    // A line that is empty or only blanks gives an empty list, not a list holding one empty field.
    if (line.trimmed().isEmpty())
        return fields;
    while (true) {
        while (i < n && (line.at(i) == u' ' || line.at(i) == u'\t'))
            ++i;
        QString field;
        if (i < n && line.at(i) == u'"') {
            // Traced: `"a b" x, c` gives "a b" and "c"; the " x" after the closing quote is not
            // blank, so lost becomes true.
            const qsizetype close = line.indexOf(u'"', i + 1);
            if (close < 0) {
                // An unclosed quote takes the rest of the line, blanks included, as the field.
                field = line.mid(i + 1);
                i = n;
            } else {
                field = line.mid(i + 1, close - i - 1);
                i = close + 1;
            }
            // Anything between the closing quote and the comma is dropped.
            const qsizetype comma = line.indexOf(u',', i);
            if (!QStringView(line).mid(i, (comma < 0 ? n : comma) - i).trimmed().isEmpty())
                lost = true;
            i = comma < 0 ? n : comma;
        } else {
            const qsizetype comma = line.indexOf(u',', i);
            const qsizetype end = comma < 0 ? n : comma;
            field = line.mid(i, end - i).trimmed();
            i = end;
        }
        fields << field;
        if (i >= n)
            break;
        // A trailing comma means one more field: "a," gives "a" and then an empty last field on
        // the next pass.
        ++i; // past the comma
    }
    if (dropped)
        *dropped = lost;
    return fields;
}

QString quoted(const QString &text)
{
    return u'"' + text + u'"';
}

bool quotable(const QString &text)
{
    return !text.contains(u'"');
}

} // namespace revo
