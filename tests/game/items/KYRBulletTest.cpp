/*
 * Checks how a homing bullet moves, hits and goes back to its pool. The parameterised part feeds
 * plain numbers to the static step function and needs no scene. The other tests build a scene with
 * the pool and a ghost as the target, fire through one helper and then advance frames. They read
 * the outcome from the ghost's health, the bullet's active state, the audio journal and the number
 * of active explosions. Sounds are compared with a count taken before the shot, so earlier plays
 * do not matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioJournal.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/ai/KYRAutoGhost.hpp"
#include "game/items/ItemTemplates.hpp"
#include "game/items/KYRBullet.hpp"
#include "game/services/KYRPoolingGameItem.hpp"
#include "game/services/KYRPoolingGameManager.hpp"
#include "support/GameSpineFixture.hpp"
#include "support/PhysicsFixture.hpp"

namespace {

using engine::Vec3;

struct StepCase {
    const char* name;
    float speed;
    float distance;     // from the bullet to the target
    float frameSeconds; // scaled length of the frame
    float moved;        // how far the bullet gets in that frame
};

class BulletStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(BulletStep, HomesByTheFractionCappedAtItsSpeedPerSixtiethOfASecond) {
    const StepCase& c = GetParam();
    // The offsets 0.6 and 0.8 are the sides of a right triangle with hypotenuse 1, so the gap is
    // exactly c.distance on a slanted path.
    const Vec3 from{1, 2, 0}, goal{1 + c.distance * 0.6f, 2 + c.distance * 0.8f, 0};
    const Vec3 to = KYRBullet::Step(from, goal, c.speed, c.frameSeconds);
    EXPECT_NEAR(Vec3::Distance(from, to), c.moved, 1e-4);
    // Always straight at the target, never past it.
    EXPECT_NEAR(Vec3::Distance(from, to) + Vec3::Distance(to, goal), c.distance, 1e-4);
}

// At 1/60 s the move is the smallest of speed times distance, speed, and distance. Speed 0.5 at
// distance 0.8 gives 0.4, at distance 4 the cap gives 0.5, and speed 8 at distance 4 stops at 4.
INSTANTIATE_TEST_SUITE_P(
    Frames, BulletStep,
    ::testing::Values(StepCase{"HalfSpeedFarAway", 0.5f, 4, 1.0f / 60, 0.5f},
                      StepCase{"HalfSpeedCloseCoversHalfTheGap", 0.5f, 0.8f, 1.0f / 60, 0.4f},
                      StepCase{"FastLandsOnTheTarget", 8, 4, 1.0f / 60, 4},
                      StepCase{"FastCappedFarAway", 8, 20, 1.0f / 60, 8},
                      StepCase{"ThirtyFramesASecondGoTwiceAsFar", 0.5f, 4, 1.0f / 30, 1.0f},
                      StepCase{"LongFrameNeverOvershoots", 8, 4, 1.0f / 30, 4},
                      StepCase{"PausedStandsStill", 0.5f, 4, 0, 0},
                      StepCase{"NoSpeedStandsStill", 0, 4, 1.0f / 60, 0}),
    test::CaseName());

// A bullet handed out by the pool as a turret does, flying at the ghost.
class Bullet : public test::GameSpineFixture {
protected:
    void SetUp() override {
        Build([&] {
            s = AddServices();
            ghost = AddGhost({4, 0, 0});
        });
        Frames(1);
        // Set after the first frame as the base for the health checks: one hit of 3 leaves 17.
        ghost->health = 20;
    }
    KYRBullet* Fire(Vec3 from, float speed, float lifeTime = 1.5f) {
        engine::GameObject* go = s.pool->GenerateObject(Tmpl(ItemTemplates::kBullet), nullptr);
        // With a delay this only schedules the return to the pool, so the bullet stays usable and
        // can be set up below before the next frame runs.
        s.pool->DestroyObject(go, lifeTime);
        go->transform().SetPosition(from);
        auto* b = go->GetComponent<KYRBullet>();
        b->SetBulletDamage(3);
        b->UpdateSpeed(speed);
        b->SetTargetPlayer(ghost);
        return b;
    }
    // A returned bullet is deactivated, not deleted, so the pointer can still be asked after a
    // hit.
    static bool InFlight(KYRBullet* b) { return b->gameObject().activeInHierarchy(); }
    size_t Plays(const char* clip) { return engine::AudioJournal::Current().Count(clip); }

    test::SpineServices s;
    KYRAutoGhost* ghost = nullptr;
};

TEST_F(Bullet, FliesTowardsTheTargetAndFacesIt) {
    KYRBullet* b = Fire({}, 0.5f);
    Frames(1);
    EXPECT_NEAR(b->transform().position().x, 0.5f, 1e-5);
    EXPECT_NEAR(b->transform().rotationZ(), -90, 1e-3) << "its up points at the target on its right";
    Frames(1);
    EXPECT_NEAR(b->transform().position().x, 1.0f, 1e-5);

    ghost->transform().SetPosition({1, 3, 0}); // the target moves; the bullet follows it
    Frames(1);
    const Vec3 p = b->transform().position();
    EXPECT_NEAR(Vec3::Distance(p, {1, 3, 0}), 2.5f, 1e-4);
    EXPECT_NEAR(b->transform().rotationZ(), 0, 1e-3);
}

TEST_F(Bullet, HitHurtsTheTargetExplodesSoundsAndReturnsAtOnce) {
    const size_t shots = Plays("gunshotSound");
    // Speed 8 covers the gap of 4 in a single frame, so the impact falls in the first one.
    KYRBullet* b = Fire({0, 0, 0}, 8);
    KYRPoolingGameItem* marker = b->gameObject().GetComponent<KYRPoolingGameItem>();
    Frames(1);
    EXPECT_EQ(ghost->health, 17);
    EXPECT_FALSE(InFlight(b));
    EXPECT_FALSE(b->player) << "cleared at impact";
    EXPECT_FALSE(marker->isUsing);
    EXPECT_EQ(Plays("gunshotSound"), shots + 1);
    EXPECT_EQ(ActiveFromTemplate(ItemTemplates::kBulletExposion), 1u);

    // The return scheduled at firing (after 1.5 s) was cancelled: handed out again at once, the
    // bullet is not taken back when that time comes.
    KYRBullet* again = Fire({-30, 0, 0}, 0.001f, 10);
    ASSERT_EQ(again, b) << "the pool reuses the bullet";
    Seconds(2);
    EXPECT_TRUE(InFlight(again));
    EXPECT_EQ(ActiveFromTemplate(ItemTemplates::kBulletExposion), 0u) << "the explosion shows for a second";
}

TEST_F(Bullet, ShieldedTargetIsReachedButNotHurt) {
    ghost->playerSetting.isShield = true;
    const size_t shots = Plays("gunshotSound");
    // Half of the 0.1 gap would remain after one step, so closeness counts as a hit without
    // landing exactly.
    KYRBullet* b = Fire({3.9f, 0, 0}, 0.5f);
    Frames(1);
    EXPECT_EQ(ghost->health, 20);
    EXPECT_FALSE(InFlight(b));
    EXPECT_EQ(Plays("gunshotSound"), shots + 1);
    EXPECT_EQ(ActiveFromTemplate(ItemTemplates::kBulletExposion), 1u);
}

TEST_F(Bullet, BulletThatNeverGetsCloseReturnsAtTheEndOfItsLifeWithoutEffect) {
    const size_t shots = Plays("gunshotSound");
    KYRBullet* b = Fire({-40, 0, 0}, 0.01f, 1.5f);
    // The checks at 1.4 s and 1.6 s bracket the 1.5 s lifetime, in which the bullet covers about
    // one of its 44 units.
    Seconds(1.4);
    EXPECT_TRUE(InFlight(b));
    Seconds(0.2);
    EXPECT_FALSE(InFlight(b));
    EXPECT_EQ(ghost->health, 20);
    EXPECT_EQ(Plays("gunshotSound"), shots);
    EXPECT_EQ(ActiveFromTemplate(ItemTemplates::kBulletExposion), 0u);
}

// Bullets used to move a fixed step per frame, so they flew, and hit, while the game was paused.
TEST_F(Bullet, PauseFreezesBulletsInFlight) {
    KYRBullet* far = Fire({0, 0, 0}, 0.5f);
    KYRBullet* close = Fire({3.85f, 0, 0}, 0.5f); // would hit in its first frame
    engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(far->transform().position(), (Vec3{0, 0, 0}));
    EXPECT_TRUE(InFlight(close));
    EXPECT_EQ(ghost->health, 20);

    // One running frame must give exactly one step: the 30 paused frames are not made up for.
    engine::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_FALSE(InFlight(close));
    EXPECT_EQ(ghost->health, 17);
    EXPECT_NEAR(far->transform().position().x, 0.5f, 1e-5);
}

} // namespace
