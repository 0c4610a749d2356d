// The ghost's skill buttons: the free use per cooldown, the rewarded-ad use while the cooldown runs
// after the effect, the cut-off at the cooldown's end, the dial and count, and skills not bought.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/scenes/GhostShopBuilder.hpp"
#include "game/ui/GhostButtonContainer.hpp"
#include "game/ui/GhostSkillButton.hpp"
#include "game/ui/GhostUpgradePanel.hpp"
#include "support/PanelFixture.hpp"

namespace {

// Builds the ghost's shop over the fixture's HUD and exercises the skill buttons in its container.
// SetSkill stands in for a purchase by giving a skill its duration and cooldown, and taps then
// start the effect. Each skill has two timers, one for the effect and one for the cooldown, both
// -1 when idle. The effect is read from the ghost's settings, and the ad mark on the button shows
// whether the next use costs an ad.
class GhostButtonContainerTest : public test::PanelFixture {
protected:
    void SetUp() override {
        Setup setup;
        setup.ghost = true;
        Begin(setup);
        shop = scenes::BuildGhostShop(ui.canvas->transform(), *ui.hud, ghost, *ui.gui);
        c = shop.container;
        attack = c->ghostAttackButton.Get();
        look = attack->gameObject().GetComponent<GhostSkillButton>();
    }
    // The attack skill bought once: 10 seconds every 30.
    void BuyAttack() { c->SetSkill(GhostButtonContainer::Skill::Attack, 10, 30); }
    bool AttackOn() const { return ghost->playerSetting.ghostAttackSpeed == 0.5f; }
    bool AdMarkShown() const { return look->adsImage->gameObject().activeSelf(); }

    scenes::GhostShop shop;
    GhostButtonContainer* c = nullptr;
    engine::Button* attack = nullptr;
    GhostSkillButton* look = nullptr;
};

TEST(GhostSkillButtonCount, WholeSecondsWithTwoDigits) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Counts round to the nearest second and are padded to two digits, so 5.2 gives 05 and 0.2
    // already gives 00 before the time is up.
    for (const Case k : {Case{28.6f, "29"}, Case{5.2f, "05"}, Case{9.6f, "10"}, Case{0.2f, "00"}})
        EXPECT_EQ(GhostSkillButton::FormatCount(k.seconds), k.text) << k.seconds;
}

TEST_F(GhostButtonContainerTest, SkillButtonsStayHiddenAndIdleUntilBought) {
    EXPECT_FALSE(attack->gameObject().activeSelf());
    // The handler is called directly because the button is hidden. It must refuse a skill that has
    // not been bought.
    c->GhostAttackButtonOnClick();
    Seconds(0.5);
    EXPECT_EQ(c->ghostAttackCooldownTemp, -1);
    EXPECT_EQ(c->ghostAttackDurationTemp, -1);
    EXPECT_FALSE(AttackOn());
    BuyAttack();
    EXPECT_TRUE(attack->gameObject().activeSelf());
}

TEST_F(GhostButtonContainerTest, FreeUseThenAdUseWithoutRestartingTheCooldown) {
    BuyAttack();
    Seconds(0.1);
    ASSERT_TRUE(attack->Tap());
    Seconds(1);
    EXPECT_TRUE(AttackOn());
    attack->Tap(); // no handler while the effect runs: nothing restarts
    // One second of 30 has passed. A restart by the second tap would read 30 and miss the
    // tolerance.
    EXPECT_NEAR(c->ghostAttackCooldownTemp, 29, 0.05);
    EXPECT_NEAR(look->cirleImage->fillAmount, 29.0f / 30, 0.01);
    EXPECT_EQ(look->countText->text, "29");

    // 1 + 9.2 = 10.2 seconds since the tap, just past the 10 second effect, with about 20 seconds
    // of cooldown left.
    Seconds(9.2); // the effect is over, the cooldown runs on
    EXPECT_FALSE(AttackOn());
    EXPECT_TRUE(AdMarkShown());
    const float cooldownLeft = c->ghostAttackCooldownTemp;
    ASSERT_TRUE(TapAndWatch(attack));
    Seconds(0.5);
    EXPECT_TRUE(AttackOn()) << "the ad gave the effect again";
    EXPECT_LT(c->ghostAttackCooldownTemp, cooldownLeft) << "the cooldown was not restarted";
    // The effect timer was idle before the ad, so more than 8.5 means a fresh 10 seconds less the
    // short time since the reward.
    EXPECT_GT(c->ghostAttackDurationTemp, 8.5f);
}

TEST_F(GhostButtonContainerTest, AdUseIsCutOffWhenTheCooldownEnds) {
    BuyAttack();
    Seconds(0.1);
    ASSERT_TRUE(attack->Tap());
    // 25.5 seconds in, the first effect is long over and at most 4.5 seconds of cooldown remain.
    Seconds(25.5);
    ASSERT_TRUE(TapAndWatch(attack)); // about 4 seconds before the cooldown ends
    EXPECT_TRUE(AttackOn());
    // This passes the 30 second mark while the bought effect has used only about half of its 10
    // seconds, so its end comes from the cooldown and not from its own timer.
    Seconds(4.6);
    EXPECT_EQ(c->ghostAttackCooldownTemp, -1);
    EXPECT_EQ(c->ghostAttackDurationTemp, -1);
    EXPECT_FALSE(AttackOn());
    EXPECT_FALSE(AdMarkShown()) << "active look";
    ASSERT_TRUE(attack->Tap()) << "the free use is back";
    // No frame has run since the tap, so the timer still holds the exact full duration.
    EXPECT_EQ(c->ghostAttackDurationTemp, 10);
}

TEST_F(GhostButtonContainerTest, BlockAndStunSwitchTheGhostsShieldAndTheTurretsStun) {
    c->SetSkill(GhostButtonContainer::Skill::Block, 5, 30);
    c->SetSkill(GhostButtonContainer::Skill::Stuns, 5, 60);
    Seconds(0.1);
    ASSERT_TRUE(c->ghostBlockButton->Tap());
    ASSERT_TRUE(c->ghostStunsButton->Tap());
    // Both effects last 5 seconds. They are checked 1 second in and again at 5.5, which also shows
    // that two skills can run side by side.
    Seconds(1);
    EXPECT_TRUE(ghost->playerSetting.isShield);
    EXPECT_TRUE(ghost->playerSetting.isStuns);
    Seconds(4.5);
    EXPECT_FALSE(ghost->playerSetting.isShield);
    EXPECT_FALSE(ghost->playerSetting.isStuns);
}

TEST_F(GhostButtonContainerTest, TimersStandStillWhilePaused) {
    BuyAttack();
    Seconds(0.1);
    ASSERT_TRUE(attack->Tap());
    Seconds(1);
    const float left = c->ghostAttackCooldownTemp;
    engine::Time::SetTimeScale(0);
    Seconds(3);
    // Exact equality is intended: a paused frame must take nothing at all off the timer.
    EXPECT_EQ(c->ghostAttackCooldownTemp, left);
    engine::Time::SetTimeScale(1);
}

} // namespace
