// SPDX-License-Identifier: GPL-3.0-or-later
// A Calendar.bin that someone edited or truncated.
#include "lunar/table/lunarlookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A single static folder serves the whole fuzzing run, and each input overwrites the same file
    // in it.
    static QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QString::fromLatin1(revo::CalendarFileName));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    // Two keys meet each table: a real date, and one built from three empty fields.
    for (const QString &key : {revo::lunarKey(QStringLiteral("1984"), QStringLiteral("10"), QStringLiteral("1")),
                               revo::lunarKey(QString(), QString(), QString())}) {
        const revo::LunarLookup found = revo::lookupLunarDate(path, key);
        revo::answerFor(found);
    }
    // The range label reads the same file a second way.
    revo::rangeLabel(path);
    return 0;
}
