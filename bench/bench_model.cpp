// SPDX-License-Identifier: GPL-3.0-or-later
// Readouts and curve values of one person: the arithmetic under every redraw.
#include "model/cycles.h"

#include <benchmark/benchmark.h>

using namespace revo;

static void BM_ReadPerson(benchmark::State &state)
{
    const QDate birth(1979, 4, 26);
    QDate day(2006, 1, 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(readPerson(birth, day));
        // The date moves forward a day each iteration, so successive calls never repeat a date.
        day = day.addDays(1);
    }
}
BENCHMARK(BM_ReadPerson);

static void BM_ChartSweepValues(benchmark::State &state)
{
    const PersonReading r = readPerson(QDate(1979, 4, 26), QDate(2006, 1, 1));
    for (auto _ : state) {
        float sum = 0;
        // t runs from -20π to 80π in steps of 0.1. That is about 3,142 steps, and with three
        // cycles about 9,400 values per iteration.
        for (float t = float(-TwoPi * 10); t < float(TwoPi * 40); t += 0.1f) {
            // The first three entries of AllCycles line up with r.angles indices 0 to 2.
            for (size_t i = 0; i < 3; ++i)
                sum += chartCycleValue(t, period(AllCycles[i]), r.angles[i]);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ChartSweepValues)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
