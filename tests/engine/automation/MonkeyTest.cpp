#include <gtest/gtest.h>

#include "AutomationTestScene.hpp"
#include "engine/automation/HeadlessSession.hpp"
#include "engine/automation/Monkey.hpp"
#include "engine/automation/ObjectPath.hpp"
#include "engine/core/Log.hpp"

namespace {

using engine::automation::HeadlessSession;
using engine::automation::Monkey;
using engine::automation::MonkeyReport;

struct Played {
    MonkeyReport report;
    int taps = 0;
};

// Plays the counter scene for `frames` frames; `prepare` runs on the loaded scene first.
Played Play(uint64_t seed, uint64_t frames, const std::function<void(Monkey&)>& prepare = {}) {
    automation_test::TestHooks hooks;
    engine::automation::SessionOptions options;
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
            if (++n == 3) engine::Log::Error("third tap broke the counter");
        });
    });
    EXPECT_EQ(p.report.error, "third tap broke the counter");
    EXPECT_LT(p.report.frames, 100000u);
    EXPECT_EQ(p.report.errorFrame, p.report.frames);
    ASSERT_FALSE(p.report.lastActions.empty());
    EXPECT_NE(p.report.lastActions.back().find("Canvas/Panel/button"), std::string::npos)
        << p.report.lastActions.back();
}

TEST(MonkeyTest, AvoidedButtonsAreNeverChosen) {
    const Played p = Play(5, 3000, [](Monkey& m) { m.Avoid("Canvas/Panel"); });
    EXPECT_EQ(p.report.actions.count("tap"), 0u);
    EXPECT_EQ(p.report.frames, 3000u);
}

} // namespace
