// The user's ghost: periodic gains, a hit's cost and earnings, death, broken targets, recovery and
// the skill switches.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Layers.hpp"
#include "game/core/GameControlerMode2.hpp"
#include "game/core/GhostPlayerLevel.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/items/KYRRecoveryItemMono.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "support/GhostModeFixture.hpp"

namespace {

using engine::Vec3;

// Drives the user's ghost through its timed gains, attacks, death, recovery and skill switches in
// a small built scene. Attacks and recoveries are routines: a test starts one and then lets scene
// time run until its effect is due. Tests that skip `PassOpeningHold` stay inside the opening
// hold, where no periodic gains come, so changes in coins, experience and health stem from the
// action under test. The gain and the recovery cap are checked after the hold.
class KYRGhostPlayerTest : public test::GhostModeFixture {
protected:
    KYRItemCore* Core(KYRItemMono& slot) { return slot.listItemCore[0]->core.get(); }
    void Attack(KYRItemMono& slot) {
        ghost->StartRoutine(
            ghost->AttachBuilding(&slot.transform(), &slot, slot.listItemCore[0].get(), false));
    }
};

TEST_F(KYRGhostPlayerTest, GainsOncePerPeriodAfterTheHold) {
    struct Case {
        float x2Coin;
        int coinsPerGain;
    };
    // The scene is built anew for each case, so the second multiplier starts from a fresh ghost.
    for (const Case c : {Case{1, 20}, Case{2, 40}}) {
        SCOPED_TRACE(testing::Message() << "x2Coin " << c.x2Coin);
        BuildGhostScene();
        ghost->playerSetting.x2Coin = c.x2Coin;
        // Full health is 7 at this level, and a gain caps health there. Starting at 3 leaves room
        // for the gain of 0.7 to show.
        ghost->health = 3;
        PassOpeningHold();
        // The readings are taken after the hold, so the start money and anything gained on the way
        // drop out of the differences.
        const int money = ghost->money;
        const float exp = ghost->currentExp, health = ghost->health;
        Steps(static_cast<int>(1 / kStep) + 1); // one gain period
        EXPECT_EQ(ghost->money - money, c.coinsPerGain);
        EXPECT_FLOAT_EQ(ghost->currentExp - exp, 0.5f);
        EXPECT_FLOAT_EQ(ghost->health - health, 0.7f);
    }
}

TEST_F(KYRGhostPlayerTest, DoorHitAtLevelOneCostsFourHealthAndEarnsExperienceAndCoins) {
    test::GhostModeFixture::BotRoom room;
    BuildGhostScene({0, 0, 0}, [&] { room = AddBotRoom("2", {0, 0.6f}, {0, 3}); });
    ASSERT_EQ(Core(*room.door)->health, 30) << "the second mode's door1";
    const int money = ghost->money;
    Attack(*room.door);
    // Long enough for one hit to land. The door loses 4, twice the level's damage of 2: 30 - 4 =
    // 26.
    Seconds(0.55, kStep);
    EXPECT_EQ(Core(*room.door)->health, 26);
    EXPECT_EQ(ghost->currentExp, 1);
    EXPECT_EQ(ghost->money - money, 25);
}

TEST_F(KYRGhostPlayerTest, HitLandsEvenWhenTheGhostWalksAwayButThenTheAttackEnds) {
    test::GhostModeFixture::BotRoom room;
    BuildGhostScene({0, 0, 0}, [&] { room = AddBotRoom("2", {0, 0.6f}, {0, 3}); });
    const int money = ghost->money;
    Attack(*room.door);
    // The move comes after the attack has begun and puts the ghost 3.6 units from the door. The
    // hit under way still counts, but the coins depend on where the ghost stands, and the routine
    // ends instead of striking again.
    ghost->transform().SetPosition({0, -3, 0});
    Seconds(0.55, kStep);
    EXPECT_EQ(Core(*room.door)->health, 26);
    EXPECT_EQ(ghost->money, money) << "no coins for a hit from afar";
    EXPECT_EQ(ghost->AttacksRunning(), 0);
}

TEST_F(KYRGhostPlayerTest, BrokenDoorLeavesTheDoorLayerAfterAnAdAndABrokenBedWithout) {
    ads->ready = true;
    test::GhostModeFixture::BotRoom room;
    // The bed is placed at 0.9 instead of 3, so the ghost can strike both targets from the origin.
    BuildGhostScene({0, 0, 0}, [&] { room = AddBotRoom("2", {0, 0.6f}, {0, 0.9f}); });
    // 3 is less than the 4 that one hit takes, so the first hit breaks the door.
    Core(*room.door)->health = 3;
    Attack(*room.door);
    Seconds(0.55, kStep);
    // Checked while the advertisement is still open: the layer change does not wait for it to
    // close.
    EXPECT_EQ(room.door->gameObject().layer(), 0) << "at once";
    EXPECT_EQ(ads->shown, 1);
    CloseInterstitial();
    EXPECT_EQ(room.door->gameObject().layer(), 0);

    Core(*room.bed)->health = 3;
    Attack(*room.bed);
    Seconds(0.55, kStep);
    EXPECT_EQ(room.bed->gameObject().layer(), 0);
    EXPECT_EQ(ads->shown, 1) << "no ad for a bed";
    EXPECT_EQ(ghost->AttacksRunning(), 0);
}

TEST_F(KYRGhostPlayerTest, BulletThatKillsRestoresTheGhostAtItsStartAndEndsTheMatch) {
    BuildGhostScene({2, 1, 0});
    ghost->transform().SetPosition({5, 5, 0});
    // The start value is one above the full health of 7. After the bullet of 10 a plain
    // subtraction would leave -2, so reading full health proves the restore.
    ghost->health = 8;
    ghost->BeAttached(10);
    EXPECT_EQ(ghost->health, ghost->fullhealth);
    EXPECT_EQ(ghost->transform().position(), (Vec3{2, 1, 0}));
    EXPECT_TRUE(s.gameOver->gameObject().activeSelf()) << "a failed ad opens the screen at once";
}

TEST_F(KYRGhostPlayerTest, RecoveryHealsPastFullUntilTheNextGain) {
    KYRRecoveryItemMono* station = nullptr;
    BuildGhostScene({0, 0, 0}, [&] { station = AddRecovery({0, 0}); });
    PassOpeningHold();
    ghost->fullhealth = 100;
    ghost->health = 100;
    // Keeps the next periodic gain away while the station heals. The beat adds 10 to the full 100
    // without a cap; setting the time to 0 afterwards lets the next step run a gain, which cuts
    // the 110 back to 100.
    ghost->currentRemainTime = 10;
    ghost->StartRoutine(
        ghost->AttachRecovery(&station->transform(), station, station->listItemCore[0].get(), false));
    Seconds(0.55, kStep);
    EXPECT_FLOAT_EQ(ghost->health, 110);
    ghost->currentRemainTime = 0;
    Steps(1);
    EXPECT_FLOAT_EQ(ghost->health, 100);
}

TEST_F(KYRGhostPlayerTest, OneRecoveryRoutinePerStation) {
    KYRRecoveryItemMono* station = nullptr;
    BuildGhostScene({0, 0, 0}, [&] { station = AddRecovery({0, 0}); });
    ghost->fullhealth = 100;
    ghost->health = 50;
    // All five starts name the same station. Had each one healed, 50 + 5 * 10 would reach 100;
    // only one beat of 10 arrives.
    for (int i = 0; i < 5; ++i)
        ghost->StartRoutine(
            ghost->AttachRecovery(&station->transform(), station, station->listItemCore[0].get(), false));
    EXPECT_TRUE(ghost->IsRecovering(station));
    Seconds(0.55, kStep);
    EXPECT_FLOAT_EQ(ghost->health, 60) << "one beat, not five";
    ghost->transform().SetPosition({10, 0, 0});
    // The routine notices the distance only when it runs on after its wait, so time must pass
    // before the station counts as released.
    Seconds(0.55, kStep);
    EXPECT_FALSE(ghost->IsRecovering(station)) << "the routine ended out of reach";
}

TEST_F(KYRGhostPlayerTest, SkillSwitchesWriteTheirValues) {
    BuildGhostScene();
    // Index 4 is level 5 with damage 8. The awake skill raises it by a fifth, to 9.6, and
    // switching it off brings back the row's 8.
    level->SetUpGhostLevel(4);
    ghost->GhostAwakeEnableState(true);
    EXPECT_FLOAT_EQ(ghost->damage, 9.6f);
    EXPECT_EQ(ghost->remainingAttackTime, 0.5f);
    EXPECT_TRUE(ghost->awakeEffect->activeSelf());
    ghost->GhostAwakeEnableState(false);
    EXPECT_EQ(ghost->damage, 8);
    EXPECT_EQ(ghost->playerSetting.ghostAttackSpeed, 1);

    // Both this switch and the awake switch write the attack timing, so the awake skill is turned
    // off first. The values read here then belong to this pair alone.
    ghost->GhostAttackEnableState(true);
    EXPECT_EQ(ghost->playerSetting.ghostAttackSpeed, 0.5f);
    EXPECT_TRUE(ghost->attackEffect->activeSelf());
    ghost->GhostAttackEnableState(false);
    EXPECT_EQ(ghost->remainingAttackTime, 1);

    ghost->GhostShieldEnableState(true);
    EXPECT_TRUE(ghost->playerSetting.isShield);
    EXPECT_TRUE(ghost->shieldEffect->activeSelf());
    ghost->GhostStunsEnableState(true);
    EXPECT_TRUE(ghost->playerSetting.isStuns);
    ghost->GhostShieldEnableState(false);
    ghost->GhostStunsEnableState(false);
    EXPECT_FALSE(ghost->playerSetting.isShield);
    EXPECT_FALSE(ghost->playerSetting.isStuns);
}

} // namespace
