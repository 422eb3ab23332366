// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the version file: the published file, and the largest reply the
// check accepts (1 MB without markers), which is the worst it ever parses.
#include "storage/textfile.h"
#include "web/versionfile.h"

#include <QFile>

#include <benchmark/benchmark.h>

using namespace revo;

static QByteArray shippedFile()
{
    // scripts/bench runs from the source folder.
    const QString root = qEnvironmentVariable("REVO_SOURCE_DIR", QStringLiteral("."));
    QFile f(root + QStringLiteral("/site/cn/cyclora/version/version220.txt"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

static void BM_ParseShippedVersionFile(benchmark::State &state)
{
    const QByteArray bytes = shippedFile();
    if (bytes.isEmpty())
        state.SkipWithError("shipped version file not found");
    for (auto _ : state)
        benchmark::DoNotOptimize(parseVersionFile(decodeText(bytes), 221));
}
BENCHMARK(BM_ParseShippedVersionFile)->Unit(benchmark::kMicrosecond);

static void BM_ParseLargestReply(benchmark::State &state)
{
    const QByteArray bytes(VersionFileMaxBytes, 'x');
    for (auto _ : state)
        benchmark::DoNotOptimize(parseVersionFile(decodeText(bytes), 221));
}
BENCHMARK(BM_ParseLargestReply)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
