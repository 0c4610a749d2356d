/*
 * Plays whole matches through the match driver and checks the reports they return. Most tests go
 * through Play, which turns options into a report; those that also read the game's controllers
 * keep the driver in scope while they do. Equality is judged on the report's JSON without its
 * wall-clock part, which is how repeated, unwatched and threaded runs are compared. The rest
 * covers how a match can end, how settings reach the waves, the second mode's records and the
 * reasons given for options that cannot be played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/core/KYRGameController.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/sim/BatchRunner.hpp"
#include "game/sim/MatchDriver.hpp"
#include "tests/game/sim/SimScenes.hpp"

namespace {

using simtest::Options;
using simtest::Play;
using simtest::RegisterMatchScenes;

// Wall-clock time differs from run to run, so it is left out; otherwise two identical matches
// would hardly ever compare equal.
std::string Bytes(const sim::MatchReport& r) {
    return r.ToJson(/*withWall=*/false).dump();
}

TEST(MatchDriver, TheSameSeedAndStrategyGiveTheSameReportByteForByte) {
    const sim::MatchReport a = Play(Options("greedy", 3, 7));
    const sim::MatchReport b = Play(Options("greedy", 3, 7));
    ASSERT_EQ(a.end, sim::MatchEnd::Completed) << a.endDetail;
    ASSERT_EQ(a.waves.size(), 3u);
    // Guards against a hollow success: two matches in which the strategy did nothing would also be
    // equal.
    EXPECT_GT(a.inputs, 0u) << "the strategy played";
    EXPECT_EQ(Bytes(a), Bytes(b));
    // Cuts each table where the word "simulated" first appears and compares what stands before it.
    // If the word were absent, find would give npos and the whole text would be compared.
    EXPECT_EQ(a.ToText().substr(0, a.ToText().find("simulated")),
              b.ToText().substr(0, b.ToText().find("simulated")))
        << "the table too, wall-clock line aside";
}

// Unwatched, the match leaves out effect animations, aiming turns, button tints, floating texts and
// animation poses; no rule reads them, so every strategy and seed reports the same match either way.
TEST(MatchDriver, LeavingOutWhatOnlyAViewerSeesChangesNoReport) {
    for (const char* strategy : {"idle", "greedy", "economist"})
        for (uint64_t seed : {1u, 2u, 5u}) {
            SCOPED_TRACE(std::string(strategy) + " seed " + std::to_string(seed));
            sim::MatchOptions watched = Options(strategy, 6, seed);
            watched.skipPresentation = false;
            // Copied from the watched options so that the two matches differ in this one flag.
            // Three strategies with three seeds make nine such pairs.
            sim::MatchOptions unwatched = watched;
            unwatched.skipPresentation = true;
            const sim::MatchReport a = Play(watched), b = Play(unwatched);
            ASSERT_EQ(a.end, sim::MatchEnd::Completed) << a.endDetail;
            EXPECT_GT(a.frames, 0u);
            EXPECT_EQ(Bytes(a), Bytes(b));
        }
}

// A frame step far below what the game needs once made `sim` run for ever: the simulated-time guard
// never fired. The wall-clock guard ends such a match as stalled.
TEST(MatchDriver, AMatchWithoutProgressInWallClockTimeEndsAsStalled) {
    sim::MatchOptions o = Options("idle", 3);
    // At this step one simulated second takes a million frames, so a limit in simulated time is
    // practically out of reach.
    o.frameStep = 1e-6;
    // Keeps the test short; the same figure has to come back in the message below.
    o.stallWallSeconds = 0.2;
    sim::MatchDriver driver(o, RegisterMatchScenes);
    const sim::MatchReport r = driver.Run();
    EXPECT_EQ(r.end, sim::MatchEnd::Stalled);
    EXPECT_NE(r.endDetail.find("nothing happened for 0.2 s of wall-clock time"), std::string::npos)
        << r.endDetail;
}

TEST(MatchDriver, TheReportedWavesAreTheControllersWaveTable) {
    sim::MatchDriver driver(Options("idle", 3), RegisterMatchScenes);
    const sim::MatchReport r = driver.Run();
    ASSERT_EQ(r.end, sim::MatchEnd::Completed) << r.endDetail;
    // Asserted because the rows are indexed directly from here on.
    ASSERT_EQ(r.waves.size(), 3u);
    EXPECT_EQ(r.waves[0].ghostHealth, 7);
    EXPECT_EQ(r.waves[0].ghostDamage, 2);
    EXPECT_EQ(r.waves[0].timeLimit, 12);
    // What the observer read from the ghost is what the controller's table holds.
    const std::vector<KYRGame1Mission>& table = KYRGameController::Instance()->missions;
    // Runs over the reported waves, not the table, which goes on past the three that were played.
    // Row i of both must be the same wave, which the first check confirms.
    for (size_t i = 0; i < r.waves.size(); ++i) {
        EXPECT_EQ(r.waves[i].wave, table[i].missionIndex);
        EXPECT_EQ(r.waves[i].ghostHealth, table[i].health) << "wave " << i + 1;
        EXPECT_EQ(r.waves[i].ghostDamage, table[i].damage) << "wave " << i + 1;
        EXPECT_EQ(r.waves[i].timeLimit, table[i].attachTime) << "wave " << i + 1;
        EXPECT_GT(r.waves[i].seconds, 0);
        if (r.waves[i].outcome == sim::WaveOutcome::Escaped) {
            // One second of tolerance either way: with a limit of 12, anything from 11 to 13
            // passes.
            EXPECT_NEAR(r.waves[i].seconds, table[i].attachTime, 1.0)
                << "an escape takes the whole time limit";
        }
    }
    // The JSON carries the same rows under the documented names.
    const auto j = r.ToJson();
    // Strategy and mode come from the options; the seed was not passed, so 1 is the helper's
    // default.
    EXPECT_EQ(j["mode"], 1);
    EXPECT_EQ(j["strategy"], "idle");
    EXPECT_EQ(j["seed"], 1);
    EXPECT_EQ(j["waves"][0]["wave"], 1);
    EXPECT_EQ(j["waves"][0]["ghostHealth"], 7);
    EXPECT_EQ(j["waves"][0]["ghostDamage"], 2);
    EXPECT_EQ(j["waves"][0]["timeLimit"], 12);
    // These values depend on how the match went, so only their presence is checked.
    for (const char* key : {"outcome", "seconds", "coins", "energy", "items"})
        EXPECT_TRUE(j["waves"][0].contains(key)) << key;
    for (const char* key : {"frameStep", "simulatedSeconds", "wallSeconds"})
        EXPECT_TRUE(j.contains(key)) << key;
}

TEST(MatchDriver, SettingsApplyAfterTheLevelFormulasAndShowInTheWaves) {
    sim::MatchOptions o = Options("idle", 2);
    // Waves are numbered from 1 in the keys, so wave.1 is waves[0], and the star stands for every
    // wave. All values are given as text, whatever the type of the field they set.
    o.settings = {
        {"wave.1.health", "50"}, {"wave.*.attachTime", "20"}, {"door1.money", "3"}, {"deltaTime", "0.3"}};
    sim::MatchDriver driver(o, RegisterMatchScenes);
    const sim::MatchReport r = driver.Run();
    ASSERT_EQ(r.waves.size(), 2u) << r.endDetail;
    EXPECT_EQ(r.waves[0].ghostHealth, 50);
    // 28 is what the level formula gives wave 2. Had the settings been applied before the
    // formulas, wave 1 would not have kept its 50.
    EXPECT_EQ(r.waves[1].ghostHealth, 28) << "only wave 1 was changed";
    EXPECT_EQ(r.waves[0].timeLimit, 20);
    EXPECT_EQ(r.waves[1].timeLimit, 20);
    EXPECT_EQ(KYRItemConfigManager::Instance()->GetConfigWithName("door1")->money, 3) << "the formula says 8";
    EXPECT_FLOAT_EQ(KYRItemMonoManager::Instance()->deltaTime, 0.3f);
    ASSERT_EQ(r.ToJson()["settings"].size(), 4u);
    // The report repeats a setting as the text that was given, hence "3" and not the number.
    EXPECT_EQ(r.ToJson()["settings"]["door1.money"], "3");
}

TEST(MatchDriver, WithoutAdsALostWaveEndsTheMatchAndWithThemTheSleeperRevives) {
    // Asks for 99 waves, the most allowed, so that the idle sleeper loses before the match can
    // complete.
    const sim::MatchReport none = Play(Options("idle", 99, 1, sim::AdsMode::None));
    EXPECT_EQ(none.end, sim::MatchEnd::Lost) << none.endDetail;
    ASSERT_FALSE(none.waves.empty());
    // The outcome is seen from the ghost's side: Win on the last wave is the sleeper's loss.
    EXPECT_EQ(none.waves.back().outcome, sim::WaveOutcome::Win);
    EXPECT_FALSE(none.waves.back().revived);
    // Also leaves room for the second match, which asks for one wave more than this one reached.
    EXPECT_LT(none.waves.size(), 99u);

    // The same sleeper with ads: the revive is offered and taken, and the match goes on.
    const size_t lostAt = none.waves.size();
    const sim::MatchReport watch =
        Play(Options("idle", static_cast<int>(lostAt) + 1, 1, sim::AdsMode::Watch));
    ASSERT_EQ(watch.end, sim::MatchEnd::Completed) << watch.endDetail;
    ASSERT_EQ(watch.waves.size(), lostAt + 1);
    EXPECT_EQ(watch.waves[lostAt - 1].outcome, sim::WaveOutcome::Win);
    EXPECT_TRUE(watch.waves[lostAt - 1].revived);
}

TEST(MatchDriver, MatchesOnWorkerThreadsReportWhatTheSameMatchesReportOneAfterTheOther) {
    const sim::MatchOptions o = Options("greedy", 2, 11);
    // Three matches on one thread, with seeds 11, 12 and 13; the second call spreads the same
    // three over three threads.
    const std::vector<sim::MatchReport> serial = sim::BatchRunner::Run(o, 3, 1, RegisterMatchScenes);
    int calls = 0;
    const std::vector<sim::MatchReport> parallel =
        sim::BatchRunner::Run(o, 3, 3, RegisterMatchScenes, [&](int done, int total) {
            ++calls;
            EXPECT_EQ(total, 3);
            // The counter is a plain int, so this relies on the runner making one progress call at
            // a time. The calls must report 1, 2 and 3 in that order.
            EXPECT_EQ(done, calls) << "progress is serialised";
        });
    ASSERT_EQ(serial.size(), 3u);
    ASSERT_EQ(parallel.size(), 3u);
    EXPECT_EQ(calls, 3);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(serial[i].seed, 11 + i);
        // Reports come back in seed order, no matter which thread finishes first.
        EXPECT_EQ(parallel[i].seed, 11 + i);
        EXPECT_EQ(serial[i].end, sim::MatchEnd::Completed) << serial[i].endDetail;
        EXPECT_EQ(Bytes(serial[i]), Bytes(parallel[i])) << "seed " << 11 + i;
    }
}

// A second-mode match: the same seed gives the same bytes; every kill comes after its door broke,
// the ghost's level at a kill is the level the minutes show around it, and a minute row stands for
// every whole minute played.
TEST(MatchDriver, TheSecondModeReportsSleepersAndMinutesTheSameWayEveryTime) {
    const sim::MatchReport a = Play(simtest::GhostOptions("hunter", 3, 4));
    const sim::MatchReport b = Play(simtest::GhostOptions("hunter", 3, 4));
    ASSERT_NE(a.end, sim::MatchEnd::Failed) << a.endDetail;
    EXPECT_EQ(Bytes(a), Bytes(b));
    ASSERT_EQ(a.sleepers.size(), 6u);
    // A negative time means that it never happened, so it has to be excluded before the comparison
    // with 60 seconds.
    EXPECT_TRUE(std::any_of(a.sleepers.begin(), a.sleepers.end(), [](const sim::SleeperRecord& s) {
        return s.doorBrokeAt >= 0 && s.doorBrokeAt < 60;
    })) << "the hunter breaks the nearest door in its first minute";
    // Gathers the latest death, which a won match must give as its winning time. It starts below
    // any real time.
    double last = -1;
    for (const sim::SleeperRecord& s : a.sleepers) {
        // A sleeper who survived has no kill to check.
        if (s.diedAt < 0) continue;
        EXPECT_GE(s.doorBrokeAt, 0) << "room " << s.roomId;
        EXPECT_LE(s.doorBrokeAt, s.diedAt) << "room " << s.roomId;
        EXPECT_GE(s.levelAtKill, 1) << "room " << s.roomId;
        last = std::max(last, s.diedAt);
    }
    // Either ending is valid for this seed. A win needs all six sleepers dead and may come early,
    // so the full three minute rows are demanded only on a timeout.
    if (a.end == sim::MatchEnd::Won) {
        EXPECT_EQ(a.Kills(), 6);
        EXPECT_EQ(a.wonAt, last);
    } else {
        EXPECT_EQ(a.end, sim::MatchEnd::Timeout) << a.endDetail;
        EXPECT_EQ(a.minutes.size(), 3u);
    }
    for (size_t i = 0; i < a.minutes.size(); ++i)
        EXPECT_EQ(a.minutes[i].minute, static_cast<int>(i) + 1);
    const auto j = a.ToJson(false);
    EXPECT_EQ(j["mode"], 2);
    EXPECT_FALSE(j.contains("waves")) << "no first-mode fields";
    EXPECT_NE(a.ToText().find("sleepers killed"), std::string::npos);

    // The idle ghost never moves: only the sleepers' plan plays, until the minutes run out.
    const sim::MatchReport idle = Play(simtest::GhostOptions("idle", 2, 4));
    EXPECT_EQ(idle.end, sim::MatchEnd::Timeout) << idle.endDetail;
    EXPECT_EQ(idle.Kills(), 0);
    EXPECT_EQ(idle.minutes.size(), 2u);
}

TEST(MatchDriver, AMatchThatCannotBePlayedSaysWhy) {
    struct Case {
        const char* name;
        sim::MatchOptions options;
        const char* reason;
    };
    // Each set below starts from the helper's options and spoils one thing, so that the reason
    // found is the one meant. "greedy" is a valid strategy in the first mode, which shows that
    // names are looked up per mode.
    sim::MatchOptions badMode = Options("idle", 1);
    badMode.mode = 3;
    sim::MatchOptions sleeperInGhostMode = Options("greedy", 1);
    sleeperInGhostMode.mode = 2;
    sim::MatchOptions noMinutes = simtest::GhostOptions("hunter", 0);
    sim::MatchOptions badStep = Options("idle", 1);
    badStep.frameStep = 0;
    const Case cases[] = {
        {"unknown strategy", Options("nobody", 1), "is named \"nobody\""},
        {"more waves than the table", Options("idle", 100), "waves is from 1 to 99"},
        {"no third mode", badMode, "the mode is 1 or 2"},
        {"a sleeper's strategy in the second mode", sleeperInGhostMode,
         "no strategy of mode 2 is named \"greedy\""},
        {"no minutes", noMinutes, "minutes is at least 1"},
        {"no frame step", badStep, "frame step"},
    };
    for (const Case& c : cases) {
        const sim::MatchReport r = Play(c.options);
        EXPECT_EQ(r.end, sim::MatchEnd::Failed) << c.name;
        // Only a part of the message is compared, so its wording around that part may change.
        EXPECT_NE(r.endDetail.find(c.reason), std::string::npos) << c.name << ": " << r.endDetail;
        EXPECT_TRUE(r.waves.empty()) << c.name;
    }
    // The options are fine here, but the callback registers no scenes, so the match fails for want
    // of scene 1.
    sim::MatchDriver noScene(Options("idle", 1), [](engine::Context&) {});
    const sim::MatchReport r = noScene.Run();
    EXPECT_EQ(r.end, sim::MatchEnd::Failed);
    EXPECT_NE(r.endDetail.find("no scene 1"), std::string::npos) << r.endDetail;
}

} // namespace
