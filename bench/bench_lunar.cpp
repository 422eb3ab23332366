// SPDX-License-Identifier: GPL-3.0-or-later
// One lookup reads and scans the whole lunar table, as the converter does.
#include "lunar/table/lunarlookup.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <filesystem>

using namespace revo;

namespace {
// The build writes the table beside the program, one folder up from here.
QString tablePath()
{
    const auto exe = std::filesystem::canonical("/proc/self/exe");
    return QString::fromStdString((exe.parent_path().parent_path() / "bin" / CalendarFileName).string());
}
} // namespace

static void BM_LookupLeapMonthDate(benchmark::State &state)
{
    const QString path = tablePath();
    const QString key = lunarKey(QStringLiteral("2020"), QStringLiteral("4"), QStringLiteral("1"));
    for (auto _ : state) {
        const LunarLookup r = lookupLunarDate(path, key);
        if (r.second.isEmpty())
            state.SkipWithError("table missing or leap month not found");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_LookupLeapMonthDate)->Unit(benchmark::kMillisecond);

static void BM_LookupNotFound(benchmark::State &state)
{
    const QString path = tablePath();
    const QString key = lunarKey(QStringLiteral("66"), QStringLiteral("13"), QStringLiteral("31"));
    for (auto _ : state)
        benchmark::DoNotOptimize(lookupLunarDate(path, key));
}
BENCHMARK(BM_LookupNotFound)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
