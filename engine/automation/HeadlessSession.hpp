#pragma once
// A fresh game context set up for automation: seeded random numbers, a manual play-time clock, a
// preference store in a temporary folder of its own (never the user's saves), the build's scenes
// registered and configured through the hooks. The context stays bound to the thread for the
// session's lifetime. Frames run with a fixed step in unscaled seconds; the play-time clock moves
// with them.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/ScenarioHooks.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/Engine.hpp"

namespace engine::automation {

struct SessionOptions {
    uint64_t seed = 1;
    double frameStep = 1.0 / 60.0;
    int64_t clock = 1'700'000'000;
    std::map<std::string, int> prefs; // seeds the fresh store
    ScenarioSetup setup;              // language and ads; dataDirectory is filled in by the session
};

class HeadlessSession {
public:
    HeadlessSession(ScenarioHooks& hooks, SessionOptions options);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    Engine& engine() { return *m_engine; }
    Context& context() { return m_engine->context(); }
    double frameStep() const { return m_options.frameStep; }
    const std::string& DataDirectory() const { return m_dataDirectory; }

    // Loads a registered scene at once; false (and nothing loaded) for an unknown build index.
    bool LoadScene(int buildIndex);
    // One frame of `dt` unscaled seconds (the frame step by default); the clock moves first.
    void Frame(double dt = -1);
    // Frames of the frame step (the last one shorter) until `seconds` have passed.
    void Advance(double seconds);
    uint64_t FramesRun() const { return m_frames; }

    // Called after every frame (a window presents it); returning false asks the caller to stop.
    void SetPresenter(std::function<bool()> presenter) { m_presenter = std::move(presenter); }
    // Frames stop being asked for once `seconds` of wall-clock time have passed from now (the one
    // place a session reads the wall clock: a script that would never end still ends).
    void SetWallClockLimit(double seconds);
    bool TimedOut() const { return m_timedOut; }
    // The window was closed, or the wall-clock limit has passed.
    bool StopRequested() const { return m_stopRequested || m_timedOut; }
    // Called when the session ends, before its engine goes (a window detaches here); last added
    // runs first.
    void OnClose(std::function<void()> hook) { m_closeHooks.push_back(std::move(hook)); }

private:
    SessionOptions m_options;
    std::string m_dataDirectory;
    std::unique_ptr<Engine> m_engine;
    std::unique_ptr<Context::Scope> m_scope;
    std::function<bool()> m_presenter;
    std::vector<std::function<void()>> m_closeHooks;
    bool m_stopRequested = false;
    bool m_timedOut = false;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    uint64_t m_frames = 0;
};

} // namespace engine::automation
