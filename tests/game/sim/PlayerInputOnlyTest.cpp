#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Transform.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/sim/GhostStrategies.hpp"
#include "game/sim/GreedyStrategy.hpp"
#include "game/sim/MatchDriver.hpp"
#include "game/sim/Strategy.hpp"
#include "tests/game/sim/SimScenes.hpp"

namespace {

using simtest::Options;
using simtest::RegisterMatchScenes;

// What a match did to the game: its waves and how long it ran. (The input count and the strategy
// name are not game state.)
std::string Outcome(const sim::MatchReport& r) {
    const auto j = r.ToJson(false);
    return j["waves"].dump() + " frames " + std::to_string(r.frames) + " end " + sim::MatchEndName(r.end);
}

sim::MatchReport Recorded(const char* strategy, int waves) {
    sim::MatchOptions o = Options(strategy, waves, 3);
    o.recordInputs = true;
    sim::MatchDriver driver(o, RegisterMatchScenes);
    return driver.Run();
}

sim::MatchReport Replayed(const char* strategy, int waves, const std::vector<sim::InputEvent>& inputs) {
    sim::MatchDriver driver(Options(strategy, waves, 3), RegisterMatchScenes);
    driver.SetReplay(inputs);
    return driver.Run();
}

// Plays like greedy but also writes the sleeper's coins straight into the game, as a strategy
// must not.
class CoinWriter : public sim::GreedyStrategy {
protected:
    double Play(const sim::PlayerView& view, sim::PlayerInput& input) override {
        if (KYRPlayerManager* players = KYRPlayerManager::Instance())
            if (KYRPlayer* sleeper = players->GetPlayer("1")) sleeper->money += 50;
        return GreedyStrategy::Play(view, input);
    }
};

// A strategy changes the game only through the joystick and the pointer: the inputs it made,
// replayed into a fresh match with the same seed and no strategy, play the same match.
TEST(PlayerInputOnly, ReplayingAStrategysInputsPlaysTheSameMatch) {
    for (const char* strategy : {"greedy", "economist"}) {
        const sim::MatchReport played = Recorded(strategy, 3);
        ASSERT_EQ(played.end, sim::MatchEnd::Completed) << strategy << ": " << played.endDetail;
        ASSERT_FALSE(played.inputLog.empty()) << strategy;
        const sim::MatchReport replayed = Replayed(strategy, 3, played.inputLog);
        EXPECT_EQ(Outcome(replayed), Outcome(played)) << strategy;
        EXPECT_EQ(replayed.inputs, 0u) << "no strategy ran in the replay";
    }
}

TEST(PlayerInputOnly, AStrategyThatWritesGameStateIsCaughtByTheReplay) {
    sim::StrategyRegistry::Add("test-coin-writer", "writes coins directly (test only)",
                               [] { return std::make_unique<CoinWriter>(); });
    const sim::MatchReport played = Recorded("test-coin-writer", 2);
    ASSERT_EQ(played.end, sim::MatchEnd::Completed) << played.endDetail;
    const sim::MatchReport replayed = Replayed("test-coin-writer", 2, played.inputLog);
    EXPECT_NE(Outcome(replayed), Outcome(played));
}

// The ghost's players likewise: their joystick and taps, replayed, play the same
// second-mode match (its sleepers, minutes and end).
std::string GhostOutcome(const sim::MatchReport& r) {
    const auto j = r.ToJson(false);
    return j["sleepers"].dump() + j["minutes"].dump() + " frames " + std::to_string(r.frames) + " end " +
           sim::MatchEndName(r.end) + " deaths " + std::to_string(r.deaths);
}

// Plays like the hunter but carries the ghost along straight in the game.
class GhostHealer : public sim::HunterStrategy {
protected:
    double Play(const sim::GhostView& view, sim::PlayerInput& input) override {
        if (KYRPlayerManager* players = KYRPlayerManager::Instance())
            if (KYRPlayer* ghost = players->GhostPlayer()) ghost->transform().Translate({0.01f, 0, 0});
        return HunterStrategy::Play(view, input);
    }
};

TEST(PlayerInputOnly, GhostStrategiesReplayAndAWriterIsCaught) {
    sim::StrategyRegistry::Add(
        "test-ghost-writer", "moves the ghost directly (test only)",
        [] { return std::make_unique<GhostHealer>(); }, 2);
    for (const char* strategy : {"hunter", "shopper", "idle", "test-ghost-writer"}) {
        sim::MatchOptions o = simtest::GhostOptions(strategy, 3, 3);
        o.recordInputs = true;
        const sim::MatchReport played = sim::MatchDriver(o, RegisterMatchScenes).Run();
        ASSERT_NE(played.end, sim::MatchEnd::Failed) << strategy << ": " << played.endDetail;
        ASSERT_FALSE(played.inputLog.empty()) << strategy;
        sim::MatchDriver replay(simtest::GhostOptions(strategy, 3, 3), RegisterMatchScenes);
        replay.SetReplay(played.inputLog);
        const sim::MatchReport replayed = replay.Run();
        if (std::string(strategy) == "test-ghost-writer")
            EXPECT_NE(GhostOutcome(replayed), GhostOutcome(played));
        else
            EXPECT_EQ(GhostOutcome(replayed), GhostOutcome(played)) << strategy;
        EXPECT_EQ(replayed.inputs, 0u) << "no strategy ran in the replay";
    }
}

} // namespace
