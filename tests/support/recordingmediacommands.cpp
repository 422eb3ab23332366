// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/recordingmediacommands.h"

namespace revo {

// Logs each command in order, fills reply only when a pointer is given, and returns the preset
// result.
int RecordingMediaCommands::send(const QString &command, QString *reply)
{
    sent.append(command);
    if (reply)
        *reply = replies.value(command);
    return result;
}

} // namespace revo
