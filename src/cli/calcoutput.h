#pragma once

#include "cli/calccommands.h"
#include "cli/calcoptions.h"

#include <QByteArray>
#include <cstdio>

namespace revo::calc {

// A command's answer: into the --output file through the one file writer, or
// to stdout (no --output, or "-o -"). Returns the exit code; a failure is noted
// on stderr.
int deliver(const Options &o, Environment &env, const QByteArray &bytes);

// Writes the collected answer to the real stdout, checking every byte: a full
// or failing stdout is a message and ExitFailed; a reader that has gone (EPIPE)
// ends the program quietly, as other command-line tools do.
int flushStandardOutput(const QByteArray &out, int code);

} // namespace revo::calc
