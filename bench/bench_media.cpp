// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the background music and the cost of keeping it playing.
#include "media/commandlayer.h"
#include "media/musicplayer.h"
#include "model/clock.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <chrono>
#include <filesystem>
#include <thread>

#include <sys/resource.h>

using namespace revo;

namespace {

// The build writes the tune beside the program, one folder up from here.
QString defaultTune()
{
    const auto exe = std::filesystem::canonical("/proc/self/exe");
    return QString::fromStdString((exe.parent_path().parent_path() / "bin" / "FRNDSHIP.MID").string());
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

constexpr double OpenPlayTargetMs = 200;
constexpr double IdleCpuTargetPercent = 5;

} // namespace

// As at start-up: a fresh command layer, so the SoundFont is loaded and the output opened.
static void BM_OpenAndPlayDefaultTune(benchmark::State &state)
{
    SystemClock clock;
    const QString tune = defaultTune();
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto layer = createMediaCommandLayer();
        MusicPlayer player(clock, *layer);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        player.open(tune);
        player.play();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        if (player.status() != QLatin1String("playing"))
            state.SkipWithError("the default tune does not play");
        player.stop();
        player.close();
        layer.reset();
        state.ResumeTiming();
    }
    const double ms = totalMs / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    state.counters["target_ms"] = OpenPlayTargetMs;
    state.counters["ratio"] = ms / OpenPlayTargetMs;
}
BENCHMARK(BM_OpenAndPlayDefaultTune)->Unit(benchmark::kMillisecond)->Iterations(5);

// Restarting the music on the same layer: the synthesiser is kept between songs.
static void BM_ReopenAndPlayDefaultTune(benchmark::State &state)
{
    SystemClock clock;
    auto layer = createMediaCommandLayer();
    MusicPlayer player(clock, *layer);
    const QString tune = defaultTune();
    player.open(tune);
    for (auto _ : state) {
        player.close();
        player.open(tune);
        player.play();
    }
    player.stop();
    player.close();
}
BENCHMARK(BM_ReopenAndPlayDefaultTune)->Unit(benchmark::kMillisecond)->Iterations(10);

// Process CPU time while the tune plays and the program otherwise waits.
static void BM_IdleCpuWhilePlaying(benchmark::State &state)
{
    SystemClock clock;
    auto layer = createMediaCommandLayer();
    MusicPlayer player(clock, *layer);
    player.open(defaultTune());
    player.play();
    double percent = 0;
    for (auto _ : state) {
        const double cpuBefore = processCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::seconds(3));
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        percent = 100.0 * (processCpuSeconds() - cpuBefore) / wall;
        if (player.status() != QLatin1String("playing"))
            state.SkipWithError("the default tune stopped early");
    }
    player.stop();
    player.close();
    state.counters["cpu_percent"] = percent;
    state.counters["target_percent"] = IdleCpuTargetPercent;
    state.counters["ratio"] = percent / IdleCpuTargetPercent;
}
BENCHMARK(BM_IdleCpuWhilePlaying)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
