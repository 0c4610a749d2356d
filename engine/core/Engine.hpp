#pragma once
// The frame loop. One Engine owns one Context; the window build and every headless run (tests, the
// scenario runner, the simulator) drive the same loop through Frame(dt).
//
// Frame(dt), dt in unscaled seconds:
//   1. time advances (scaled by the time scale, clamped to maximumDeltaTime)
//   2. Start of components not yet started
//   3. fixed steps from an accumulator of scaled time (at most maxFixedStepsPerFrame; leftover time
//      beyond that is dropped): FixedUpdate, then the physics step hook
//   4. Start of components created during the fixed steps
//   5. Update
//   6. routines: time and next-frame waits, and awaiters of routines that ended
//   7. LateUpdate
//   8. end-of-frame routines
//   9. deferred destroys (repeated until no hook destroys anything more)
//  10. a requested scene load
//  11. the render hook, then the input's per-frame edges are cleared
// Nothing in it reads the wall clock.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Context.hpp"

namespace engine {

class Engine {
public:
    explicit Engine(ContextOptions options = {});
    ~Engine();

    Context& context() { return *m_context; }
    void Frame(double dt);
    // Runs frames of `step` seconds until `seconds` of unscaled time have passed.
    void Advance(double seconds, double step = 1.0 / 60.0);

    // Called after every fixed step, after every FixedUpdate (rigid bodies integrate in their own
    // late-ordered FixedUpdate).
    void AddFixedStepHook(std::function<void(float)> hook) { m_fixedHooks.push_back(std::move(hook)); }
    // Called at the end of every frame, after the scene load, to draw.
    void SetRenderHook(std::function<void()> hook) { m_render = std::move(hook); }
    // Called at the start of every frame, before time advances (platform input polling).
    void SetInputHook(std::function<void()> hook) { m_input = std::move(hook); }

private:
    std::unique_ptr<Context> m_context;
    std::vector<std::function<void(float)>> m_fixedHooks;
    std::function<void()> m_render;
    std::function<void()> m_input;
};

} // namespace engine
