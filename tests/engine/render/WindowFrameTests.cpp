/*
 * Steps a WindowFrame by given elapsed times and checks after each run what the steps returned and
 * how far the engine's clock moved. A step returns true while the loop should go on. Each case has
 * an engine of its own, so its clock starts at zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Context.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Window.hpp"
#include "engine/render/WindowFrame.hpp"

namespace {

// The frame step both window drivers share, on an unopened window (no display needed).
TEST(WindowFrame, StepsClampStallsHonourAFixedStepAndEndWhereTheOptionsSay) {
    // One run: elapsed and results pair up step by step, and a zero in fixedStep or maxFrames
    // turns that option off.
    struct Case {
        const char* name;
        double fixedStep;
        uint64_t maxFrames;
        int stopBeforeFrame; // beforeFrame says stop at this call (0: never)
        std::vector<double> elapsed;
        std::vector<bool> results;
        double unscaledTime; // after all steps
    };
    // The frame that reaches maxFrames still runs, so both steps of 0.01 count although the second
    // returns false. A stop from beforeFrame comes earlier: the second and third steps add no time
    // and the clock stays at 0.01.
    const Case cases[] = {
        {"measured times pass through", 0, 0, 0, {0.016, 0.02}, {true, true}, 0.036},
        {"a stall counts as the longest step", 0, 0, 0, {3.0}, {true}, engine::WindowFrame::kMaxStep},
        {"a clock going backwards counts as no time", 0, 0, 0, {-1.0}, {true}, 0.0},
        {"a fixed step replaces the measured time", 0.05, 0, 0, {1.0, 0.001}, {true, true}, 0.1},
        {"the frame that reaches maxFrames is the last", 0, 2, 0, {0.01, 0.01}, {true, false}, 0.02},
        {"beforeFrame stops without running a frame",
         0,
         0,
         2,
         {0.01, 0.01, 0.01},
         {true, false, false},
         0.01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine engine;
        // Time is read through static calls, so this case's context must be current until the
        // checks are done.
        engine::Context::Scope scope(engine.context());
        engine::WindowOptions options;
        options.fixedStep = c.fixedStep;
        options.maxFrames = c.maxFrames;
        int calls = 0;
        bool stopped = false;
        options.beforeFrame = [&](engine::Engine&) {
            ++calls;
            // Stays set once the chosen call is reached, so later steps are refused as well.
            stopped = stopped || (c.stopBeforeFrame && calls >= c.stopBeforeFrame);
            return !stopped;
        };
        engine::Window window(options);
        engine::WindowFrame frame(engine, window, options);
        std::vector<bool> results;
        for (double e : c.elapsed)
            results.push_back(frame.Step(e));
        EXPECT_EQ(results, c.results);
        EXPECT_NEAR(engine::Time::UnscaledTimeSinceStart(), c.unscaledTime, 1e-9);
    }
}

} // namespace
