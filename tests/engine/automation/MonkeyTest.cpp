/*
 * Lets the monkey loose on the counter scene in a headless session and checks its report: frames
 * played, actions by kind, a hash of the run, and the reason if it stopped early. Play sets up a
 * session, runs the monkey and brings the results back. Tests shape a run through the `prepare`
 * callback, which can tune the monkey or add a listener to the scene's button. Such a listener
 * then fires during the run, so an error or a pause is brought on by the monkey's own taps.
 */
#include <gtest/gtest.h>

#include "AutomationTestScene.hpp"
#include "engine/automation/HeadlessSession.hpp"
#include "engine/automation/Monkey.hpp"
#include "engine/automation/ObjectPath.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace {

using engine::automation::HeadlessSession;
using engine::automation::Monkey;
using engine::automation::MonkeyReport;

// Holds plain copies, because the scene and its counter are gone once Play returns and its session
// is destroyed.
struct Played {
    MonkeyReport report;
    int taps = 0;
};

// Plays the counter scene for `frames` frames; `prepare` runs on the loaded scene first.
Played Play(uint64_t seed, uint64_t frames, const std::function<void(Monkey&)>& prepare = {}) {
    automation_test::TestHooks hooks;
    engine::automation::SessionOptions options;
    // The session and the monkey get the same seed, so that both the game's random numbers and the
    // monkey's choices repeat.
    options.seed = seed;
    HeadlessSession session(hooks, options);
    EXPECT_TRUE(session.LoadScene(0));
    Monkey monkey(session, seed);
    if (prepare) prepare(monkey);
    Played p;
    p.report = monkey.Run(frames);
    auto* counter = engine::automation::FindByPath(session.context().Scenes().Current(), "Counter");
    p.taps = counter->GetComponent<automation_test::TapCounter>()->taps;
    return p;
}

TEST(MonkeyTest, PlaysTheFramesAskedTapsWhatIsTappableAndOneSeedGivesOneHash) {
    const Played a = Play(5, 3000);
    const Played b = Play(5, 3000);
    const Played other = Play(6, 3000);
    EXPECT_EQ(a.report.frames, 3000u);
    EXPECT_TRUE(a.report.error.empty()) << a.report.error;
    EXPECT_GT(a.report.actions.at("tap"), 10u);
    // The check is for at least as many, not equal: the counter may see more clicks than the
    // report lists under "tap".
    EXPECT_GE(a.taps, static_cast<int>(a.report.actions.at("tap")));
    EXPECT_GT(a.report.actions.at("joystick"), 0u);
    EXPECT_EQ(a.report.hash.size(), 16u);
    EXPECT_EQ(a.report.hash, b.report.hash);
    EXPECT_EQ(a.taps, b.taps);
    EXPECT_NE(a.report.hash, other.report.hash);
}

TEST(MonkeyTest, AnErrorLineStopsTheRunWithTheLineAndTheActionsBeforeIt) {
    const Played p = Play(5, 100000, [](Monkey&) {
        auto* button = engine::automation::FindByPath(engine::Context::Current().Scenes().Current(),
                                                      "Canvas/Panel/button");
        button->GetComponent<engine::Button>()->onClick.AddListener([] {
            static int n = 0;
            // Failing on the third click and not the first leaves earlier actions for the report
            // to list.
            if (++n == 3) engine::Log::Error("third tap broke the counter");
        });
    });
    EXPECT_EQ(p.report.error, "third tap broke the counter");
    EXPECT_LT(p.report.frames, 100000u);
    EXPECT_EQ(p.report.errorFrame, p.report.frames);
    ASSERT_FALSE(p.report.lastActions.empty());
    // The last action listed has to be the tap that set off the error, so the report leads
    // straight to the cause.
    EXPECT_NE(p.report.lastActions.back().find("Canvas/Panel/button"), std::string::npos)
        << p.report.lastActions.back();
}

// The counter's button made to pause the game: for good (a panel that never closes over a
// paused game), or as a toggle (pause and resume, the same buttons tappable throughout).
void PausingButton(bool toggles) {
    auto* button =
        engine::automation::FindByPath(engine::Context::Current().Scenes().Current(), "Canvas/Panel/button");
    button->GetComponent<engine::Button>()->onClick.AddListener([toggles] {
        const bool paused = engine::Time::TimeScale() == 0;
        // With `toggles`, a click pauses a running game and the next one resumes it. Without it
        // the result is 0 on every click, so the game never comes back.
        engine::Time::SetTimeScale(toggles && paused ? 1 : 0);
    });
}

TEST(MonkeyTest, AGameLeftPausedWithNothingChangingIsStuck) {
    const Played p = Play(5, 100000, [](Monkey& m) {
        // The run is to end once 600 frames go by paused with nothing changing. If that began at
        // frame 200, stuckSince would be 200 and stuckFrame 800.
        m.SetStallFrames(600);
        PausingButton(false);
    });
    ASSERT_FALSE(p.report.stuck.empty()) << "frames " << p.report.frames;
    EXPECT_TRUE(p.report.error.empty());
    EXPECT_LT(p.report.frames, 100000u) << "the run stops there";
    EXPECT_EQ(p.report.stuckFrame, p.report.frames);
    EXPECT_EQ(p.report.stuckFrame - p.report.stuckSince, 600u);
    EXPECT_NE(p.report.stuck.find("Canvas/Panel/button"), std::string::npos) << p.report.stuck;
    EXPECT_NE(p.report.stuck.find("since frame " + std::to_string(p.report.stuckSince)), std::string::npos)
        << p.report.stuck;
    EXPECT_EQ(p.report.timeScale, 0);
}

TEST(MonkeyTest, APauseTheGameComesBackFromOrAGameThatRunsIsNotStuck) {
    const std::function<void(Monkey&)> cases[] = {
        [](Monkey& m) {
            m.SetStallFrames(5000); // waits of up to 300 frames may come one after another
            PausingButton(true);
        },
        [](Monkey& m) {
            m.SetStallFrames(100); // a running game with nothing to tap
            m.Avoid("Canvas/Panel");
        },
        [](Monkey& m) {
            m.SetStallFrames(0); // never stuck
            PausingButton(false);
        },
    };
    for (const auto& prepare : cases) {
        const Played p = Play(5, 20000, prepare);
        // GoogleTest evaluates the streamed message only when the check fails, so the list of last
        // actions is not built on a good run.
        EXPECT_TRUE(p.report.stuck.empty()) << p.report.stuck << [&] {
            std::string t;
            for (auto& a : p.report.lastActions) t += "\n" + a;
            return t;
        }();
        // Reaching the full count shows that no stall ended the run early.
        EXPECT_EQ(p.report.frames, 20000u);
    }
}

TEST(MonkeyTest, AvoidedButtonsAreNeverChosen) {
    // Avoiding the panel also rules out the button below it.
    const Played p = Play(5, 3000, [](Monkey& m) { m.Avoid("Canvas/Panel"); });
    // Uses count because the map has no "tap" entry when nothing was tapped, and `at` would throw.
    EXPECT_EQ(p.report.actions.count("tap"), 0u);
    EXPECT_EQ(p.report.frames, 3000u);
}

} // namespace
