// SPDX-License-Identifier: GPL-3.0-or-later
// Register and settings records as they come from files written by anyone.
#include "app/settings.h"
#include "registers/data/register.h"
#include "storage/records.h"
#include "storage/textfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList lines = revo::splitLines(revo::decodeText(bytes));
    for (const QString &line : lines) {
        const QStringList fields = revo::parseRecord(line);
        revo::speedFromRecord(fields);
        revo::musicFromRecord(fields, QStringLiteral("/tmp"));
        revo::selectionFromRecord(fields);
        if (auto p = revo::Register::parseLine(line)) {
            // Fixed widths are what every reader of a register relies on.
            if (p->year.size() != 4 || p->month.size() != 2 || p->day.size() != 2)
                __builtin_trap();
            p->birthDate();
            revo::Register::recordLine(*p);
        }
    }
    return 0;
}
