// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

namespace revo::calc {

// Exit codes: a finished command, a failure of the machine (a file that
// cannot be written or read), bad input (the message tells which rule).
inline constexpr int ExitOk = 0;
inline constexpr int ExitFailed = 1;
inline constexpr int ExitBadInput = 2;

// Where a command writes and what it knows of the world.
struct Environment
{
    QDate today;
    QString executableFolder;
    QString userDataFolder;
    // Filled by the command: the answer (stdout) and the notes and messages (stderr).
    QByteArray out;
    QByteArray err;
    // When set, a long answer for stdout is written through it a part at a time instead of
    // collected in out; false: the part could not be written.
    std::function<bool(const QByteArray &)> writeOut;
};

// Runs one command line (without the program's name).
int run(const QStringList &arguments, Environment &env);

// Whether the command draws (and so needs the GUI's painting and fonts).
bool drawsPictures(const QStringList &arguments);

} // namespace revo::calc
