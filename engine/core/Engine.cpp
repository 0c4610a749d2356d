/*
 * Drives one frame as a set sequence of calls on the scene manager and the routine scheduler. Time
 * is settled first, since the fixed-step count depends on it, and queued destroys are flushed
 * before a pending scene load. Advance repeats the frame for a span of seconds.
 */
#include "engine/core/Engine.hpp"

#include <algorithm>

#include "engine/core/Input.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

namespace engine {

Engine::Engine(ContextOptions options) : m_context(std::make_unique<Context>(options)) {}

Engine::~Engine() = default;

void Engine::Frame(double dt) {
    Context::Scope scope(*m_context);
    if (m_input) m_input();
    TimeState& t = m_context->Time();
    SceneManager& scenes = m_context->Scenes();
    RoutineScheduler& routines = m_context->Routines();

    // 1. time
    if (dt < 0) dt = 0;
    t.frameCount += 1;
    t.unscaledDeltaTime = static_cast<float>(dt);
    t.unscaledTime += dt;
    // The cap applies after scaling, so a large time scale cannot exceed it; unscaledTime keeps
    // the full dt.
    double scaled = std::min(dt * t.timeScale, static_cast<double>(t.maximumDeltaTime));
    t.deltaTime = static_cast<float>(scaled);
    t.time += scaled;

    // 2. start what is new
    scenes.FlushAdded();
    scenes.RunStarts();

    // 3. fixed steps
    t.fixedAccumulator += scaled;
    int steps = 0;
    const double fixed = t.fixedDeltaTime;
    // With a step of 0.02, an accumulated 0.05 gives two steps and carries 0.01 over. The
    // tolerance admits a sum that rounding left just short, so the remainder can dip below zero
    // and is reset after the loop.
    while (t.fixedAccumulator + 1e-9 >= fixed && steps < t.maxFixedStepsPerFrame) {
        t.fixedAccumulator -= fixed;
        t.fixedTime += fixed;
        ++steps;
        t.inFixedStep = true;
        scenes.RunFixedUpdate();
        for (auto& hook : m_fixedHooks)
            hook(static_cast<float>(fixed));
        t.inFixedStep = false;
        scenes.FlushAdded();
        scenes.RunStarts();
    }
    if (steps == t.maxFixedStepsPerFrame && t.fixedAccumulator >= fixed)
        t.fixedAccumulator = 0; // drop the backlog
    if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;

    // 4-5. update
    scenes.FlushAdded();
    scenes.RunStarts();
    scenes.RunUpdate();

    // 6. routines
    routines.RunFramePhase();

    // 7. late update
    scenes.FlushAdded();
    scenes.RunLateUpdate();

    // 8. end of frame
    routines.RunEndOfFramePhase();

    // 9-10. destroys, scene load
    scenes.FlushDestroyed();
    scenes.ApplyPendingLoad();

    // 11. render, input edges
    if (m_render) m_render();
    m_context->InputState().EndFrame();
}

void Engine::Advance(double seconds, double step) {
    double done = 0;
    while (done + 1e-9 < seconds) {
        // The last frame is shortened to fit: 0.05 seconds at a step of 0.02 run as 0.02, 0.02 and
        // 0.01.
        double dt = std::min(step, seconds - done);
        Frame(dt);
        done += dt;
    }
}

} // namespace engine
