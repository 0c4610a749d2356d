// Frame overhead of the runtime in steady state: 10,000 components (a third overriding Update, a
// third FixedUpdate, a third neither) and 1,000 waiting routines (half on time waits, half on
// next-frame waits, each waiting again as soon as it resumes), one fixed step per frame.
//
// Counters:
//   ns_per_component_frame  frame time divided by the number of components
//   heap_allocs_per_frame   operator new calls per frame (goal: 0)
//   x_reference             ns_per_component_frame over the cost of one call in
//                           Reference/virtual_loop, a plain loop of virtual calls over as many
//                           heap objects, measured in the same run
// Engine/start_routine shows that starting (and finishing) a routine reuses a recycled frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "support/AllocCounter.hpp"

namespace {

constexpr int kComponents = 10000;
constexpr int kComponentsPerObject = 4;
constexpr int kRoutines = 1000;
constexpr double kFrameSeconds = 0.02; // the default fixed step: exactly one per frame
constexpr int kWarmUpFrames = 300;

using Clock = std::chrono::steady_clock;

double NanosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// ---- reference: the least a frame could cost ----------------------------------------------------

struct Ticker {
    virtual ~Ticker() = default;
    virtual void Tick() = 0;
    int ticks = 0;
};
struct TickerA final : Ticker {
    void Tick() override { ++ticks; }
};
struct TickerB final : Ticker {
    void Tick() override { ticks += 2; }
};
struct TickerC final : Ticker {
    void Tick() override {}
};

double g_referenceNsPerCall = 0; // set by Reference/virtual_loop

struct ReferenceWorld {
    std::vector<std::unique_ptr<Ticker>> owned;
    std::vector<Ticker*> objects;
    ReferenceWorld() {
        for (int i = 0; i < kComponents; ++i) {
            if (i % 3 == 0)
                owned.push_back(std::make_unique<TickerA>());
            else if (i % 3 == 1)
                owned.push_back(std::make_unique<TickerB>());
            else
                owned.push_back(std::make_unique<TickerC>());
            objects.push_back(owned.back().get());
        }
    }
    void Pass() {
        for (Ticker* t : objects)
            t->Tick();
        benchmark::ClobberMemory();
    }
};

void ReferenceVirtualLoop(benchmark::State& state) {
    ReferenceWorld world;
    for (int i = 0; i < 100; ++i)
        world.Pass();
    Clock::time_point start = Clock::now();
    for (auto _ : state)
        world.Pass();
    g_referenceNsPerCall = NanosSince(start) / (static_cast<double>(state.iterations()) * kComponents);
    state.counters["ns_per_call"] = g_referenceNsPerCall;
}

// When the reference was filtered out of this run, a short measurement of its own.
double ReferenceNsPerCall() {
    if (g_referenceNsPerCall > 0) return g_referenceNsPerCall;
    ReferenceWorld world;
    int passes = 0;
    Clock::time_point start = Clock::now();
    while (NanosSince(start) < 2e8) {
        world.Pass();
        ++passes;
    }
    return NanosSince(start) / (static_cast<double>(passes) * kComponents);
}

// ---- the engine -----------------------------------------------------------------------------------

struct Updating : engine::Component {
    ENGINE_COMPONENT(Updating, engine::Component)
    int ticks = 0;
    void Update() override { ++ticks; }
};
struct Fixed : engine::Component {
    ENGINE_COMPONENT(Fixed, engine::Component)
    int ticks = 0;
    void FixedUpdate() override { ticks += 2; }
};
struct Idle : engine::Component {
    ENGINE_COMPONENT(Idle, engine::Component)
    engine::Routine Timed(float seconds) {
        for (;;)
            co_await engine::WaitForSeconds(seconds);
    }
    engine::Routine EveryFrame() {
        for (;;)
            co_await engine::NextFrame();
    }
    engine::Routine Quick(int& counter) {
        ++counter;
        co_return;
    }
};

struct EngineWorld {
    engine::Engine engine;
    std::vector<Idle*> idle;
    EngineWorld() {
        engine::Context::Scope scope(engine.context());
        engine.context().Scenes().Register(0, "Bench", [this](engine::Scene& s) {
            engine::GameObject* go = nullptr;
            for (int i = 0; i < kComponents; ++i) {
                if (i % kComponentsPerObject == 0) go = s.CreateGameObject("object");
                if (i % 3 == 0)
                    go->AddComponent<Updating>();
                else if (i % 3 == 1)
                    go->AddComponent<Fixed>();
                else
                    idle.push_back(go->AddComponent<Idle>());
            }
        });
        engine.context().Scenes().LoadSceneNow(0);
        for (int i = 0; i < kRoutines; ++i) {
            Idle* owner = idle[static_cast<size_t>(i) % idle.size()];
            if (i % 2 == 0)
                owner->StartRoutine(owner->Timed(0.02f * static_cast<float>(1 + i % 7)));
            else
                owner->StartRoutine(owner->EveryFrame());
        }
        for (int i = 0; i < kWarmUpFrames; ++i)
            engine.Frame(kFrameSeconds);
    }
};

void EngineFrame(benchmark::State& state) {
    EngineWorld world;
    const uint64_t allocationsBefore = bench::HeapAllocations();
    Clock::time_point start = Clock::now();
    for (auto _ : state)
        world.engine.Frame(kFrameSeconds);
    const double ns = NanosSince(start);
    const double frames = static_cast<double>(state.iterations());
    const double allocations = static_cast<double>(bench::HeapAllocations() - allocationsBefore);
    const double perComponent = ns / (frames * kComponents);
    state.counters["ns_per_component_frame"] = perComponent;
    state.counters["heap_allocs_per_frame"] = allocations / frames;
    state.counters["x_reference"] = perComponent / ReferenceNsPerCall();
}

void EngineStartRoutine(benchmark::State& state) {
    EngineWorld world;
    engine::Context::Scope scope(world.engine.context());
    Idle* owner = world.idle.front();
    int counter = 0;
    for (int i = 0; i < 100; ++i)
        owner->StartRoutine(owner->Quick(counter));
    const uint64_t allocationsBefore = bench::HeapAllocations();
    for (auto _ : state)
        owner->StartRoutine(owner->Quick(counter));
    benchmark::DoNotOptimize(counter);
    state.counters["heap_allocs_per_start"] =
        static_cast<double>(bench::HeapAllocations() - allocationsBefore) /
        static_cast<double>(state.iterations());
}

} // namespace

int main(int argc, char** argv) {
    // Registered in this order so that the reference has been measured when the frame reports
    // its ratio.
    benchmark::RegisterBenchmark("Reference/virtual_loop", ReferenceVirtualLoop);
    benchmark::RegisterBenchmark("Engine/frame", EngineFrame);
    benchmark::RegisterBenchmark("Engine/start_routine", EngineStartRoutine);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
