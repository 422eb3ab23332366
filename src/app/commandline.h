// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QTextStream>

#include <optional>

namespace revo {

// `revo --version` and `revo --help` print and end before any window exists,
// so they work without a display. Returns the exit status when the arguments
// ask for one of them, nothing when the program should start. The only other
// option, --folder DIR, is the program folder's (programfolder.h); a fault in
// the options is told on err and ends the program with status 2.
std::optional<int> answerInformationRequest(const QStringList &arguments, QTextStream &out, QTextStream &err);
// The same for main's arguments, printing to standard output.
std::optional<int> answerInformationRequest(int argc, char *argv[]);

} // namespace revo
