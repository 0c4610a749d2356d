#pragma once
// Plays one match headless, as fast as the machine allows, with a strategy at the controls: a
// first-mode match (scene 1), reported wave by wave, or a second-mode match (scene 2), reported by
// sleeper and by minute (GhostObserver) until the ghost wins, is lost, or the minutes run out.
//
// Each match gets a fresh engine context of its own, bound to the calling thread from Begin to the
// driver's destruction: seeded random numbers, a manual play-time clock, an in-memory preference
// store, English as the device language, analytics kept in memory, and the local ad network set up
// from the ads mode (Watch: interstitials and rewarded ads fill and rewarded ads are watched to the
// end; Skip: they fill and are closed early; None: nothing fills). The build's scenes are
// registered through `registrar`; scene 1 is loaded, the tunable overrides are applied, and frames
// of `frameStep` unscaled seconds run until the asked waves are decided, the match is lost, or it
// stalls.
//
// The same options (seed, strategy, waves, ads, frame step, settings) give the same report, byte
// for byte, wall-clock seconds aside. Matches on different threads share nothing.
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Context.hpp"
#include "game/sim/GhostObserver.hpp"
#include "game/sim/MatchReport.hpp"
#include "game/sim/PlayerInput.hpp"
#include "game/sim/PlayerView.hpp"
#include "game/sim/SimOptions.hpp"
#include "game/sim/WaveObserver.hpp"

namespace engine {
class Engine;
}

namespace sim {

class Strategy;

// Registers the build's scenes in a fresh context (scene 1 must be the first-mode match).
using SceneRegistrar = std::function<void(engine::Context&)>;

// Called after every decided wave: waves done, waves asked, simulated seconds so far.
using ProgressFn = std::function<void(int done, int asked, double simulatedSeconds)>;

class MatchDriver {
public:
    static constexpr int kMatchScene = 1;
    static constexpr int kGhostMatchScene = 2;

    MatchDriver(MatchOptions options, SceneRegistrar registrar);
    ~MatchDriver();
    MatchDriver(const MatchDriver&) = delete;
    MatchDriver& operator=(const MatchDriver&) = delete;

    void SetProgress(ProgressFn progress) { m_progress = std::move(progress); }
    // Plays back `events` (the input record of an earlier match) instead of asking the strategy.
    void SetReplay(std::vector<InputEvent> events);

    // The whole match: Begin, Step until it ends, Finish.
    MatchReport Run();

    // Step by step (benchmarks and tests). Begin sets the match up and binds its context to the
    // thread; false when it cannot be played (Finish says why). Step runs one frame (the strategy
    // thinks first when due) and returns false once the match is over.
    bool Begin();
    bool Step() {
        ThinkIfDue();
        return Advance();
    }
    MatchReport Finish();
    // Step's halves: the strategy's turn (when due and no gesture is under way), and the frame with
    // the wave bookkeeping after it.
    void ThinkIfDue();
    bool Advance();

    // Valid between Begin and the driver's destruction.
    engine::Context& context();
    const WaveObserver& observer() const { return m_observer; }
    const GhostObserver& ghostObserver() const { return m_ghostObserver; }
    uint64_t frames() const { return m_frame; }

private:
    void End(MatchEnd end, std::string detail);
    bool AdvanceGhostMatch(double simulated);

    MatchOptions m_options;
    SceneRegistrar m_registrar;
    ProgressFn m_progress;
    std::vector<InputEvent> m_replay;
    bool m_replaying = false;

    std::chrono::steady_clock::time_point m_wallStart;
    MatchReport m_report;
    bool m_over = false;

    // Declared in this order so that the context is released last, after everything holding into it.
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<engine::Context::Scope> m_scope;
    std::unique_ptr<Strategy> m_strategy;
    PlayerView m_view;
    PlayerInput m_input;
    WaveObserver m_observer;
    GhostObserver m_ghostObserver;
    uint64_t m_frame = 0;
    double m_nextThink = 0;
    double m_lastProgress = 0;
    std::chrono::steady_clock::time_point m_lastProgressWall;
    size_t m_decided = 0;
};

} // namespace sim
