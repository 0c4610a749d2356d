/*
 * Checks the turret's view: finding the ghost, range, firing pace, stun effects, aiming, the level
 * badge and the bullets it hands out. Place builds the scene and loads the view, and the tests
 * then drive two separate paths. Calling DoUpdate on the slot advances the shot timer and fires or
 * stuns, while running frames turns the turret towards the ghost. Bullets and stun effects come
 * from the pool, so the tests count the active objects of each template.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioJournal.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Label.hpp"
#include "game/ai/KYRAutoGhost.hpp"
#include "game/core/GhostPlayerLevel.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/items/ItemTemplates.hpp"
#include "game/items/KYRBullet.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/items/KYRWeaponItemView.hpp"
#include "game/services/KYRPoolingGameItem.hpp"
#include "support/GameSpineFixture.hpp"
#include "support/PhysicsFixture.hpp"

namespace {

using engine::Vec3;

// One turret ("weapon1") of the sleeper's room at the origin, on screen, and the ghost somewhere
// around it. The slot manager's own tick is off: each test ticks the slot itself, and runs no
// frames in between unless it says so, so the bullets fired stay where they were handed out.
class Turret : public test::GameSpineFixture {
protected:
    // The ghost has to exist, with its mode component already attached, before the view loads.
    // Loading is when the view looks up the ghost and chooses its distance, 2 normally and 5 when
    // GhostPlayerLevel is present.
    void Place(Vec3 ghostAt, bool ghostMode = false) {
        Build([&] {
            s = AddServices();
            s.slots->SetEnabled(false);
            owner = AddPlayer("1", {0, -3, 0}, false);
            ghost = AddGhost(ghostAt);
            if (ghostMode) ghost->gameObject().AddComponent<GhostPlayerLevel>();
            slot = AddItemSlot("1", {}, {"weapon1"});
        });
        Frames(1);
        // This tick fires nothing and leaves the shot timer at 0, so the tests count their own
        // ticks from zero.
        slot->DoUpdate(0.6f); // the first tick of a visible slot loads its view
        view = dynamic_cast<KYRWeaponItemView*>(slot->listItemCore[0]->view.Get());
        ASSERT_NE(view, nullptr);
    }
    // Bullets handed out and not yet back.
    size_t Bullets() { return ActiveFromTemplate(ItemTemplates::kBullet); }
    // Includes the small stun object that the view keeps from loading on, so the count is 1 before
    // any ghost is stunned.
    size_t Stuns() { return ActiveFromTemplate(ItemTemplates::kStun); }

    test::SpineServices s;
    KYRPlayer* owner = nullptr;
    KYRAutoGhost* ghost = nullptr;
    KYRItemMono* slot = nullptr;
    // Set by Place. An upgrade reloads the view, so a test that upgrades must read it from the
    // layer again.
    KYRWeaponItemView* view = nullptr;
};

TEST_F(Turret, LoadFindsTheGhostShowsTheWeaponAndKeepsATinyStunObject) {
    // Counted before Place, because loading the view there is what plays the sound.
    const size_t puts = engine::AudioJournal::Current().Count("putObjectSound");
    Place({1, 1, 0});
    EXPECT_EQ(view->ghostPlayer.Get(), ghost);
    EXPECT_EQ(view->playerTransform.Get(), &ghost->transform());
    EXPECT_EQ(view->distance, 2);
    EXPECT_EQ(view->Renderer()->sprite.name, "weapon");
    EXPECT_EQ(engine::AudioJournal::Current().Count("putObjectSound"), puts + 1);
    ASSERT_EQ(Stuns(), 1u);
    for (KYRPoolingGameItem* item : engine::FindObjectsOfType<KYRPoolingGameItem>())
        if (item->key == Tmpl(ItemTemplates::kStun)->id) {
            // The kept object is a child of the view, so it goes back to the pool and returns
            // together with it.
            EXPECT_EQ(item->transform().parent(), &view->transform());
            EXPECT_EQ(item->transform().localScale(), (Vec3{0.05f, 0.05f, 0.05f}));
        }
}

TEST_F(Turret, ReloadingTheViewKeepsOneStunObject) {
    Place({1, 1, 0});
    // Every upgrade of a visible slot reloads its view; the pool hands the same view object out
    // again, with the stun object of its earlier load still under it.
    for (const char* record : {"weapon2", "weapon3", "weapon4"}) {
        slot->listItemCore[0]->UpgradeToItem(record, true);
        Frames(1);
    }
    auto* reloaded = dynamic_cast<KYRWeaponItemView*>(slot->listItemCore[0]->view.Get());
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(Stuns(), 1u) << "one per turret, not one more per load";
}

TEST_F(Turret, AgainstTheSecondModesGhostItReachesFive) {
    // The offset (4, 3) has length sqrt(16 + 9) = 5, which puts the ghost exactly on the edge of
    // the range.
    Place({4, 3, 0}, /*ghostMode=*/true);
    EXPECT_EQ(view->distance, 5);
    slot->DoUpdate(0.6f);
    EXPECT_EQ(Bullets(), 1u) << "exactly 5 away";
}

struct RangeCase {
    const char* name;
    Vec3 ghostAt;
    bool fires;
};

class TurretRange : public Turret, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(TurretRange, FiresOnlyAtTheGhostWithinItsDistance) {
    const RangeCase& c = GetParam();
    Place(c.ghostAt);
    // Out of range the shot timer stands still.
    slot->DoUpdate(0.1f);
    EXPECT_FLOAT_EQ(view->time, c.fires ? 0.1f : 0.0f);
    EXPECT_EQ(Bullets(), 0u);
    // In range the timer reaches 0.1 + 0.6 = 0.7, past the half second between shots. One bullet
    // leaves and the timer drops to 0, without carrying over the remaining 0.2.
    slot->DoUpdate(0.6f);
    EXPECT_EQ(Bullets(), c.fires ? 1u : 0u);
    EXPECT_EQ(view->time, 0) << (c.fires ? "a shot resets it" : "still standing");
}

// The limit of 2 is inclusive and measured in the plane. (1.4, 1.4) is about 1.98 away and in
// range, 2.01 is outside, and a z of 9 makes no difference.
INSTANTIATE_TEST_SUITE_P(Distances, TurretRange,
                         ::testing::Values(RangeCase{"ExactlyAtTheDistance", {2, 0, 0}, true},
                                           RangeCase{"DiagonallyWithin", {1.4f, 1.4f, 0}, true},
                                           RangeCase{"HeightDoesNotCount", {0, 2, 9}, true},
                                           RangeCase{"JustBeyond", {2.01f, 0, 0}, false},
                                           RangeCase{"FarAway", {0, -8, 0}, false}),
                         test::CaseName());

struct PacingCase {
    const char* name;
    float tick;
    float fireSpeed;
    std::vector<int> shotTicks; // the ticks (1-based) on which a bullet leaves, of the first 10
};

class TurretPacing : public Turret, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(TurretPacing, FiresEveryHalfSecondOverTheFireSpeedAtMostOncePerTick) {
    const PacingCase& c = GetParam();
    Place({1, 0, 0});
    // Changed after the view has loaded, so the pace must follow the owner's current setting and
    // not a value stored at load.
    owner->playerSetting.fireSpeed = c.fireSpeed;
    std::vector<int> shots;
    for (int i = 1; i <= 10; ++i) {
        const size_t before = Bullets();
        slot->DoUpdate(c.tick);
        ASSERT_LE(Bullets(), before + 1) << "one shot per tick at most";
        if (Bullets() == before + 1) shots.push_back(i);
    }
    EXPECT_EQ(shots, c.shotTicks);
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, TurretPacing,
    ::testing::Values(PacingCase{"DefaultTick", 0.6f, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
                      PacingCase{"TenthOfASecond", 0.1f, 1, {5, 10}},
                      PacingCase{"TenthWithTheBoosterTwice", 0.1f, 2.25f, {3, 6, 9}},
                      PacingCase{"TenthWithTheBoosterOnce", 0.1f, 1.5f, {4, 8}}),
    test::CaseName());

TEST_F(Turret, StunnedGhostGetsTheStunEffectEveryTickAndNoBullet) {
    Place({1, 0, 0});
    ghost->playerSetting.isStuns = true;
    const size_t kept = Stuns(); // the small one taken at load
    // Ticks of 0.6 s would each fire at a ghost this close. While it is stunned, each one produces
    // a stun effect instead and the timer does not advance.
    for (int i = 0; i < 3; ++i)
        slot->DoUpdate(0.6f);
    EXPECT_EQ(Bullets(), 0u);
    EXPECT_EQ(view->time, 0);
    EXPECT_EQ(Stuns(), kept + 3);
    // The three effects have returned by now, but the small one kept since loading must remain.
    Seconds(1.05);
    EXPECT_EQ(Stuns(), kept) << "each stun effect shows for one second";

    ghost->playerSetting.isStuns = false;
    slot->DoUpdate(0.6f);
    EXPECT_EQ(Bullets(), 1u);
}

TEST_F(Turret, TurnsItsUpTowardsTheGhostEveryFixedStep) {
    Place({0, 3, 0});
    struct Case {
        Vec3 ghostAt;
        float degrees;
    };
    // atan2 of the offset in degrees, minus 90 (compared as angles: modulo a full turn).
    for (const Case& c :
         {Case{{0, 3, 0}, 0}, Case{{2, 0, 0}, -90}, Case{{-2, 0, 0}, 90}, Case{{-1, -1, 0}, -225}}) {
        ghost->transform().SetPosition(c.ghostAt);
        Frames(2);
        // The remainder brings the difference into -180 to 180, so a rotation stored as 135 counts
        // as equal to -225.
        const float turn = std::remainder(view->transform().rotationZ() - c.degrees, 360.0f);
        EXPECT_NEAR(turn, 0, 1e-3) << c.ghostAt.x << "," << c.ghostAt.y;
    }
}

// The badge shows the record's level and stays upright at the turret's lower right as it turns.
TEST_F(Turret, ItsLevelBadgeShowsTheLevelAndStaysUpright) {
    Place({0, 3, 0});
    ASSERT_NE(view->levelText.Get(), nullptr);
    EXPECT_EQ(view->levelText->text, "1");
    // Measured while the ghost is straight above and the turret is unrotated. This offset is the
    // reference for the turned positions below.
    const Vec3 badgeAt = view->levelBadge->position() - view->transform().position();
    for (Vec3 ghostAt : {Vec3{2, 0, 0}, Vec3{-1, -1, 0}}) {
        ghost->transform().SetPosition(ghostAt);
        Frames(2);
        // Makes sure that the turret has really turned; otherwise an upright badge would prove
        // nothing.
        ASSERT_GT(std::abs(view->transform().rotationZ()), 1);
        EXPECT_NEAR(std::remainder(view->levelBadge->rotationZ(), 360.0f), 0, 1e-3);
        const Vec3 at = view->levelBadge->position() - view->transform().position();
        EXPECT_NEAR(at.x, badgeAt.x, 1e-4);
        EXPECT_NEAR(at.y, badgeAt.y, 1e-4);
    }
    slot->listItemCore[0]->UpgradeToItem("weapon12", true);
    // The upgrade loaded the view again, so the stored pointer is renewed before the badge is
    // read.
    view = dynamic_cast<KYRWeaponItemView*>(slot->listItemCore[0]->view.Get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->levelText->text, "12");
}

TEST_F(Turret, ShotLeavesFromTheTurretWithTheRecordsBullet) {
    Place({1, 1, 0});
    // Moved after loading, so the bullet must start from the turret's present position and not
    // from the one at load.
    slot->transform().SetPosition({0.5f, 0, 0});
    // Called directly, without going through the range check or the timer.
    view->ShotBullet();
    std::vector<KYRBullet*> bullets = engine::FindObjectsOfType<KYRBullet>();
    ASSERT_EQ(bullets.size(), 1u);
    KYRBullet* b = bullets[0];
    EXPECT_EQ(b->transform().position(), (Vec3{0.5f, 0, 0}));
    // Without a parent the bullet does not follow the turret when that moves or turns.
    EXPECT_EQ(b->transform().parent(), nullptr);
    EXPECT_EQ(b->damage, 3);
    EXPECT_FLOAT_EQ(b->speed, 0.25f); // weapon1's bulletSpeed
    EXPECT_EQ(b->player.Get(), ghost);
    EXPECT_EQ(b->target.Get(), &ghost->transform());
    EXPECT_EQ(b->spriteBullet->sprite.name, "bullet");
    EXPECT_TRUE(b->gameObject().GetComponent<KYRPoolingGameItem>()->isWaitingForDestroy)
        << "scheduled to return after the bullet's lifetime";
}

TEST_F(Turret, WithoutAGhostItNeitherAimsNorFires) {
    Place({1, 0, 0});
    engine::Destroy(&ghost->gameObject());
    Frames(1); // destroyed at the end of the frame
    // An arbitrary angle that any aiming would overwrite. It must survive the frames below.
    view->transform().SetRotationZ(12);
    Frames(2);
    // Long enough for a shot, and the ghost had stood within range, so its absence is what
    // prevents the bullet.
    slot->DoUpdate(0.6f);
    EXPECT_EQ(Bullets(), 0u);
    EXPECT_EQ(view->transform().rotationZ(), 12);
}

} // namespace
