// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/calccommands.h"
#include "cli/calcoptions.h"
#include "storage/textfile.h"

#include <QByteArray>
#include <cstdio>

namespace revo::calc {

// A command's answer: into the --output file through the one file writer, or
// to stdout (no --output, or "-o -"). Returns the exit code; a failure is noted
// on stderr.
int deliver(const Options &o, Environment &env, const QByteArray &bytes);
// The same for an answer produced a part at a time, never held whole.
int deliverParts(const Options &o, Environment &env, const BytesProducer &produce);

// Writes the collected answer to the real stdout, checking every byte: a full
// or failing stdout is a message and ExitFailed; a reader that has gone (EPIPE)
// ends the program quietly, as other command-line tools do.
// streamError: the errno of a write that already failed while the answer streamed.
int flushStandardOutput(const QByteArray &out, int code, int streamError = 0);

} // namespace revo::calc
