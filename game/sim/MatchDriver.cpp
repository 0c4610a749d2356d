/*
 * Sets a match up, runs it frame by frame and gathers its report. Begin checks the options, binds
 * a fresh context and loads the scene; each step then lets the strategy fill the input, feeds that
 * input to the engine, runs one frame and asks an observer what changed. The frame count times the
 * frame step is the simulated time that paces both the strategy and the stall test. End records
 * why the match stopped and sets m_over, after which both halves of a step do nothing. Finish can
 * be called after a failed Begin too, and then carries the reason.
 */
#include "game/sim/MatchDriver.hpp"

#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioJournal.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/PlayClock.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/sdk/platform/AttributionEventSink.hpp"
#include "game/sdk/platform/LocalAdSettings.hpp"
#include "game/services/KYRLocalizationSystem.hpp"
#include "game/sim/PlayerInput.hpp"
#include "game/sim/PlayerView.hpp"
#include "game/sim/ReportFormat.hpp"
#include "game/sim/Strategy.hpp"
#include "game/sim/TunableOverrides.hpp"
#include "game/sim/WaveObserver.hpp"

namespace sim {

namespace {

// Fixed rather than read from the machine, so that equal options see equal times.
constexpr int64_t kClockStart = 1'700'000'000;
// Players register in their first frame; a match without them by then never has a wave.
constexpr uint64_t kPlayersByFrame = 10;

nlohmann::json AdSettingsFor(AdsMode mode) {
    switch (mode) {
    case AdsMode::Watch:
        return {{"interstitial", true}, {"rewarded", true}, {"rewardedOutcome", "reward"}};
    case AdsMode::Skip:
        return {{"interstitial", true}, {"rewarded", true}, {"rewardedOutcome", "skip"}};
    case AdsMode::None:
        return {{"interstitial", false}, {"rewarded", false}};
    }
    return nlohmann::json::object();
}

} // namespace

MatchDriver::MatchDriver(MatchOptions options, SceneRegistrar registrar)
    : m_options(std::move(options)), m_registrar(std::move(registrar)) {}

MatchDriver::~MatchDriver() {
    // Everything holding into the context goes while it is still bound.
    m_strategy.reset();
    // Assigning an empty object drops what the old one held. The scope that binds the context goes
    // after these, and the engine that holds the context goes last.
    m_observer = WaveObserver{};
    m_ghostObserver = GhostObserver{};
    m_view = PlayerView{};
    m_scope.reset();
    m_engine.reset();
}

// Has to come before Begin, which reads the flag to decide whether a strategy is made and whether
// the events go to the input. An empty list still counts as a replay, so no strategy plays.
void MatchDriver::SetReplay(std::vector<InputEvent> events) {
    m_replay = std::move(events);
    m_replaying = true;
}

// Needs a Begin that got past its option checks; until then m_engine is null.
engine::Context& MatchDriver::context() {
    return m_engine->context();
}

// A second call would replace the first end and its detail, so callers return right after it.
void MatchDriver::End(MatchEnd end, std::string detail) {
    m_over = true;
    m_report.end = end;
    m_report.endDetail = std::move(detail);
}

// Options that can be judged alone are checked first, before an engine is built. The rest waits
// for the loaded scene. On any failure the report already holds Failed and the reason when false
// is returned.
bool MatchDriver::Begin() {
    m_wallStart = std::chrono::steady_clock::now();
    m_lastProgressWall = m_wallStart;
    m_report = MatchReport{};
    m_report.mode = m_options.mode;
    m_report.strategy = m_options.strategy;
    m_report.seed = m_options.seed;
    m_report.frameStep = m_options.frameStep;
    m_report.ads = m_options.ads;
    m_report.settings = m_options.settings;
    const bool ghostMatch = m_options.mode == 2;
    if (ghostMatch)
        m_report.minutesAsked = m_options.minutes;
    else
        m_report.wavesAsked = m_options.waves;
    auto fail = [this](std::string detail) {
        End(MatchEnd::Failed, std::move(detail));
        return false;
    };

    if (m_options.mode != 1 && m_options.mode != 2) return fail("the mode is 1 or 2");
    if (ghostMatch && m_options.minutes < 1) return fail("minutes is at least 1");
    // Written as a negation so that NaN fails too: no comparison with NaN is true.
    if (!(m_options.frameStep > 0)) return fail("the frame step is above 0 seconds");
    // A replay takes its input from the record, so an unknown strategy name does not stop it.
    if (!m_replaying) {
        m_strategy = StrategyRegistry::Make(m_options.strategy, m_options.mode);
        if (!m_strategy)
            return fail("no strategy of mode " + std::to_string(m_options.mode) + " is named \"" +
                        m_options.strategy + "\"");
        m_strategy->SetSeed(m_options.seed);
    }

    engine::ContextOptions co;
    co.seed = m_options.seed;
    co.journal = false; // a long match would keep every log line
    co.skipPresentation = m_options.skipPresentation;
    m_engine = std::make_unique<engine::Engine>(co);
    engine::Context& c = m_engine->context();
    // Bound before the scene is loaded, so that code reaching for the thread's context finds this
    // one.
    m_scope = std::make_unique<engine::Context::Scope>(c);
    // A manual clock moves only by the step that Advance adds, so play time does not depend on the
    // machine's speed.
    c.Clock().SetManual(kClockStart);
    c.SetPrefs(engine::Prefs::InMemory());
    if (m_registrar) m_registrar(c);
    KYRLocalizationSystem::SetDeviceLanguageProvider([] { return std::string("English"); });
    if (auto error = Quvel::Platform::ApplyLocalAdSettings(AdSettingsFor(m_options.ads)))
        return fail("ad settings: " + *error);
    Quvel::Platform::AttributionEventSink::Instance().SetFolder(""); // events stay in memory
    engine::AudioJournal::Current().SetEnabled(false);               // hours of play would keep every sound

    const int scene = ghostMatch ? kGhostMatchScene : kMatchScene;
    if (!c.Scenes().HasScene(scene)) return fail("the build registers no scene " + std::to_string(scene));
    c.Scenes().LoadSceneNow(scene);
    // A ghost match is limited by minutes and leaves here, before the checks on the wave table.
    if (ghostMatch) {
        if (!m_ghostObserver.Ready())
            return fail("scene 2 is not a second-mode match (no ghost movement with sleepers' markers)");
        if (auto error = TunableOverrides::Apply(m_options.settings)) return fail(*error);
        m_input.SetRecording(m_options.recordInputs);
        if (m_replaying) m_input.Replay(m_replay);
        return true;
    }

    if (!m_observer.Ready())
        return fail("scene " + std::to_string(kMatchScene) +
                    " is not a first-mode match (no controller or HUD)");
    if (auto error = TunableOverrides::Apply(m_options.settings)) return fail(*error);
    // The table comes with the scene's controller, so the upper limit on waves can't be checked at
    // the top. With 30 missions, 30 waves pass and 31 fail.
    const size_t tableWaves = KYRGameController::Instance()->missions.size();
    if (m_options.waves < 1 || static_cast<size_t>(m_options.waves) > tableWaves)
        return fail("waves is from 1 to " + std::to_string(tableWaves) + " (the match's wave table)");

    m_input.SetRecording(m_options.recordInputs);
    if (m_replaying) m_input.Replay(m_replay);
    return true;
}

// While a gesture is under way the turn is put off, not lost: m_nextThink stays, so the strategy
// thinks at the first free step. m_frame still counts the frames already run, so the first turn
// comes at time 0, before any frame.
void MatchDriver::ThinkIfDue() {
    if (m_over || !m_engine || !m_strategy || m_input.Busy()) return;
    const double now = static_cast<double>(m_frame) * m_options.frameStep;
    // The tolerance absorbs rounding, which could otherwise delay a turn by a frame. With a step
    // of 0.02, a wait of 0.1 returned at frame 5 is due at 0.2, frame 10.
    if (now + 1e-9 < m_nextThink) return;
    const double wait = m_strategy->Think(m_view, m_input);
    // A wait of zero, below zero or NaN makes the strategy due again at the next step.
    m_nextThink = now + (wait > 0 ? wait : 0);
}

// Input and clock are set before the engine runs, so the game meets both in the same frame, and
// the observers look only once the frame is done. The count is raised first, so frames are
// numbered from 1.
bool MatchDriver::Advance() {
    if (m_over || !m_engine) return false;
    engine::Context& c = m_engine->context();
    const double step = m_options.frameStep;
    ++m_frame;
    m_input.Apply(m_frame, c.InputState());
    c.Clock().Advance(step);
    m_engine->Frame(step);
    const double simulated = static_cast<double>(m_frame) * step;
    if (m_options.mode == 2) return AdvanceGhostMatch(simulated);

    // Tested in this one frame, so a match without players fails early instead of waiting out the
    // stall limit.
    if (m_frame == kPlayersByFrame && !m_observer.HasPlayers()) {
        End(MatchEnd::Failed, "no automatic ghost under \"-1\" or no sleeper under \"1\" registered");
        return false;
    }
    // False means a frame without news, which can only stall or go on; the ends by waves or loss
    // are looked at just in frames with news.
    if (!m_observer.Observe(engine::Time::TimeSinceStart())) {
        // With the last news at 50 s and a limit of 120, the match ends in the first frame past
        // 170 simulated seconds. This limit falls in the same frame on each machine, while the
        // wall-clock one below depends on its speed.
        if (simulated - m_lastProgress > m_options.stallSeconds) {
            End(MatchEnd::Stalled, "nothing happened for " + format::Plain(m_options.stallSeconds) +
                                       " s after wave " + std::to_string(m_observer.Waves().size()));
            return false;
        }
        // Read every 64 frames: the clock is cheap, but a frame can be cheaper.
        if (m_options.stallWallSeconds > 0 && m_frame % 64 == 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - m_lastProgressWall).count() >
                m_options.stallWallSeconds) {
            End(MatchEnd::Stalled, "nothing happened for " + format::Plain(m_options.stallWallSeconds) +
                                       " s of wall-clock time after wave " +
                                       std::to_string(m_observer.Waves().size()));
            return false;
        }
        return true;
    }
    m_lastProgress = simulated;
    m_lastProgressWall = std::chrono::steady_clock::now();
    // News that decided no wave only restarts the stall timers.
    if (m_observer.Waves().size() != m_decided) {
        m_decided = m_observer.Waves().size();
        if (m_progress) m_progress(static_cast<int>(m_decided), m_options.waves, simulated);
        // Comes before the test for a loss: when the ghost wins the last wave asked for, the match
        // counts as completed.
        if (m_decided >= static_cast<size_t>(m_options.waves)) {
            End(MatchEnd::Completed, {});
            return false;
        }
    }
    if (m_observer.Lost()) {
        End(MatchEnd::Lost, "the ghost won wave " + std::to_string(m_decided) + " and no revive followed");
        return false;
    }
    return true;
}

// The order of the tests settles ties: a win or a loss in the frame in which the minutes run out
// is reported as such, and a timeout goes before a stall.
bool MatchDriver::AdvanceGhostMatch(double simulated) {
    const double gameSeconds = engine::Time::TimeSinceStart();
    if (m_ghostObserver.Observe(gameSeconds)) {
        m_lastProgress = simulated;
        m_lastProgressWall = std::chrono::steady_clock::now();
        // The callback gets kills and the number of sleepers here, where a first-mode match passes
        // waves done and asked.
        if (m_progress)
            m_progress(m_ghostObserver.Kills(), static_cast<int>(m_ghostObserver.Sleepers().size()),
                       simulated);
    }
    if (m_ghostObserver.Won()) {
        End(MatchEnd::Won, {});
        return false;
    }
    if (m_ghostObserver.Lost()) {
        End(MatchEnd::Lost, "the ghost died and no revive followed");
        return false;
    }
    // Counted in game seconds, not in the simulated seconds of the stall test: 10 minutes end at
    // 600.
    if (gameSeconds >= 60.0 * m_options.minutes) {
        End(MatchEnd::Timeout, std::to_string(m_ghostObserver.Kills()) + " of " +
                                   std::to_string(m_ghostObserver.Sleepers().size()) +
                                   " sleepers killed in " + std::to_string(m_options.minutes) + " minutes");
        return false;
    }
    if (simulated - m_lastProgress > m_options.stallSeconds) {
        End(MatchEnd::Stalled, "nothing happened for " + format::Plain(m_options.stallSeconds) + " s");
        return false;
    }
    if (m_options.stallWallSeconds > 0 && m_frame % 64 == 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_lastProgressWall).count() >
            m_options.stallWallSeconds) {
        End(MatchEnd::Stalled,
            "nothing happened for " + format::Plain(m_options.stallWallSeconds) + " s of wall-clock time");
        return false;
    }
    return true;
}

// Fills a copy and leaves m_report as it was, so calling it again gives fresh counts.
MatchReport MatchDriver::Finish() {
    MatchReport report = m_report;
    report.waves = m_observer.Waves();
    if (m_options.mode == 2) {
        report.sleepers = m_ghostObserver.Sleepers();
        report.minutes = m_ghostObserver.Minutes();
        report.deaths = m_ghostObserver.Deaths();
        report.revives = m_ghostObserver.Revives();
        report.wonAt = m_ghostObserver.WonAt();
    }
    report.frames = m_frame;
    // One product instead of a running sum keeps rounding from piling up: 10000 frames of 0.02
    // give 200 s.
    report.simulatedSeconds = static_cast<double>(m_frame) * m_options.frameStep;
    report.inputs = m_input.Count();
    if (m_options.recordInputs) report.inputLog = m_input.Record();
    // Measured from the start of Begin, so set-up and scene loading are included.
    report.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wallStart).count();
    return report;
}

MatchReport MatchDriver::Run() {
    if (Begin())
        while (Step()) {
        }
    return Finish();
}

} // namespace sim
