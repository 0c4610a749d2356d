// The balance simulator's budget: how fast a whole match plays, what a frame of a steady wave
// costs and allocates, and the peak memory of a 99-wave match.
//
//   Sim/greedy_99_waves_watched  the same match with nothing left out (as if a viewer watched:
//                            effect animations, aiming turns, button tints, floating texts,
//                            animation poses), the reference for the next one
//   Sim/greedy_99_waves      one 99-wave match of the greedy strategy, seed 1, on one core, as the
//                            simulator plays it (what only a viewer sees left out);
//                            x_real_time = simulated seconds per wall second (goal: 20000 or more),
//                            x_watched = its x_real_time over the watched match's
//   Sim/steady_wave_frame    frames of wave 6 while the ghost attacks (greedy, seed 1, hands off):
//                            time and heap_allocs_per_frame of the game's frame (goal: 0)
//   Sim/steady_wave_with_player  the same frames with the greedy player thinking, tapping and
//                            shopping: allocations of the frames and of the strategy's turns
//   Sim/peak_memory_99_waves the 99-wave match in a child process: its peak resident set size
//   Sim/ghost_<strategy>_60_minutes  one second-mode match (seed 1, at most 60 game minutes) of the
//                            ghost strategy on one core; x_real_time (goal: 5000 or more)
//   Sim/ghost_walk_frame     frames of the hunter walking the corridor to its first door (no menu
//                            open): heap_allocs_per_frame of the frame and the strategy's turn (goal: 0)
//   Sim/peak_memory_ghost_shopper  the shopper's match in a child process: its peak resident set size
//   Reference/empty_frame    one frame of the runtime with an empty scene (the same machine's unit)
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/core/Context.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/scenes/FirstModeScene.hpp"
#include "game/scenes/HomeScene.hpp"
#include "game/scenes/SecondModeScene.hpp"
#include "game/sim/MatchDriver.hpp"
#include "support/AllocCounter.hpp"

namespace {

void RegisterMatchScenes(engine::Context& c) {
    c.Scenes().Register(scenes::kHomeScene, "Home", scenes::BuildHomeScene);
    c.Scenes().Register(scenes::kFirstModeScene, "FirstMode", scenes::BuildFirstModeScene);
    c.Scenes().Register(scenes::kSecondModeScene, "SecondMode", scenes::BuildSecondModeScene);
}

sim::MatchOptions Ghost(const char* strategy) {
    sim::MatchOptions o;
    o.mode = 2;
    o.strategy = strategy;
    o.seed = 1;
    o.minutes = 60;
    return o;
}

sim::MatchOptions Greedy(int waves, bool skipPresentation = true) {
    sim::MatchOptions o;
    o.strategy = "greedy";
    o.seed = 1;
    o.waves = waves;
    o.skipPresentation = skipPresentation;
    return o;
}

double g_emptyFrameNs = 0;
double g_watchedRealTime = 0; // x_real_time of the watched match, measured first

void ReferenceEmptyFrame(benchmark::State& state) {
    engine::Engine engine;
    engine::Context::Scope scope(engine.context());
    engine.context().Scenes().Register(0, "Empty", [](engine::Scene&) {});
    engine.context().Scenes().LoadSceneNow(0);
    for (auto _ : state)
        engine.Frame(1.0 / 60.0);
    const auto start = std::chrono::steady_clock::now();
    constexpr int kFrames = 20000;
    for (int i = 0; i < kFrames; ++i)
        engine.Frame(1.0 / 60.0);
    g_emptyFrameNs =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() / kFrames;
    state.counters["ns_per_frame"] = g_emptyFrameNs;
}

// One greedy match; state.range(1) = 1 plays it watched (nothing left out).
void GreedyWholeMatch(benchmark::State& state) {
    const int waves = static_cast<int>(state.range(0));
    const bool watched = state.range(1) != 0;
    sim::MatchReport report;
    for (auto _ : state) {
        sim::MatchDriver driver(Greedy(waves, !watched), RegisterMatchScenes);
        report = driver.Run();
    }
    if (report.end != sim::MatchEnd::Completed) {
        state.SkipWithError(("the match did not complete: " + report.endDetail).c_str());
        return;
    }
    const double realTime = report.simulatedSeconds / report.wallSeconds;
    state.counters["simulated_s"] = report.simulatedSeconds;
    state.counters["wall_s"] = report.wallSeconds;
    state.counters["x_real_time"] = realTime;
    state.counters["frames"] = static_cast<double>(report.frames);
    state.counters["us_per_frame"] = report.wallSeconds * 1e6 / static_cast<double>(report.frames);
    state.counters["waves_survived"] = report.Survived();
    if (watched)
        g_watchedRealTime = realTime;
    else if (g_watchedRealTime > 0)
        state.counters["x_watched"] = realTime / g_watchedRealTime;
}

// Plays greedy up to wave kWave and a second into its attack (turrets firing, the door taking
// hits); false when the match ended before.
constexpr int kWave = 6;
bool PlayIntoWave(sim::MatchDriver& driver) {
    if (!driver.Begin()) return false;
    auto attacking = [&] {
        return driver.observer().phase() == sim::WaveObserver::Phase::Attacking &&
               driver.observer().Waves().size() + 1 >= static_cast<size_t>(kWave);
    };
    while (!attacking())
        if (!driver.Step()) return false;
    for (int i = 0; i < 60; ++i)
        driver.Step();
    return true;
}

// The game's own frames in a steady wave: the player keeps their hands off (no taps, no menus).
void SteadyWaveFrame(benchmark::State& state) {
    sim::MatchDriver driver(Greedy(99), RegisterMatchScenes);
    if (!PlayIntoWave(driver)) {
        state.SkipWithError("the match ended before the wave");
        return;
    }
    for (int i = 0; i < 30; ++i) // a gesture under way finishes
        driver.Advance();
    uint64_t allocs = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t before = bench::HeapAllocations();
        driver.Advance();
        allocs += bench::HeapAllocations() - before;
        ++frames;
    }
    state.counters["heap_allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    state.counters["still_attacking"] =
        driver.observer().phase() == sim::WaveObserver::Phase::Attacking ? 1 : 0;
    if (g_emptyFrameNs > 0) state.counters["empty_frame_ns"] = g_emptyFrameNs;
}

// Frames played with the strategy at the controls, its turns' heap allocations counted apart from
// the game frame's: reports both per frame and returns their sum per frame.
double CountFrameAllocations(benchmark::State& state, sim::MatchDriver& driver) {
    uint64_t frameAllocs = 0, thinkAllocs = 0, frames = 0;
    for (auto _ : state) {
        const uint64_t a0 = bench::HeapAllocations();
        driver.ThinkIfDue();
        const uint64_t a1 = bench::HeapAllocations();
        driver.Advance();
        const uint64_t a2 = bench::HeapAllocations();
        thinkAllocs += a1 - a0;
        frameAllocs += a2 - a1;
        ++frames;
    }
    const double n = static_cast<double>(std::max<uint64_t>(frames, 1));
    state.counters["frame_allocs_per_frame"] = static_cast<double>(frameAllocs) / n;
    state.counters["strategy_allocs_per_frame"] = static_cast<double>(thinkAllocs) / n;
    return static_cast<double>(frameAllocs + thinkAllocs) / n;
}

// The same wave with the greedy player at the controls: its looks at the game, its taps and menus.
void SteadyWaveWithPlayer(benchmark::State& state) {
    sim::MatchDriver driver(Greedy(99), RegisterMatchScenes);
    if (!PlayIntoWave(driver)) {
        state.SkipWithError("the match ended before the wave");
        return;
    }
    CountFrameAllocations(state, driver);
}

// One second-mode match; state.range(0) picks the strategy.
const char* const kGhostStrategies[] = {"hunter", "shopper"};
void GhostWholeMatch(benchmark::State& state) {
    sim::MatchReport report;
    for (auto _ : state) {
        sim::MatchDriver driver(Ghost(kGhostStrategies[state.range(0)]), RegisterMatchScenes);
        report = driver.Run();
    }
    if (report.end == sim::MatchEnd::Failed || report.end == sim::MatchEnd::Stalled) {
        state.SkipWithError(("the match did not play: " + report.endDetail).c_str());
        return;
    }
    state.counters["simulated_s"] = report.simulatedSeconds;
    state.counters["x_real_time"] = report.simulatedSeconds / report.wallSeconds;
    state.counters["frames"] = static_cast<double>(report.frames);
    state.counters["us_per_frame"] = report.wallSeconds * 1e6 / static_cast<double>(report.frames);
    state.counters["kills"] = report.Kills();
    state.counters["won"] = report.end == sim::MatchEnd::Won ? 1 : 0;
}

// The hunter on its way down the corridor to its first door: the strategy's turn and the frame.
void GhostWalkFrame(benchmark::State& state) {
    sim::MatchDriver driver(Ghost("hunter"), RegisterMatchScenes);
    if (!driver.Begin()) {
        state.SkipWithError("the match could not start");
        return;
    }
    // The opening hold is over at 6 s; a second later the ghost walks its planned path.
    while (driver.frames() < 7 * 60)
        if (!driver.Step()) {
            state.SkipWithError("the match ended before the walk");
            return;
        }
    state.counters["heap_allocs_per_frame"] = CountFrameAllocations(state, driver);
}

void PeakMemory(benchmark::State& state) {
    const int waves = static_cast<int>(state.range(0));
    double peakMb = 0;
    for (auto _ : state) {
        // In a child process of its own, so that the peak is the match's alone.
        pid_t child = fork();
        if (child == 0) {
            sim::MatchDriver driver(waves > 0 ? Greedy(waves) : Ghost("shopper"), RegisterMatchScenes);
            sim::MatchReport report = driver.Run();
            const bool played = report.end != sim::MatchEnd::Failed && report.end != sim::MatchEnd::Stalled;
            _exit(played ? 0 : 1);
        }
        int status = 0;
        struct rusage usage {};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the match in the child process failed");
            return;
        }
        peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    }
    state.counters["peak_rss_MB"] = peakMb;
}

} // namespace

BENCHMARK(ReferenceEmptyFrame)->Name("Reference/empty_frame");
BENCHMARK(GreedyWholeMatch)
    ->Name("Sim/greedy_99_waves_watched")
    ->Args({99, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(GreedyWholeMatch)
    ->Name("Sim/greedy_99_waves")
    ->Args({99, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(SteadyWaveFrame)->Name("Sim/steady_wave_frame")->Iterations(600)->Unit(benchmark::kMicrosecond);
BENCHMARK(SteadyWaveWithPlayer)
    ->Name("Sim/steady_wave_with_player")
    ->Iterations(600)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PeakMemory)->Name("Sim/peak_memory_99_waves")->Arg(99)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(GhostWholeMatch)
    ->Name("Sim/ghost_hunter_60_minutes")
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(GhostWholeMatch)
    ->Name("Sim/ghost_shopper_60_minutes")
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(GhostWalkFrame)->Name("Sim/ghost_walk_frame")->Iterations(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(PeakMemory)->Name("Sim/peak_memory_ghost_shopper")->Arg(0)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
