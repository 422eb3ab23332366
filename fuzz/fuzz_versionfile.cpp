// SPDX-License-Identifier: GPL-3.0-or-later
// The version file comes from the network: any bytes at all.
#include "web/versionfile.h"

#include <QStringDecoder>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    QStringDecoder gbk("GBK");
    const QString text = gbk.decode(bytes);
    for (int running : {221, 0})
        revo::parseVersionFile(text, running);
    // Latin-1 keeps every byte as one character, so positions shift differently.
    revo::parseVersionFile(QString::fromLatin1(bytes), 221);
    return 0;
}
