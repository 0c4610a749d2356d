// The HUD's timer type over a published float (-1 idle): the state it reads and what a step does,
// including the values a scenario may write (0, negatives other than -1) and a paused frame.
#include <gtest/gtest.h>

#include "game/ui/hud/Countdown.hpp"

namespace {

using hud::Countdown;
using State = Countdown::State;
using Step = Countdown::Step;

TEST(Countdown, StatesAndSteps) {
    struct Case {
        float left, dt;
        State before;
        bool hasTimeLeft;
        Step step;
        float after;
        State stateAfter;
    };
    const Case cases[] = {
        {10, 0.5f, State::Running, true, Step::StillRunning, 9.5f, State::Running},
        {5, 0, State::Running, true, Step::StillRunning, 5, State::Running}, // paused: stands still
        {0.3f, 0.5f, State::Running, true, Step::JustEnded, -0.2f, State::Over},
        {0.5f, 0.5f, State::Running, true, Step::JustEnded, 0, State::Over},
        {0, 0, State::Over, true, Step::JustEnded, 0, State::Over}, // at its end: ends on the step
        {-0.25f, 0.5f, State::Over, false, Step::JustEnded, -0.75f, State::Over},
        // Stepped onto the idle marker it has still just ended (the owner clears it in any case).
        {-0.5f, 0.5f, State::Over, false, Step::JustEnded, -1, State::Idle},
        {-1, 0.1f, State::Idle, false, Step::JustEnded, -1.1f, State::Over},
    };
    for (const Case& c : cases) {
        float field = c.left;
        Countdown t(field);
        EXPECT_EQ(t.state(), c.before) << c.left;
        EXPECT_EQ(t.HasTimeLeft(), c.hasTimeLeft) << c.left;
        EXPECT_EQ(t.Tick(c.dt), c.step) << c.left << " - " << c.dt;
        EXPECT_FLOAT_EQ(field, c.after) << c.left << " - " << c.dt;
        EXPECT_EQ(t.state(), c.stateAfter) << c.left << " - " << c.dt;
    }
}

TEST(Countdown, StartAndClearWriteThePublishedValue) {
    float field = -1;
    Countdown t(field);
    t.Start(60);
    EXPECT_EQ(field, 60);
    EXPECT_TRUE(t.IsRunning());
    field = 12; // written from outside (a scenario): the timer reads it
    EXPECT_EQ(t.Left(), 12);
    t.Clear();
    EXPECT_EQ(field, -1);
    EXPECT_TRUE(t.IsIdle());
}

} // namespace
