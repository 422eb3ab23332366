// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace revo {

// Comma-separated fields: a quoted field runs to its closing quote, an
// unquoted one to the next comma with surrounding blanks removed.
// dropped (when given) tells whether text was lost on the way: something
// between a closing quote and the next comma.
QStringList parseRecord(const QString &line, bool *dropped = nullptr);

// A text field written in double quotes, without escaping.
QString quoted(const QString &text);
// True when a text can be written as a quoted field (no double quote inside).
bool quotable(const QString &text);

} // namespace revo
