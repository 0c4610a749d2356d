#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ai/KYRAutoGhost.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/items/KYRItemView.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "support/GameSpineFixture.hpp"

namespace {

using State = KYRPlayer::PlayerState;

// A first-mode match played headless through several waves: a dormitory of three rooms built from
// the shipped item records, the item tick running, the sleeper lying down and spending what the
// bed earns through the build menu, and the stand-in ghost scripted to end each wave differently.
class FirstModeMatch : public test::GameSpineFixture {
protected:
    void SetUp() override {
        Build([&] {
            s = AddServices(3);
            home = AddSleeperRoom({0, 0, 0});
            // The neighbours' rooms, far from the camera: their slots tick but load no view.
            for (const char* id : {"0", "2"}) {
                const float x = id[0] == '0' ? -12.0f : 12.0f;
                AddPlayer(id, {x, 0, 0}, true, true)->needShowUpdate = false;
                AddSlot<KYRBedItemMono>(id, {x + 1, 1, 0}, {"bed1"});
                AddSlot<KYRDoorItemMono>(id, {x, -2, 0}, {"door1"});
            }
            ghost = AddGhost({-20, 0, 0});
            controller = AddController({-20, 0, 0});
        });
        ghost->onMission = [this](KYRAutoGhost& g) {
            if (g.target == controller->GhostHome) { // the walk home after an escape
                g.missionDuration = 2;
                g.missionOutcome = State::Playing;
                return;
            }
            const size_t wave = waves.size();
            const Script& script = scripts[wave < scripts.size() ? wave : scripts.size() - 1];
            g.missionDuration = script.duration;
            g.missionOutcome = script.outcome;
            if (script.breakDoor) home.door->listItemCore[0]->core->BeAttached(1000);
            waves.push_back({s.hud->ghostPlayCountText, ""});
        };
    }
    // The outcome the match shows for the wave in progress.
    void NoteOutcome() {
        if (waves.empty() || !waves.back().outcome.empty()) return;
        if (s.gameOver->gameObject().activeSelf())
            waves.back().outcome = "game over";
        else if (s.hud->ghostNotiContainerActive && s.hud->ghostNotiText != "The ghost is coming...")
            waves.back().outcome = s.hud->ghostNotiText;
    }
    bool Run(const std::function<bool()>& until, double seconds) {
        return RunUntil(
            [&] {
                NoteOutcome();
                return until();
            },
            seconds);
    }
    // Opens the build menu of a slot's first layer by clicking its view, and picks `record`.
    void BuildThroughMenu(KYRItemMono* slot, const std::string& record) {
        ASSERT_TRUE(slot->listItemCore[0]->view) << slot->gameObject().name() << " has no view";
        slot->listItemCore[0]->view->onClick();
        s.buildPanel->MenuChoose(record, false, false);
        ASSERT_EQ(slot->listItemCore[0]->CurrentName(), record);
    }

    struct Script {
        float duration;
        State outcome;
        bool breakDoor = false;
    };
    struct Wave {
        std::string counter, outcome;
    };
    std::vector<Script> scripts = {
        {4, State::Fail},                    // the turrets killed it
        {4, State::Playing},                 // it ran out of time: escape
        {4, State::Win, /*breakDoor=*/true}, // it broke in
        {4, State::Fail},
    };
    std::vector<Wave> waves;
    test::SpineServices s;
    Room home;
    KYRAutoGhost* ghost = nullptr;
    KYRGameController* controller = nullptr;
};

TEST_F(FirstModeMatch, SeveralWavesWithEarningSlotsAndEveryOutcome) {
    KYRPlayer* sleeper = home.sleeper;
    sleeper->money = 0;
    sleeper->energy = 0;

    // The bed slot shows its pointer; the sleeper lies down during the countdown.
    ASSERT_TRUE(Run([&] { return Now() >= 3; }, 10));
    ASSERT_GE(home.bed->transform().childCount(), 1u) << "the bed pointer";
    BuildThroughMenu(home.bed, "bed1"); // the first bed costs nothing
    sleeper->isSleep = true;

    // The bed earns 2 coins every 1.2 s of game time.
    const int before = sleeper->money;
    ASSERT_TRUE(Run([&] { return Now() >= 15; }, 20));
    const int earned = sleeper->money - before;
    EXPECT_GE(earned, 18);
    EXPECT_LE(earned, 22);

    // Wave 1: killed.
    ASSERT_TRUE(Run([&] { return waves.size() == 1; }, 40));
    EXPECT_EQ(waves[0].counter, "1/99");
    ASSERT_TRUE(Run([&] { return waves.size() == 2; }, 30));
    EXPECT_EQ(waves[0].outcome, "The ghost is killed...");

    // Between waves the sleeper upgrades the door with the bed's coins.
    ASSERT_GE(sleeper->money, 16);
    BuildThroughMenu(home.door, "door2");
    EXPECT_EQ(home.door->listItemCore[0]->core->health, 28);

    // Wave 2: escaped; wave 3: the ghost breaks the door and wins.
    ASSERT_TRUE(Run([&] { return s.gameOver->gameObject().activeSelf(); }, 60));
    NoteOutcome();
    ASSERT_EQ(waves.size(), 3u);
    EXPECT_EQ(waves[1].outcome, "The ghost has escape...");
    EXPECT_EQ(waves[2].counter, "3/99");
    EXPECT_EQ(waves[2].outcome, "game over");
    EXPECT_EQ(home.door->listItemCore[0]->CurrentName(), "empty");

    // The user revives from the game-over screen: the door comes back as it was, free.
    const int coins = sleeper->money;
    s.gameOver->OnResumeButtonClick();
    EXPECT_EQ(home.door->listItemCore[0]->CurrentName(), "door2");
    EXPECT_GE(sleeper->money, coins);

    // Wave 4 follows with its own number and strength.
    ASSERT_TRUE(Run([&] { return waves.size() == 4; }, 30));
    EXPECT_EQ(waves[3].counter, "4/99");
    EXPECT_EQ(ghost->health, 112);
    ASSERT_TRUE(Run([&] { return !waves[3].outcome.empty(); }, 20));
    EXPECT_EQ(waves[3].outcome, "The ghost is killed...");

    // Every slot of the dormitory took part in the item tick, and the neighbours' beds earned too.
    EXPECT_EQ(s.slots->allMono.size(), 8u);
    KYRPlayer* neighbour = s.players->GetPlayer("0");
    ASSERT_NE(neighbour, nullptr);
    EXPECT_GT(neighbour->money, 100);
    // Slots far from the camera never loaded a view.
    for (const char* id : {"0", "2"})
        for (auto& slot : *s.slots->GetRoom(id))
            EXPECT_FALSE(slot->listItemCore[0]->view);
}

} // namespace
