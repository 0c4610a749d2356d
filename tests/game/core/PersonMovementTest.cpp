/*
 * Drives the walking component through fixed physics steps in small rooms and checks where the
 * body ends up, which pop-ups exist and which sounds were played. Each test builds its room first,
 * then holds or releases a simulated joystick and advances by steps or until a condition is met.
 * Distances are chosen against the step length, so that a test knows on which step a wall, door or
 * bed blocks the way. The last two tests cover lying down, once by a direct call for the sleeper
 * and once by a bot acting on its own.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/PersonMovement.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/OpenDoorCanvas.hpp"
#include "game/ui/PointerBedCanvas.hpp"
#include "game/ui/SleepBedCanvas.hpp"
#include "support/SleeperFixture.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// The sleeper stands at the origin: its box spans x -0.25..0.25 and y -0.3..0.3, and it walks
// 0.125 units per fixed step (0.0884 per axis when pushed diagonally).
constexpr float kDiagonalStep = 0.125f * 0.70710678f;

class PersonMovementTest : public test::SleeperFixture {};

TEST_F(PersonMovementTest, JoystickAtRestStopsTheBodyAndPlaysNoFootsteps) {
    BuildRoom();
    Release();
    Steps(1);
    engine::Rigidbody2D* body = Walker()->rb.Get();
    ASSERT_NE(body, nullptr);
    // A velocity is planted so that the zero expected below must come from the walker and not from
    // a body that never moved.
    body->velocity = {1, 1};
    // The time left until the next footstep has to be the same after twenty idle steps, as rest
    // pauses the countdown and does not reset it.
    const float timeLeft = Walker()->timeToPlayStepTemp;

    Steps(20);
    EXPECT_EQ(body->velocity, (Vec2{0, 0}));
    EXPECT_FALSE(IsWalk());
    EXPECT_EQ(SleeperAt(), (Vec3{0, 0, 0}));
    EXPECT_EQ(Plays("PlayPlayerStep", "footStepSound"), 0u);
    EXPECT_EQ(Walker()->timeToPlayStepTemp, timeLeft);
}

struct Box {
    Vec2 center, size;
};
// A set of walls and the movement expected from one step of a diagonal push; the test multiplies
// it by the number of steps.
struct SlideCase {
    const char* name;
    std::vector<Box> walls;
    Vec2 perStep; // expected movement of every step
    bool walks;
};
void PrintTo(const SlideCase& c, std::ostream* os) {
    *os << c.name;
}
class PushingDiagonally : public test::SleeperFixture, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(PushingDiagonally, IntoAWallSlidesAlongIt) {
    const SlideCase& c = GetParam();
    // The walls are added inside the build callback, so they are part of the room before the first
    // step runs.
    BuildRoom({}, [&] {
        for (const Box& w : c.walls)
            AddBox("Wall", kWallLayer, w.center, w.size);
    });
    // The push has the same strength on both axes. A blocked axis must contribute nothing, not
    // even the 0.05 gap, while the free axis keeps its diagonal share: after four steps about 4 *
    // 0.0884 = 0.354, not the 0.5 of a straight walk.
    Hold({1, 1});
    Steps(4);
    const Vec3 at = SleeperAt();
    EXPECT_NEAR(at.x, 4 * c.perStep.x, 1e-4f);
    EXPECT_NEAR(at.y, 4 * c.perStep.y, 1e-4f);
    EXPECT_EQ(IsWalk(), c.walks) << "blocked on both axes, IsWalk keeps its last value";
}

// Each wall stands 0.05 from the sleeper's box, closer than one diagonal step.
const Box kAbove{{0, 0.45f}, {4, 0.2f}};
// The left edge is at 0.40 - 0.1 = 0.30 and the sleeper's right edge at 0.25, which leaves the gap
// of 0.05. The length of 4 keeps the wall beside the sleeper during the whole slide.
const Box kRight{{0.40f, 0}, {0.2f, 4}};
INSTANTIATE_TEST_SUITE_P(
    PersonMovement, PushingDiagonally,
    ::testing::Values(SlideCase{"WallAboveSlidesRight", {kAbove}, {kDiagonalStep, 0}, true},
                      SlideCase{"WallToTheRightSlidesUp", {kRight}, {0, kDiagonalStep}, true},
                      SlideCase{"CornerStays", {kAbove, kRight}, {0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A door's place and size, the direction of the push and how many pop-ups must be alive
// afterwards.
struct DoorCase {
    const char* name;
    Vec2 doorAt, doorSize, push;
    size_t popUps;
};
void PrintTo(const DoorCase& c, std::ostream* os) {
    *os << c.name;
}
class WalkingIntoADoor : public test::SleeperFixture, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(WalkingIntoADoor, PopsTheDoorButtonsUpOnlyVertically) {
    const DoorCase& c = GetParam();
    engine::GameObject* door = nullptr;
    BuildRoom({}, [&] { door = AddBox("Door", kDoorLayer, c.doorAt, c.doorSize); });
    Hold(c.push);
    Steps(6); // the pop-up is rebuilt on every step the sleeper pushes
    EXPECT_EQ(SleeperAt(), (Vec3{0, 0, 0})) << "a closed door blocks like a wall";
    // Six pushing steps must still leave a single pop-up, so each rebuild has to remove the one
    // before it.
    EXPECT_EQ(LiveCount<OpenDoorCanvas>(), c.popUps);
    if (c.popUps) {
        OpenDoorCanvas* popUp = door->GetComponentInChildren<OpenDoorCanvas>();
        ASSERT_NE(popUp, nullptr) << "the pop-up is a child of the door";
        EXPECT_EQ(popUp->transform().position(), door->transform().position());
        EXPECT_EQ(Walker()->doorItemViewTrans.Get(), &door->transform());
    }
}

// In all three cases the door's near edge is 0.05 from the sleeper's box, less than the 0.125 of a
// straight step, so the first step is already blocked. Only the direction of the push decides
// whether the buttons appear.
INSTANTIATE_TEST_SUITE_P(PersonMovement, WalkingIntoADoor,
                         ::testing::Values(DoorCase{"FromTheSide", {0.40f, 0}, {0.2f, 1}, {1, 0}, 0},
                                           DoorCase{"FromBelow", {0, 0.45f}, {1, 0.2f}, {0, 1}, 1},
                                           DoorCase{"FromAbove", {0, -0.45f}, {1, 0.2f}, {0, -1}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersonMovementTest, WalkingSidewaysIntoABedShowsTheLieDownPopUpAndRemovesThePointer) {
    KYRBedItemMono* bed = nullptr;
    BuildRoom({}, [&] { bed = AddBed({1.05f, 0}); }); // its left edge 0.3 from the sleeper's box
    Release();
    Steps(1);
    ASSERT_EQ(LiveCount<PointerBedCanvas>(), 1u) << "the bed slot placed its pointer";
    EXPECT_EQ(bed->gameObject().GetComponentInChildren<PointerBedCanvas>()->transform().parent(),
              &bed->transform());

    // The gap of 0.3 takes two steps of 0.125 and leaves 0.05. The third step does not fit, and
    // this blocked step is what brings up the lie-down pop-up and removes the pointer.
    Hold({1, 0});
    Steps(3);
    EXPECT_EQ(SleeperAt(), (Vec3{0.25f, 0, 0})) << "two steps, then the bed is in the way";
    EXPECT_EQ(LiveCount<SleepBedCanvas>(), 1u);
    EXPECT_NE(bed->gameObject().GetComponentInChildren<SleepBedCanvas>(), nullptr);
    EXPECT_EQ(LiveCount<PointerBedCanvas>(), 0u);
    EXPECT_EQ(Walker()->bedItemViewTrans.Get(), &bed->transform());
}

// The lie-down pop-up stays while the sleeper is within reach of the bed and goes once it walks
// farther away; standing still beside the bed keeps it.
struct ReachCase {
    const char* name;
    Vec2 push;
    int steps;
    bool kept;
};
void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}
class AfterTouchingABed : public test::SleeperFixture, public ::testing::WithParamInterface<ReachCase> {};

// The first step is blocked because the bed touches the box, so the sleeper is still at the origin
// when the second push starts. The distance it then walks is simply steps * 0.125.
TEST_P(AfterTouchingABed, TheLieDownPopUpStaysOnlyWithinReach) {
    const ReachCase& c = GetParam();
    BuildRoom({}, [&] { AddBed({0.75f, 0}); }); // touching the sleeper's box
    Hold({1, 0});
    Steps(1);
    ASSERT_EQ(LiveCount<SleepBedCanvas>(), 1u);
    Hold(c.push);
    Steps(c.steps);
    EXPECT_EQ(LiveCount<SleepBedCanvas>(), c.kept ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(PersonMovement, AfterTouchingABed,
                         ::testing::Values(ReachCase{"StandingStill", {0, 0}, 48, true},
                                           ReachCase{"WalkingAlongTheBed", {0, 1}, 3, true},
                                           ReachCase{"At0875Away", {-1, 0}, 7, true},
                                           ReachCase{"At1125Away", {-1, 0}, 9, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersonMovementTest, FootstepEveryEighthStepOfWalking) {
    BuildRoom();
    Walker()->timeToPlayStepSound = 0.5f;
    struct Segment {
        Vec2 push;
        int steps;
        size_t footstepsAfter;
    };
    // 0.5 s between footsteps at 0.0625 s per step; standing still keeps the time left.
    const Segment segments[] = {
        {{1, 0}, 7, 0},  {{1, 0}, 1, 1},  {{0, 1}, 8, 2},  {{1, 0}, 5, 2},
        {{0, 0}, 10, 2}, {{-1, 0}, 2, 2}, {{-1, 0}, 1, 3}, {{0, -1}, 8, 4},
    };
    for (const Segment& seg : segments) {
        Hold(seg.push);
        Steps(seg.steps);
        EXPECT_EQ(Plays("PlayPlayerStep", "footStepSound"), seg.footstepsAfter)
            << "after " << seg.steps << " steps towards (" << seg.push.x << ", " << seg.push.y << ")";
    }
}

// Lying down builds the first bed on every room slot whose first option is "bed1", as a normal
// (paid) upgrade, and leaves every other slot alone.
TEST_F(PersonMovementTest, LyingDownBuildsTheFirstBedAsAPaidUpgrade) {
    KYRBedItemMono* bed = nullptr;
    KYRItemMono* plain = nullptr; // "empty": bed1 is among its options, but not the first
    KYRItemMono* older = nullptr; // "bed2": its first option is "bed3"
    BuildRoom({}, [&] {
        bed = AddBed({3, 0});
        plain = AddItemSlot("1", {-3, 0}, {"empty"});
        older = AddItemSlot("1", {-3, 2}, {"bed2"});
        AddSlot<KYRBedItemMono>("0", {6, 0}, {"emptyBed"}); // another room's bed
    });
    Steps(1);
    // With a price of 5 and 7 coins in hand, a paid build must leave exactly 2; a free build would
    // leave 7.
    s.registry->GetConfigWithName("bed1")->money = 5;
    sleeper->money = 7;
    // The touched bed is set by hand, which stands in for walking into it and lets SetSleepInBed
    // be called at once.
    Walker()->bedItemViewTrans = &bed->transform();

    Walker()->SetSleepInBed();
    EXPECT_EQ(bed->listItemCore[0]->CurrentName(), "bed1");
    EXPECT_EQ(sleeper->money, 2) << "charged like any build";
    EXPECT_EQ(plain->listItemCore[0]->CurrentName(), "empty");
    EXPECT_EQ(older->listItemCore[0]->CurrentName(), "bed2");
    std::vector<std::string> options;
    for (const KYRItemConfig* c : Walker()->listConfigs)
        options.push_back(c ? c->name : "(none)");
    // The slot holding "bed2" was added last in this room, so its single option is what remains in
    // the list.
    EXPECT_EQ(options, std::vector<std::string>{"bed3"}) << "the list of the last slot examined";
    EXPECT_EQ(Walker()->listItemMono.size(), 3u) << "only the sleeper's own room";
    EXPECT_TRUE(sleeper->isSleep);
    EXPECT_EQ(Walker()->transform().position(), bed->transform().position());
}

// Follows a bot through its timed routine: it waits at its start, walks to the outside point and
// then goes to its own bed. The expected times have a tolerance of 0.15 s, as arrival depends on
// the step length.
TEST_F(PersonMovementTest, BotWalksOutThenToItsBedAndLiesDown) {
    KYRPlayer* bot = nullptr;
    KYRBedItemMono* bed = nullptr;
    engine::GameObject* outside = nullptr;
    BuildRoom({}, [&] {
        bot = AddPlayer("2", {6, 0, 0}, true, true);
        bed = AddSlot<KYRBedItemMono>("2", {8, 3, 0}, {"emptyBed"});
        // A bed of another room, placed so that a bot choosing without regard to the room id could
        // pick the wrong one.
        AddSlot<KYRBedItemMono>("1", {-8, 3, 0}, {"emptyBed"});
        outside = Make("Outside");
        outside->transform().SetPosition({6, -2, 0});
        PersonMovement* m = bot->gameObject().GetComponentInChildren<PersonMovement>(true);
        // The walker gets two transforms: the bot's own, and the point outside that it must reach
        // before it turns to the bed.
        m->parentTras = &bot->transform();
        m->outSideTras = &outside->transform();
    });
    PersonMovement* walker = bot->gameObject().GetComponentInChildren<PersonMovement>(true);
    // The push is held during the whole test, so a bot that did read it would have left its start
    // before the first position check.
    Hold({1, 0}); // bots never read the joystick
    const double dt = kStep;

    // Shortly before 3 s the bot has not moved, yet it has already picked its bed.
    ASSERT_TRUE(RunUntil([&] { return Now() >= 2.9; }, 5, dt));
    EXPECT_EQ(bot->transform().position(), (Vec3{6, 0, 0}));
    EXPECT_EQ(walker->bedItemViewTrans.Get(), &bed->transform()) << "its own room's bed";

    ASSERT_TRUE(
        RunUntil([&] { return bot->transform().position() == outside->transform().position(); }, 2, dt));
    EXPECT_NEAR(Now(), 3.5, 0.15);
    ASSERT_TRUE(RunUntil([&] { return bot->isSleep; }, 2, dt));
    EXPECT_NEAR(Now(), 4.0, 0.15);
    EXPECT_EQ(bot->transform().position(), bed->transform().position());
    EXPECT_EQ(walker->transform().position(), bed->transform().position());
    // Once the bot lies down the walking component is switched off, so it no longer moves the bot
    // away from the bed.
    EXPECT_FALSE(walker->enabled());
    EXPECT_EQ(bed->listItemCore[0]->CurrentName(), "emptyBed") << "bots build through their own plan";
    EXPECT_EQ(Plays("GoToBedSound", "bedSound"), 1u);
}

} // namespace
