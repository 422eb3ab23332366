// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/calcoutput.h"

#include "storage/textfile.h"

#include <cerrno>
#include <unistd.h>

namespace revo::calc {

int deliver(const Options &o, Environment &env, const QByteArray &bytes)
{
    // The whole answer becomes a one-part producer, so both routes share deliverParts.
    return deliverParts(o, env, [&](const std::function<bool(const QByteArray &)> &write) { return write(bytes); });
}

int deliverParts(const Options &o, Environment &env, const BytesProducer &produce)
{
    const QString path = o.value(QStringLiteral("output"), QStringLiteral("-"));
    if (path == u"-") {
        if (env.writeOut)
            return produce(env.writeOut) ? ExitOk : ExitFailed;
        // Without a streaming writer the parts collect in env.out for flushStandardOutput, and the
        // producer's result is ignored.
        produce([&](const QByteArray &part) {
            env.out += part;
            return true;
        });
        return ExitOk;
    }
    // A blank or whitespace-only name is refused as bad input before any file is touched.
    if (path.trimmed().isEmpty()) {
        env.err += QStringLiteral("请给出输出文件的名字\n").toUtf8();
        return ExitBadInput;
    }
    const WriteResult written = writeParts(path, produce);
    if (!written.ok) {
        env.err += written.error.toUtf8() + '\n';
        return ExitFailed;
    }
    return ExitOk;
}

int flushStandardOutput(const QByteArray &out, int code, int streamError)
{
    // Flushes stdio first so anything it buffered precedes the raw descriptor writes.
    std::fflush(stdout);
    int error = streamError != 0 ? streamError : writeAll(STDOUT_FILENO, out);
    // Closing stdout surfaces delayed write errors; an interrupted close is not counted as
    // failure.
    if (error == 0 && ::close(STDOUT_FILENO) != 0 && errno != EINTR)
        error = errno;
    if (error == 0)
        return code;
    // A closed pipe still exits ExitFailed, only silently.
    if (error != EPIPE) {
        const QByteArray message =
            QStringLiteral("无法写出结果到标准输出：%1\n").arg(writeFailureCause(error)).toUtf8();
        writeAll(STDERR_FILENO, message);
    }
    return ExitFailed;
}

} // namespace revo::calc
