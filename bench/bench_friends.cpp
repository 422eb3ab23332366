// SPDX-License-Identifier: GPL-3.0-or-later
// Partner search: the bit-set counter against the written-out loop of six
// sines per day, on the window's initial contents, and over the whole range.
#include "engines/partnersearch.h"
#include "model/calendar.h"
#include "support/literalinstep.h"

#include <benchmark/benchmark.h>


#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace revo;

namespace {

// These bounds are both included: literalSearch walks from first to last, and printRatios reports
// DayCount(first, last) + 1 candidates.
const PartnerDates InitialContents{QDate(1966, 9, 29), QDate(1966, 9, 30), QDate(1976, 9, 30)};
// The caption printed in printRatios spells out these two bounds, so a change here must change
// that text too.
const PartnerDates WholeRange{QDate(1966, 9, 29), QDate(1000, 1, 1), QDate(9999, 12, 31)};

// BM_CounterInitialContents picks from this array by state.range(0) over DenseRange(0, 2), so a
// fourth wish also needs the range widened.
constexpr PartnerWish Wishes[] = {PartnerWish::Passionate, PartnerWish::Sweet, PartnerWish::Calm};

// Reference result: each candidate day is tested one by one, and accepted dates come out in
// ascending order. printRatios compares the counter's vector against it element by element. If
// first is after last, the result is empty.
std::vector<QDate> literalSearch(const PartnerDates &dates, PartnerWish wish)
{
    const QDate reference = partnerReferenceDate();
    const int userAge = DayCount(dates.user, reference);
    std::vector<QDate> accepted;
    for (QDate d = dates.first; d <= dates.last; d = AddDays(d, 1)) {
        if (wishAccepts(wish, literalInStepDays(userAge, DayCount(d, reference))))
            accepted.push_back(d);
    }
    return accepted;
}

// Processor time of this process: the machine may be busy with other work.
struct CpuTimer
{
    // Timing starts when the timer is constructed, so the declaration itself marks the start.
    double started = now();
    static double now()
    {
        timespec ts{};
        // This counts processor time of every thread in this process, not wall time.
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        // For example, tv_sec 2 and tv_nsec 500000000 give 2.5 seconds.
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
    }
    void restart() { started = now(); }
    double seconds() const { return now() - started; }
};

// One measured run per wish: the literal loop once, the counter at its best of several.
void printRatios()
{
    std::printf("Processor time.\nInitial contents, %d candidates:\n",
                DayCount(InitialContents.first, InitialContents.last) + 1);
    for (PartnerWish wish : Wishes) {
        CpuTimer t;
        const std::vector<QDate> literal = literalSearch(InitialContents, wish);
        const double literalSeconds = t.seconds();
        // Starting this high means the first run's time always becomes the best.
        double best = 1e9;
        std::vector<QDate> fast;
        // The counter is timed twenty times and keeps its minimum. The literal loop is slow, so it
        // runs only once.
        for (int i = 0; i < 20; ++i) {
            t.restart();
            fast = runPartnerSearch(InitialContents, wish);
            best = std::min(best, t.seconds());
        }
        // "identical" compares whole vectors, so any difference in order or in a duplicated date
        // prints NO.
        std::printf("  %s: literal %.3f s, counter %.3f ms, ratio %.0fx, %zu dates, identical: %s\n",
                    qPrintable(wishCaption(wish)), literalSeconds, best * 1e3, literalSeconds / best, fast.size(),
                    fast == literal ? "yes" : "NO");
    }
    CpuTimer t;
    const std::vector<QDate> all = runPartnerSearch(WholeRange, PartnerWish::Calm);
    std::printf("Whole range 1000-01-01 .. 9999-12-31 (%d candidates): counter %.3f s, %zu dates\n",
                DayCount(WholeRange.first, WholeRange.last) + 1, t.seconds(), all.size());
    // Flushed so these lines are written before the benchmark library prints its own table.
    std::fflush(stdout);
}

void BM_CounterInitialContents(benchmark::State &state)
{
    const PartnerWish wish = Wishes[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(runPartnerSearch(InitialContents, wish));
}
BENCHMARK(BM_CounterInitialContents)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_CounterWholeRange(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(runPartnerSearch(WholeRange, PartnerWish::Calm));
}
BENCHMARK(BM_CounterWholeRange)->Unit(benchmark::kMillisecond);

void BM_CounterSetUp(benchmark::State &state)
{
    // The benchmark times only building the counter for one user age. count(0) keeps the
    // construction from being optimised away.
    const int userAge = DayCount(InitialContents.user, partnerReferenceDate());
    for (auto _ : state) {
        InStepCounter counter(userAge);
        benchmark::DoNotOptimize(counter.count(0));
    }
}
BENCHMARK(BM_CounterSetUp)->Unit(benchmark::kMillisecond);

void BM_LiteralOneCandidate(benchmark::State &state)
{
    const int userAge = DayCount(InitialContents.user, partnerReferenceDate());
    // The age drops by one each iteration, so no two calls get the same candidate.
    int age = DayCount(InitialContents.first, partnerReferenceDate());
    for (auto _ : state)
        benchmark::DoNotOptimize(literalInStepDays(userAge, age--));
}
BENCHMARK(BM_LiteralOneCandidate)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // This runs before benchmark::Initialize, so the ratios print on every start, even when a
    // filter selects no benchmark.
    printRatios();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
