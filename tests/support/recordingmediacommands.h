// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "media/musicplayer.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace revo {

// Stands in for the command layer: records every command and answers from a table.
class RecordingMediaCommands : public MediaCommands
{
public:
    int send(const QString &command, QString *reply) override;

    QStringList sent;
    QHash<QString, QString> replies; // command -> reply
    int result = 0;
};

} // namespace revo
