// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace revo {

// One open file on one kind of device, driven by the command layer. Times are milliseconds.
class MediaDevice
{
public:
    virtual ~MediaDevice() = default;
    virtual bool open(const QString &file) = 0;
    virtual void play() = 0; // from the current position; from the start when at the end
    virtual void pause() = 0;
    virtual void stop() = 0;          // keeps the position
    virtual void seek(double ms) = 0; // stops, then moves
    virtual double lengthMs() = 0;
    virtual double positionMs() = 0;
    virtual QString mode() = 0; // "playing", "paused", "stopped" or "not ready"
};

} // namespace revo
