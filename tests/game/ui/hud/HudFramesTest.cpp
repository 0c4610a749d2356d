// The HUD's per-frame machines, one frame at a time from timer values set as a scenario would set
// them (the published floats): the skills' and the awake skill's effect inside a cooldown, and the
// labels and players the HUD follows (a label written by someone else, a player replaced or gone).
#include <gtest/gtest.h>

#include <string>

#include "engine/automation/PropertyPath.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/scenes/GhostShopBuilder.hpp"
#include "game/ui/AwakeButton.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/GhostButtonContainer.hpp"
#include "support/PanelFixture.hpp"

namespace {

constexpr double kDt = 0.1;

// One frame of a skill (block: the ghost's shield, which nothing else writes).
struct SkillFrame {
    const char* what;
    float cooldownLeft, effectLeft;
    bool shieldBefore;
    float cooldownAfter, effectAfter;
    bool shieldAfter;
    const char* handler;
};

class SkillFrameTest : public test::PanelFixture, public ::testing::WithParamInterface<SkillFrame> {};

TEST_P(SkillFrameTest, OneFrame) {
    const SkillFrame& f = GetParam();
    Setup setup;
    setup.ghost = true;
    Begin(setup);
    scenes::GhostShop shop = scenes::BuildGhostShop(ui.canvas->transform(), *ui.hud, ghost, *ui.gui);
    GhostButtonContainer* c = shop.container;
    c->SetSkill(GhostButtonContainer::Skill::Block, 5, 30);
    Frames(1, kDt);
    c->ghostBlockCooldownTemp = f.cooldownLeft;
    c->ghostBlockDurationTemp = f.effectLeft;
    ghost->GhostShieldEnableState(f.shieldBefore);
    Frames(1, kDt);
    EXPECT_NEAR(c->ghostBlockCooldownTemp, f.cooldownAfter, 1e-4);
    EXPECT_NEAR(c->ghostBlockDurationTemp, f.effectAfter, 1e-4);
    EXPECT_EQ(ghost->playerSetting.isShield, f.shieldAfter);
    EXPECT_EQ(engine::automation::PropertyPath::Read(*c, "blockHandler"), f.handler);
}

INSTANTIATE_TEST_SUITE_P(
    Skills, SkillFrameTest,
    ::testing::Values(
        SkillFrame{"idle: free use, the switch untouched", -1, -1, true, -1, -1, true, "free"},
        SkillFrame{"effect and cooldown run", 20, 3, false, 19.9f, 2.9f, true, "none"},
        // The effect reaching 0 keeps the skill on for this frame; the next one switches it off.
        SkillFrame{"effect reaches 0", 20, 0.05f, false, 19.9f, -0.05f, true, "none"},
        SkillFrame{"effect over, cooldown runs: ad use", 20, -0.05f, true, 19.9f, -1, false, "ads"},
        SkillFrame{"cooldown ends: the effect is cut off", 0.05f, 3, false, -1, -1, false, "free"},
        SkillFrame{"cooldown ends after the effect", 0.05f, -1, true, -1, -1, false, "free"},
        SkillFrame{"cooldown at 0, not idle: left alone", 0, 3, true, 0, 3, true, "free"}));

// One frame of the awake skill (the ghost is awake while its attack speed is 0.5).
struct AwakeFrame {
    const char* what;
    float cooldownLeft, effectLeft;
    bool awakeBefore;
    float cooldownAfter, effectAfter;
    bool awakeAfter;
    size_t listeners; // on the awake button
};

class AwakeFrameTest : public test::PanelFixture, public ::testing::WithParamInterface<AwakeFrame> {};

TEST_P(AwakeFrameTest, OneFrame) {
    const AwakeFrame& f = GetParam();
    Setup setup;
    setup.ghost = true;
    Begin(setup);
    GamePlayPanel* hud = ui.hud;
    hud->timeToUnableAwakeBtn = f.cooldownLeft;
    hud->timeToUnableAwake = f.effectLeft;
    ghost->GhostAwakeEnableState(f.awakeBefore);
    Frames(1, kDt);
    EXPECT_NEAR(hud->timeToUnableAwakeBtn, f.cooldownAfter, 1e-4);
    EXPECT_NEAR(hud->timeToUnableAwake, f.effectAfter, 1e-4);
    EXPECT_EQ(ghost->playerSetting.ghostAttackSpeed == 0.5f, f.awakeAfter);
    EXPECT_EQ(hud->AwakeButton->onClick.ListenerCount(), f.listeners);
}

INSTANTIATE_TEST_SUITE_P(
    Awake, AwakeFrameTest,
    ::testing::Values(
        AwakeFrame{"idle: the awake state off", -1, 4, true, -1, 4, false, 1},
        AwakeFrame{"effect and cooldown run", 30, 5, false, 29.9f, 4.9f, true, 0},
        // Unlike a skill's, the awake effect ends in the frame it reaches 0.
        AwakeFrame{"effect reaches 0", 30, 0.05f, true, 29.9f, -1, false, 1},
        AwakeFrame{"effect at exactly 0 still counts down", 30, 0, true, 29.9f, -1, false, 1},
        AwakeFrame{"effect below 0 is not running", 30, -0.5f, true, 29.9f, -0.5f, true, 1},
        // The cooldown's end leaves the effect's timer as it is; the awake state goes off next frame.
        AwakeFrame{"cooldown ends during the effect", 0.05f, 5, false, -1, 4.9f, true, 1},
        AwakeFrame{"cooldown at 0 turns idle at once", 0, 5, true, -1, 5, true, 1}));

class HudLabelsTest : public test::PanelFixture {
protected:
    engine::Label* Coins() { return ui.hud->coinCountText.Get(); }
    // A new registry (the last one created wins) with a new sleeper under "1".
    KYRPlayer* NewSleeperInNewRegistry(int money) {
        Make("PlayerManager2")->AddComponent<KYRPlayerManager>();
        return Make("Sleeper2")->AddComponentWith<KYRPlayer>([money](KYRPlayer& p) {
            p.roomId = "1";
            p.money = money;
            p.energy = 3;
        });
    }
};

TEST_F(HudLabelsTest, ALabelWrittenElsewhereShowsThePlayersCountAgainNextFrame) {
    Begin();
    sleeper->money = 42;
    Frames(1);
    EXPECT_EQ(Coins()->text, "42");
    ui.hud->UpdateCoinCountText(5); // as a scenario does
    EXPECT_EQ(Coins()->text, "5");
    Frames(1);
    EXPECT_EQ(Coins()->text, "42");
    Coins()->text = "?";
    Frames(1);
    EXPECT_EQ(Coins()->text, "42");
    sleeper->money = 43;
    Frames(1);
    EXPECT_EQ(Coins()->text, "43");
}

// The room's player changes under the HUD.
struct Replacement {
    const char* what;
    bool destroyOld, registerNew;
    const char* coins; // shown after the change
};

class PlayerReplacedTest : public HudLabelsTest, public ::testing::WithParamInterface<Replacement> {};

TEST_P(PlayerReplacedTest, TheHudFollowsTheRoomsPlayer) {
    const Replacement& c = GetParam();
    Begin();
    KYRPlayer* old = sleeper;
    old->money = 42;
    Frames(1);
    ASSERT_EQ(Coins()->text, "42");
    if (c.destroyOld) engine::Destroy(&old->gameObject());
    Frames(1); // a destroy takes effect at the end of the frame
    KYRPlayer* now = c.registerNew ? NewSleeperInNewRegistry(7) : nullptr;
    if (now) now->playerSetting.x2Coin = 5;
    if (!c.destroyOld) old->playerSetting.x2Coin = 5;
    Frames(1);
    EXPECT_EQ(Coins()->text, c.coins);
    if (now) {
        EXPECT_EQ(ui.hud->energyCountText->text, "3");
        EXPECT_EQ(now->playerSetting.x2Coin, 1) << "the idle doubler works on the new player";
    }
    if (!c.destroyOld) {
        EXPECT_EQ(old->playerSetting.x2Coin, 5) << "and no longer on the old one";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Players, PlayerReplacedTest,
    ::testing::Values(Replacement{"a new registry with a new player, the old one alive", false, true, "7"},
                      Replacement{"the old player destroyed, a new one in a new registry", true, true, "7"},
                      Replacement{"the old player destroyed, none new", true, false, "42"}));

} // namespace
