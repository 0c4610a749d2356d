// The ghost's joystick movement: resting, sliding along walls, doors and beds blocking and attacked
// only in the cooldown's step, the bed's kill, and item attacks.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/GhostMovement.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/core/KYRPlayerBot.hpp"
#include "game/core/PersonKill.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRStoneCoinItemView.hpp"
#include "game/ui/KYRCameraView.hpp"
#include "support/GhostModeFixture.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// The ghost starts at the origin in these tests, so any coordinate other than 0 means that it
// moved on that axis. Input is held with Hold, and time advances in fixed steps.
class GhostMovementTest : public test::GhostModeFixture {
protected:
    Vec3 At() const { return ghost->transform().position(); }
};

TEST_F(GhostMovementTest, JoystickAtRestStopsTheBodyAndCastsNothing) {
    BuildGhostScene();
    // The body is given a speed first, so the check shows that rest actively clears it.
    movement->rb->velocity = {1, 1};
    const float stepLeft = movement->timeToPlayStepTemp;
    Steps(10);
    EXPECT_EQ(movement->rb->velocity, (Vec2{0, 0}));
    EXPECT_EQ(At(), (Vec3{0, 0, 0}));
    EXPECT_EQ(movement->timeToPlayStepTemp, stepLeft) << "no footstep timer, no sound";
    EXPECT_FALSE(movement->hitWall.collider) << "no casts";
}

// The axes are tested separately: a wall met on one cancels that part of the step and leaves the
// other. The walls are 4 units long, so the ghost does not slide past their ends within the four
// steps.
TEST_F(GhostMovementTest, WallsBlockOneAxisAndTheGhostSlidesAlongThem) {
    struct Case {
        const char* name;
        Vec2 push;
        Vec2 wallAt, wallSize;
        bool movesX, movesY;
    };
    const Case cases[] = {
        {"up into a wall above, slightly right", {0.3f, 1}, {0, 0.4f}, {4, 0.1f}, true, false},
        {"right into a wall, slightly up", {1, 0.3f}, {0.4f, 0}, {0.1f, 4}, false, true},
        {"straight up into a wall", {0, 1}, {0, 0.4f}, {4, 0.1f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildGhostScene({0, 0, 0}, [&] { AddBox("Wall", kWallLayer, c.wallAt, c.wallSize); });
        Hold(c.push);
        Steps(4);
        EXPECT_EQ(At().x != 0, c.movesX);
        EXPECT_EQ(At().y != 0, c.movesY);
        Release();
    }
}

// The vertical pass comes first. A door met there ends the step before any sideways move, while a
// door met in the horizontal pass comes too late to undo the vertical one.
TEST_F(GhostMovementTest, DoorDuringTheCooldownStopsTheWholeStepOnlyWhenMetVertically) {
    // Held at the start: the cooldown does not run, so no attack ever starts.
    BotRoom up;
    BuildGhostScene({0, 0, 0}, [&] { up = AddBotRoom("2", {0, 0.4f}, {0, 3}); });
    Hold({0.5f, 1});
    Steps(6);
    EXPECT_EQ(At(), (Vec3{0, 0, 0})) << "neither up nor sideways";
    EXPECT_EQ(ghost->AttacksRunning(), 0);
    Release();

    BotRoom side;
    BuildGhostScene({0, 0, 0}, [&] {
        side = AddBotRoom("2", {0.5f, 0}, {3, 3});
        // At 0.3 wide the door's near edge is at x = 0.5 - 0.15 = 0.35, so it stands beside the
        // ghost and not above it.
        side.door->gameObject().GetComponent<engine::BoxCollider2D>()->SetSize({0.3f, 1});
    });
    Hold({1, 0.5f});
    Steps(2);
    EXPECT_EQ(At().x, 0);
    EXPECT_GT(At().y, 0) << "the vertical pass ran before the door stopped the horizontal one";
    EXPECT_EQ(ghost->AttacksRunning(), 0);
}

TEST_F(GhostMovementTest, DoorAttackStartsOnlyInTheCooldownStep) {
    BotRoom room;
    BuildGhostScene({0, 0, 0}, [&] { room = AddBotRoom("2", {0, 0.5f}, {0, 3}); });
    room.door->listItemCore[0]->core->health = 1000; // outlasts the test
    // Attacks need the cooldown to run, and it does not while the opening hold lasts.
    PassOpeningHold();
    Hold({0, 1});
    std::vector<int> starts;
    int running = ghost->AttacksRunning();
    for (int step = 0; step < 60; ++step) {
        Steps(1);
        if (ghost->AttacksRunning() > running) starts.push_back(step);
        EXPECT_LE(ghost->AttacksRunning() - running, 1) << "step " << step;
        running = ghost->AttacksRunning();
    }
    // Three starts span two whole periods, so the 60 steps suffice only while a period is at most
    // 29 steps.
    ASSERT_GE(starts.size(), 3u);
    // The extra step is the one that finds the timer run out and sets it back.
    const int period = static_cast<int>(1 / kStep) + 1; // counted down to 0, then set back
    for (size_t i = 1; i < starts.size(); ++i)
        EXPECT_EQ(starts[i] - starts[i - 1], period);
    EXPECT_EQ(ghost->AttacksRunning(), static_cast<int>(starts.size())) << "routines stack while in contact";
}

// The bed's sleeper fails and disappears on contact, but its marker dies only after the
// advertisement. The second room, far from the ghost, shows that only the owner of the touched bed
// is affected.
TEST_F(GhostMovementTest, TouchingABedKillsItsSleeperAndAttacksTheBed) {
    ads->ready = true;
    BotRoom room2, room3;
    BuildGhostScene({0, 0, 0}, [&] {
        room2 = AddBotRoom("2", {5, 5}, {0, 0.9f});
        room3 = AddBotRoom("3", {8, 8}, {8, 5});
    });
    PassOpeningHold();
    Hold({0, 1});
    ASSERT_TRUE(RunUntil([&] { return ghost->AttacksRunning() > 0; }, 2, kStep));
    EXPECT_EQ(room2.bot->state, KYRPlayer::PlayerState::Fail);
    EXPECT_FALSE(room2.bot->gameObject().activeSelf());
    EXPECT_TRUE(room3.bot->gameObject().activeSelf());
    EXPECT_EQ(ads->shown, 1) << "the kill's advertisement";
    EXPECT_TRUE(room2.marker->isAlive) << "dead only once the advertisement is over";
    CloseInterstitial();
    // Closing the advertisement does not kill the marker at once; the request needs some more
    // steps to settle.
    Seconds(0.6, kStep);
    EXPECT_FALSE(room2.marker->isAlive);
    EXPECT_TRUE(room3.marker->isAlive);
    EXPECT_TRUE(room2.marker->kill->gameObject().activeSelf());
}

// Unlike doors, items have no cooldown: each step in contact starts another attack, so the running
// count has to grow every time.
TEST_F(GhostMovementTest, ItemsAreAttackedAtEveryStepOfContact) {
    KYRItemMono* stone = nullptr;
    BuildGhostScene({0, 0, 0}, [&] { stone = AddItem({0.6f, 0}, "stone1"); });
    // Contact is found through the item's view, so the ghost must not set off before the view is
    // there.
    ASSERT_TRUE(RunUntil([&] { return stone->transform().childCount() > 0; }, 2, kStep)) << "its view loads";
    Hold({1, 0});
    int running = ghost->AttacksRunning();
    int contactSteps = 0;
    for (int step = 0; step < 4; ++step) {
        Steps(1);
        if (movement->hitItemView.collider) {
            ++contactSteps;
            EXPECT_GT(ghost->AttacksRunning(), running) << "step " << step;
        }
        running = ghost->AttacksRunning();
    }
    // One of the four steps may go to closing the gap to the item.
    EXPECT_GE(contactSteps, 3);
}

TEST_F(GhostMovementTest, ItemObjectWithoutAChildStartsNothing) {
    KYRItemMono* slot = nullptr;
    BuildGhostScene({0, 0, 0}, [&] {
        // The visual on the slot's own object, with nothing below it.
        slot = AddItem({0.6f, 0}, "stone1");
        slot->gameObject().AddComponent<KYRStoneCoinItemView>();
        // With no template and the camera far away the slot should gain no new children, which the
        // childCount check below confirms.
        slot->UpgradeItemTemplate = nullptr;
        s.camera->transform().SetPosition({100, 100, -10}); // far away: no view loads under it
    });
    // Going up by index relies on Destroy leaving the child list unchanged until the next step; if
    // children left at once, every second one would be skipped.
    for (size_t i = 0; i < slot->transform().childCount(); ++i)
        engine::Destroy(&slot->transform().GetChild(i)->gameObject());
    Steps(1);
    ASSERT_EQ(slot->transform().childCount(), 0u);
    Hold({1, 0});
    Steps(3);
    EXPECT_EQ(ghost->AttacksRunning(), 0);
}

} // namespace
