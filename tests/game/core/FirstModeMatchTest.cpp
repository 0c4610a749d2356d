#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioJournal.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Label.hpp"
#include "game/ai/KYRAutoGhost.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/items/KYRItemView.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "support/GhostSceneFixture.hpp"

namespace {

using State = KYRPlayer::PlayerState;

// A first-mode match played headless through four waves of the real wave table, with nothing
// scripted: the room of GhostSceneFixture with its two turrets, the item tick running, the sleeper
// lying down and spending what the bed earns, two neighbours' rooms far from the camera, and the
// ghost walking its paths, hitting the door and the bed and being shot at.
//   Wave 1 (7 health): the turrets beside the door kill it.
//   Wave 2 (28 health, 21 s): the turrets were sold and the door raised to door2, which outlasts
//                             the wave: it escapes and walks home.
//   Wave 3 (63 health, damage 6): it breaks door2 and the bed and wins; the sleeper revives.
//   Wave 4 (112 health): door3 holds and the rebuilt turrets kill it.
class FirstModeMatch : public test::GhostSceneFixture {
protected:
    void SetUp() override {
        DormOptions o;
        o.controller = true;
        o.sleeperWalker = true;
        o.alsoBuild = [&] {
            // The neighbours' rooms, far from the camera: their slots tick but load no view.
            for (const char* id : {"0", "2"}) {
                const float x = id[0] == '0' ? -12.0f : 12.0f;
                AddPlayer(id, {x, 0, 0}, true, true)->needShowUpdate = false;
                AddSlot<KYRBedItemMono>(id, {x + 1, 1, 0}, {"bed1"});
                AddSlot<KYRDoorItemMono>(id, {x, -2, 0}, {"door1"});
            }
        };
        d = AddDorm(o);
        WireHudTexts(*d.s.hud);
        ghost = d.ghost;
    }
    // The outcome the match shows for the wave in progress.
    void NoteOutcome() {
        const std::string counter = d.s.hud->ghostPlayCountText->text;
        if (!counter.empty() && (waves.empty() || waves.back().counter != counter))
            waves.push_back({counter, ""});
        if (waves.empty() || !waves.back().outcome.empty()) return;
        const std::string notice = d.s.hud->GhostNotiLabel()->text;
        if (d.s.gameOver->gameObject().activeSelf())
            waves.back().outcome = "game over";
        else if (d.s.hud->ghostNotiContainer->activeSelf() && notice != "The ghost is coming...")
            waves.back().outcome = notice;
    }
    bool Run(const std::function<bool()>& until, double seconds) {
        return RunUntil(
            [&] {
                NoteOutcome();
                return until();
            },
            seconds);
    }
    // Picks `record` from the layer's build menu (the callback the menu's entries call).
    static void BuildItem(KYRItemMono* slot, const std::string& record) {
        slot->listItemCore[0]->MenuAction()(record, false, false);
        ASSERT_EQ(slot->listItemCore[0]->CurrentName(), record);
    }
    static void Sell(KYRItemMono* slot) { slot->listItemCore[0]->MenuAction()("", false, true); }
    static size_t Plays(const char* clip) { return engine::AudioJournal::Current().Count(clip); }

    struct Wave {
        std::string counter, outcome;
    };
    std::vector<Wave> waves;
    Dorm d;
    KYRAutoGhost* ghost = nullptr;
};

TEST_F(FirstModeMatch, FourWavesEachEndingAsTheRoomMakesIt) {
    KYRPlayer* sleeper = d.sleeper;
    sleeper->money = 0;
    sleeper->energy = 0;

    // The bed slot shows its pointer; the sleeper lies down during the countdown, in the free bed.
    ASSERT_TRUE(Run([&] { return Now() >= 3; }, 10));
    ASSERT_GE(d.bed->transform().childCount(), 1u) << "the bed pointer";
    LieDown(d);
    EXPECT_EQ(sleeper->money, 0) << "the first bed costs nothing";

    // The bed earns 2 coins every 1.2 s of game time.
    ASSERT_TRUE(Run([&] { return Now() >= 15; }, 20));
    EXPECT_GE(sleeper->money, 18);
    EXPECT_LE(sleeper->money, 22);

    // Wave 1: shot dead on its way to the door.
    ASSERT_TRUE(Run([&] { return waves.size() == 1; }, 40));
    EXPECT_EQ(waves[0].counter, "1/99");
    const size_t shotsBefore = Plays("gunshotSound");
    ASSERT_TRUE(Run([&] { return !waves[0].outcome.empty(); }, 20));
    EXPECT_EQ(waves[0].outcome, "The ghost is killed...");
    EXPECT_EQ(ghost->state, State::Fail);
    EXPECT_GE(Plays("gunshotSound") - shotsBefore, 3u) << "7 health takes three bullets of 3";
    EXPECT_EQ(d.door->listItemCore[0]->CurrentName(), "door1");

    // Between waves the sleeper sells the turrets and raises the door with the bed's coins.
    for (KYRItemMono* turret : d.turrets)
        Sell(turret);
    ASSERT_GE(sleeper->money, 16);
    BuildItem(d.door, "door2");
    EXPECT_EQ(d.door->listItemCore[0]->core->health, 28);

    // Wave 2: the door holds for the whole wave; the ghost escapes and walks home.
    ASSERT_TRUE(Run([&] { return waves.size() == 2; }, 30));
    EXPECT_EQ(waves[1].counter, "2/99");
    EXPECT_EQ(ghost->health, 28);
    ASSERT_TRUE(Run([&] { return !waves[1].outcome.empty(); }, 30));
    EXPECT_EQ(waves[1].outcome, "The ghost has escape...");
    EXPECT_EQ(ghost->target.Get(), d.controller->GhostHome.Get());
    ASSERT_TRUE(Run(
        [&] { return engine::Vec3::Distance(ghost->transform().position(), kGhostStart) <= 1.0001f; }, 10))
        << "it walks home (up to the cell next to its home point, as to any walk target)";
    EXPECT_EQ(d.door->listItemCore[0]->CurrentName(), "door2");

    // Wave 3: stronger, it breaks the door and then the bed.
    ASSERT_TRUE(Run([&] { return waves.size() == 3; }, 30));
    EXPECT_EQ(waves[2].counter, "3/99");
    ASSERT_TRUE(Run([&] { return !waves[2].outcome.empty(); }, 40));
    EXPECT_EQ(waves[2].outcome, "game over");
    EXPECT_EQ(ghost->state, State::Win);
    EXPECT_EQ(engine.context().Journal().Count("Finished Game"), 1u);
    EXPECT_EQ(d.door->listItemCore[0]->CurrentName(), "empty");
    EXPECT_EQ(d.bed->listItemCore[0]->CurrentName(), "empty");

    // The user revives from the game-over screen: door and bed come back as they were, free.
    const int coins = sleeper->money;
    d.s.gameOver->OnResumeButtonClick();
    EXPECT_EQ(d.door->listItemCore[0]->CurrentName(), "door2");
    EXPECT_EQ(d.bed->listItemCore[0]->CurrentName(), "bed1");
    EXPECT_GE(sleeper->money, coins);

    // Before wave 4: a stronger door and the turrets again.
    ASSERT_GE(sleeper->money, 32 + 2 * 8);
    BuildItem(d.door, "door3");
    for (KYRItemMono* turret : d.turrets)
        BuildItem(turret, "weapon1");

    // Wave 4 follows with its own number and strength, and the turrets kill it at the door.
    ASSERT_TRUE(Run([&] { return waves.size() == 4; }, 30));
    EXPECT_EQ(waves[3].counter, "4/99");
    EXPECT_EQ(ghost->health, 112);
    ASSERT_TRUE(Run([&] { return !waves[3].outcome.empty(); }, 40));
    EXPECT_EQ(waves[3].outcome, "The ghost is killed...");
    EXPECT_EQ(d.door->listItemCore[0]->CurrentName(), "door3");

    // Every slot of the dormitory took part in the item tick, and the neighbours' beds earned too.
    EXPECT_EQ(d.s.slots->allMono.size(), 8u);
    KYRPlayer* neighbour = d.s.players->GetPlayer("0");
    ASSERT_NE(neighbour, nullptr);
    EXPECT_GT(neighbour->money, 100);
    // Slots far from the camera never loaded a view.
    for (const char* id : {"0", "2"})
        for (auto& slot : *d.s.slots->GetRoom(id))
            EXPECT_FALSE(slot->listItemCore[0]->view);
}

} // namespace
