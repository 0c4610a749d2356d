/*
 * Plays the ghost's attack mission in a real dorm, frame by frame, and judges it by state,
 * position, sounds, item names and log lines. SetUp fixes the ghost's speed, damage and health,
 * Send starts the mission coroutine on a separate runner, and Finish steps frames until it is
 * done. Hits are not reported by the ghost: they are inferred from the attack sounds in the audio
 * journal, so a test that reads hits must step through Finish or call NoteHits in its own loop.
 * The later tests need no finished mission and check the looks, the health bar and the registered
 * template.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioJournal.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Animator.hpp"
#include "game/ai/AutoGhostTemplate.hpp"
#include "game/ai/KYRAutoGhost.hpp"
#include "game/ai/KYRGridAStarFinding.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/items/HealthSliderParent.hpp"
#include "game/items/ItemTemplates.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/services/KYRMono.hpp"
#include "support/GhostSceneFixture.hpp"

namespace {

using State = KYRPlayer::PlayerState;
using engine::Vec3;

// Missions of the real ghost in the small room of GhostSceneFixture (no turrets): the test runs
// DoAttackMission on a component of its own, as the match controller does.
class AutoGhost : public test::GhostSceneFixture {
protected:
    // The timings and hit counts expected below rest on these numbers, so a change to speed or
    // damage moves them all.
    void SetUp() override {
        DormOptions o;
        o.turrets = false;
        d = AddDorm(o);
        ghost = d.ghost;
        ghost->speed = 2.5f;
        ghost->damage = 10;
        ghost->health = ghost->fullhealth = 100;
        runner = Make("Runner")->AddComponent<KYRMono>();
    }
    // The mission runs up to its first wait inside this call. Tests can therefore read _paths,
    // state and IsDone straight after it, without a frame in between.
    engine::RoutineHandle Send(engine::Transform* target, float limit, float attackSpeed = 1) {
        return runner->StartRoutine(ghost->DoAttackMission(target, limit, attackSpeed));
    }
    // Frames until the mission ends, noting when each hit on an item fell (the attack sound).
    bool Finish(engine::RoutineHandle mission, double maxSeconds) {
        return RunUntil(
            [&] {
                // Hits are noted before IsDone is asked, so one that falls in the mission's last
                // frame is still recorded.
                NoteHits();
                return mission.IsDone();
            },
            maxSeconds);
    }
    // The journal gives only a running total, so time and position are those of the frame in which
    // a new sound is noticed. Comparing the total with hits.size() makes repeated calls harmless,
    // and two sounds in one frame would get the same stamp.
    void NoteHits() {
        const size_t n = engine::AudioJournal::Current().Count("attackSound");
        while (hits.size() < n)
            hits.push_back({Now(), ghost->transform().position()});
    }
    size_t Plays(const char* clip) { return engine::AudioJournal::Current().Count(clip); }
    size_t FinishedGameLines() { return engine.context().Journal().Count("Finished Game"); }

    struct Hit {
        double at;
        Vec3 from;
    };
    std::vector<Hit> hits;
    Dorm d;
    KYRAutoGhost* ghost = nullptr;
    KYRMono* runner = nullptr;
};

TEST_F(AutoGhost, BreaksTheDoorInItsWayThenTheBedAndWins) {
    LieDown(d);
    ghost->playerSetting.ghostAttackSpeed = 0.5f; // a fridge acted: the first wait is halved
    engine::RoutineHandle mission = Send(&d.sleeper->transform(), 60, 1);
    EXPECT_EQ(ghost->state, State::Playing);
    ASSERT_FALSE(mission.IsDone());
    // Walls and items block every way in, so the plan leads through the door.
    ASSERT_FALSE(ghost->_paths.empty());
    EXPECT_EQ(ghost->_paths.back(), d.sleeper->transform().position());

    ASSERT_TRUE(Finish(mission, 30));
    EXPECT_EQ(ghost->state, State::Win);
    EXPECT_EQ(FinishedGameLines(), 1u);
    // A broken slot shows "empty" as its current name and keeps the name of what stood there in
    // oldConfigName, so both are needed to tell a broken door from a slot that was empty from the
    // start.
    EXPECT_EQ(d.door->listItemCore[0]->CurrentName(), "empty");
    EXPECT_EQ(d.door->listItemCore[0]->oldConfigName, "door1");
    EXPECT_EQ(d.bed->listItemCore[0]->CurrentName(), "empty");
    EXPECT_EQ(d.bed->listItemCore[0]->oldConfigName, "bed1");

    // Two hits break the door (14 hit points, damage 10), two more the bed (20).
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].from, kBeforeDoor) << "it stops in front of the door";
    EXPECT_EQ(hits[1].from, kBeforeDoor);
    // The wait is 1 * 0.5 = 0.5 seconds. The tolerance of 0.04 is there because hits can only fall
    // on frame boundaries.
    EXPECT_NEAR(hits[1].at - hits[0].at, 0.5, 0.04) << "attachSpeed times the multiplier read after the hit";
    // The door goes from 14 to 4 to -6, the bed from 20 to 10 to exactly 0, so reaching 0 is
    // enough to break an item.
    EXPECT_EQ(hits[2].from, (Vec3{5, 4, 0})) << "re-planned through the broken door, up to the bed";
    EXPECT_NEAR(hits[3].at - hits[2].at, 1.0, 0.04) << "the multiplier went back to 1 after the hit";
    EXPECT_EQ(ghost->playerSetting.ghostAttackSpeed, 1);
}

TEST_F(AutoGhost, CatchingTheSleeperOnTheNextPointWinsAndTheWalkGoesOn) {
    // Nothing has to be broken to get here, so the win comes from reaching the sleeper alone and
    // the ghost halts one cell short, at x = 7 for a target at x = 8.
    d.sleeper->transform().SetPosition({8, 1, 0}); // out in the corridor
    engine::RoutineHandle mission = Send(&d.sleeper->transform(), 60);
    ASSERT_TRUE(Finish(mission, 10));
    EXPECT_EQ(ghost->state, State::Win);
    EXPECT_EQ(ghost->transform().position(), (Vec3{7, 1, 0})) << "it stops next to the sleeper";
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(FinishedGameLines(), 0u) << "only breaking the bed writes the line";
}

TEST_F(AutoGhost, WalksPastAnItemThatIsNoObstacle) {
    Build([&] {
        // The slot has a collider but holds only "empty". Ending at the same (7, 1) as in the test
        // without it shows that it neither stopped nor diverted the ghost.
        KYRItemMono* rug = AddItemSlot("1", {4, 1, 0}, {"empty"});
        GiveCollider(*rug);
    });
    Frames(1);
    d.sleeper->transform().SetPosition({8, 1, 0});
    engine::RoutineHandle mission = Send(&d.sleeper->transform(), 60);
    ASSERT_TRUE(Finish(mission, 10));
    EXPECT_EQ(ghost->state, State::Win);
    EXPECT_TRUE(hits.empty()) << "nothing was attacked";
    EXPECT_EQ(ghost->transform().position(), (Vec3{7, 1, 0}));
}

TEST_F(AutoGhost, KilledOnItsWayFailsWithOneExplosion) {
    LieDown(d);
    // With 5 points, two hits of 3 leave 2 and then -1: the first must change nothing but the
    // health, and the second shows that health is not clamped at 0.
    ghost->health = 5;
    engine::RoutineHandle mission = Send(&d.sleeper->transform(), 60);
    Seconds(0.5);
    // Explosions are counted from this baseline, so sounds already in the journal do not matter.
    const size_t before = Plays("expostion");
    ghost->BeAttached(3);
    EXPECT_EQ(ghost->health, 2);
    EXPECT_EQ(ghost->state, State::Playing);
    EXPECT_EQ(Plays("expostion"), before);
    EXPECT_EQ(ActiveFromTemplate(ItemTemplates::kGhostDead), 0u);

    ghost->BeAttached(3);
    EXPECT_EQ(ghost->health, -1);
    EXPECT_EQ(ghost->state, State::Fail);
    EXPECT_EQ(Plays("expostion"), before + 1);
    EXPECT_EQ(ActiveFromTemplate(ItemTemplates::kGhostDead), 1u);
    const Vec3 diedAt = ghost->transform().position();

    // BeAttached sets the state, and the coroutine has to notice it by itself, which is why a
    // short time is allowed here.
    ASSERT_TRUE(Finish(mission, 0.2)) << "the walk stops at its next check";
    EXPECT_EQ(ghost->state, State::Fail);
    EXPECT_EQ(ghost->transform().position(), diedAt);
    EXPECT_TRUE(hits.empty());
    Seconds(1.1);
    EXPECT_EQ(ActiveFromTemplate(ItemTemplates::kGhostDead), 0u) << "the effect shows for one second";

    ghost->BeAttached(1);
    EXPECT_EQ(Plays("expostion"), before + 2) << "every hit at or below 0 explodes again";
}

TEST_F(AutoGhost, TimeRunningOutDuringAHitLetsItsWaitCompleteThenEndsPlaying) {
    LieDown(d);
    // About 2.4 s to the door; the time is up at 4 s, in the middle of the first 5-second wait.
    engine::RoutineHandle mission = Send(&d.sleeper->transform(), 4, 5);
    ASSERT_TRUE(Finish(mission, 20));
    // A second hit would have broken the door, since 14 - 10 leaves 4. One hit and a standing
    // "door1" together prove that no new attack began after the limit passed, although the mission
    // lasted to about 7.4 seconds.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_LT(hits[0].at, 4.0);
    EXPECT_NEAR(Now() - hits[0].at, 5.0, 0.04) << "the mission ends when the hit's wait is over";
    EXPECT_EQ(ghost->state, State::Playing);
    EXPECT_LE(ghost->remainingTime, 0);
    EXPECT_EQ(d.door->listItemCore[0]->CurrentName(), "door1");
}

TEST_F(AutoGhost, UnreachableTargetEndsTheMissionAtOnce) {
    d.sleeper->transform().SetPosition({40, 40, 0}); // outside the grid
    const Vec3 start = ghost->transform().position();
    engine::RoutineHandle mission = Send(&d.sleeper->transform(), 60);
    // No path means no wait, so the mission is over before a single frame has run. The state stays
    // Playing: giving up is neither a win nor a failure.
    EXPECT_TRUE(mission.IsDone());
    EXPECT_TRUE(ghost->_paths.empty());
    EXPECT_EQ(ghost->state, State::Playing);
    Frames(3);
    EXPECT_EQ(ghost->transform().position(), start);
}

TEST_F(AutoGhost, PauseFreezesTheWalkAndTheTimeLimit) {
    LieDown(d);
    engine::RoutineHandle mission = Send(&d.sleeper->transform(), 60);
    Seconds(1);
    const Vec3 at = ghost->transform().position();
    const float left = ghost->remainingTime;
    engine::Time::SetTimeScale(0);
    Seconds(3);
    // Exact equality is right here, because a scaled frame time of 0 adds nothing to the position
    // or to the remaining time.
    EXPECT_EQ(ghost->transform().position(), at);
    EXPECT_EQ(ghost->remainingTime, left);
    // The scale applies to the whole engine, so it must go back to 1 before the walk can be seen
    // to resume.
    engine::Time::SetTimeScale(1);
    Seconds(0.5);
    EXPECT_NE(ghost->transform().position(), at);
    EXPECT_FALSE(mission.IsDone());
}

TEST_F(AutoGhost, LooksAnimateTheWalkAndTheHits) {
    LieDown(d);
    // Only the look in use is animated, so the look is chosen before the mission and the same
    // index is read from animators.
    ghost->UseGhost(1);
    engine::Animator* look = ghost->animators[1].Get();
    engine::RoutineHandle mission = Send(&d.sleeper->transform(), 60);
    Seconds(0.5);
    EXPECT_EQ(look->CurrentState(), "walk");
    // The loop stops at the first hit instead of using Finish, because the attack state has to be
    // read while the hit is still going on.
    ASSERT_TRUE(RunUntil(
        [&] {
            NoteHits();
            return !hits.empty();
        },
        10));
    EXPECT_EQ(look->CurrentState(), "attack");
    EXPECT_FALSE(mission.IsDone());
}

TEST_F(AutoGhost, UseGhostShowsOneLookChosenByTheIndexModuloTheLooks) {
    Build([&] { ghost = AddGhost({}, 5); });
    Frames(1);
    EXPECT_TRUE(ghost->animators[0]->gameObject().activeSelf()) << "look 0 on creation";
    // Five looks and index 12 give 12 % 5 = 2, and ghostIndex stores the reduced value.
    ghost->UseGhost(12);
    EXPECT_EQ(ghost->ghostIndex, 2);
    for (size_t i = 0; i < ghost->animators.size(); ++i)
        EXPECT_EQ(ghost->animators[i]->gameObject().activeSelf(), i == 2) << "look " << i;
}

TEST_F(AutoGhost, HealthBarShowsHealthOutOfTheWavesFullHealth) {
    ghost->fullhealth = 50;
    ghost->health = 50;
    // The bar picks up the fields during a frame, so each change needs one frame before the bar is
    // read.
    Frames(1);
    HealthSliderParent* bar = ghost->healthSlider.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->MaxValue(), 50);
    EXPECT_EQ(bar->Value(), 50);
    ghost->BeAttached(20);
    Frames(1);
    EXPECT_EQ(bar->MaxValue(), 50);
    EXPECT_EQ(bar->Value(), 30);
    // 30 of 50 is 0.6. Measured against the 100 from SetUp it would be 0.3, so this shows that the
    // maximum follows fullhealth.
    EXPECT_FLOAT_EQ(bar->slider->normalizedValue(), 0.6f);
}

TEST_F(AutoGhost, ShippedGhostHasItsAnimatedLooksAndAHealthBar) {
    // The template has to be registered before Tmpl can look it up by its path. The instance made
    // from it is separate from the fixture's ghost.
    RegisterAutoGhostTemplate();
    engine::GameObject* go = engine::Instantiate(*Tmpl(AutoGhostTemplate::kPath), Vec3{2, 2, 0}, nullptr);
    auto* shipped = go->GetComponent<KYRAutoGhost>();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(shipped->roomId, "-1");
    ASSERT_EQ(shipped->animators.size(), static_cast<size_t>(AutoGhostTemplate::kLooks));
    for (size_t i = 0; i < shipped->animators.size(); ++i) {
        engine::Animator* look = shipped->animators[i].Get();
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(look->HasState("walk"));
        EXPECT_TRUE(look->HasState("attack"));
        EXPECT_EQ(look->gameObject().activeSelf(), i == 0);
        auto* sprite = look->gameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->sprite.name, "ghost" + std::to_string(i));
    }
    ASSERT_TRUE(shipped->healthSlider);
    shipped->fullhealth = 40;
    shipped->health = 10;
    Frames(1);
    EXPECT_EQ(shipped->healthSlider->MaxValue(), 40);
    EXPECT_EQ(shipped->healthSlider->Value(), 10);
}

} // namespace
