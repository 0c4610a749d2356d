// The ghost's upgrade shop: prices and their growth, descriptions, the not-enough notice, the
// purchase step into the skill buttons, the cooldown floor, saturating prices and the exit.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/GhostPlayerLevel.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/scenes/GhostShopBuilder.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/GhostButtonContainer.hpp"
#include "game/ui/GhostUpgradePanel.hpp"
#include "support/GhostModeFixture.hpp"

namespace {

// Builds the ghost scene with the shop in it, opens the panel and makes purchases with money set
// by hand. A purchase takes the price from the ghost, raises that price and passes the new level
// or skill values on, to the level object for coins and to the button container for skills. The
// descriptions state what the next purchase will give, not what is owned now. Time moves in fixed
// steps, which the notice and the exit delay depend on.
class GhostUpgradePanelTest : public test::GhostModeFixture {
protected:
    void SetUp() override {
        BuildGhostScene({0, 0, 0},
                        [&] { shop = scenes::BuildGhostShop(s.hud->transform(), *s.hud, ghost, *s.gui); });
        panel = shop.panel;
        c = shop.container;
        panel->gameObject().SetActive(true); // as the HUD's upgrade button does
        Steps(1);
    }
    bool NoticeShown() const { return panel->enoughCoin->activeSelf(); }

    scenes::GhostShop shop;
    GhostUpgradePanel* panel = nullptr;
    GhostButtonContainer* c = nullptr;
};

TEST_F(GhostUpgradePanelTest, DefaultsDescribeTheFirstPurchases) {
    EXPECT_EQ(panel->coinDesText->text, "Gold coin acquisition speed: 30 per second");
    EXPECT_EQ(panel->attackSpeedDesText->text, "Attack speed greatly increase in 10s, cooldown 30s");
    EXPECT_EQ(panel->blockDamageDesText->text, "Block All Damage for 5s, cooldown 30s");
    EXPECT_EQ(panel->stunsDesText->text,
              "Stuns All attacking buildings withing 5 blocks for 5s, cooldown60s");
    EXPECT_EQ(panel->coinToUpgradeCoinText->text, "300");
    EXPECT_EQ(panel->coinToUpgradeBlockDamageText->text, "2400");
}

TEST_F(GhostUpgradePanelTest, CoinUpgradeNeedsItsFullPrice) {
    // One coin short of the 300 price. Money and income must both stay as they were, so a refused
    // purchase leaves nothing half done.
    ghost->money = 299;
    ASSERT_TRUE(panel->coinUpgradeButton->Tap());
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(ghost->money, 299);
    // Income is 20 now while the description offered 30, the value after the purchase.
    EXPECT_EQ(level->GetCurrentLevelCoinPlus(), 20);
    Seconds(1.05, kStep);
    EXPECT_FALSE(NoticeShown()) << "the notice lasts 1 second";

    ghost->money = 300;
    // A purchase with the exact price is accepted and leaves 0. The notice from the refused try
    // must not come back.
    ASSERT_TRUE(panel->coinUpgradeButton->Tap());
    EXPECT_FALSE(NoticeShown());
    EXPECT_EQ(ghost->money, 0);
    EXPECT_EQ(level->GetCurrentLevelCoinPlus(), 30);
    EXPECT_EQ(panel->coinMoneyToUpgrade, 600);
    EXPECT_EQ(panel->coinToUpgradeCoinText->text, "600");
    EXPECT_EQ(panel->coinDesText->text, "Gold coin acquisition speed: 40 per second");
}

TEST_F(GhostUpgradePanelTest, TwoBlockPurchasesDoubleThePriceAndReachTheButtons) {
    // Exactly enough for both purchases, the second at twice the first price, so a balance of 0
    // proves both amounts.
    ghost->money = 2400 + 4800;
    ASSERT_TRUE(panel->blockDamageUpgradeButton->Tap());
    EXPECT_TRUE(c->ghostBlockButton->gameObject().activeSelf());
    // The first purchase gives the base values and only later ones improve them: 5 seconds first,
    // then 5.5 with the cooldown down from 30 to 29.
    EXPECT_EQ(c->ghostBlockDuration, 5);
    ASSERT_TRUE(panel->blockDamageUpgradeButton->Tap());
    EXPECT_EQ(ghost->money, 0);
    EXPECT_EQ(panel->coinblockDamageToUpgrade, 9600);
    EXPECT_EQ(c->ghostBlockDuration, 5.5f);
    EXPECT_EQ(c->ghostBlockCooldown, 29);
    // The text is one step ahead of the button: 5.5 + 0.5 is written as 6 without a decimal, and
    // 29 - 1 as 28.
    EXPECT_EQ(panel->blockDamageDesText->text, "Block All Damage for 6s, cooldown 28s");
}

TEST_F(GhostUpgradePanelTest, CooldownsStopAtOneSecondAndTheSkillStillWorks) {
    // Both cooldowns start just above the floor, so three purchases are enough to run into it. The
    // 1.5 checks that the floor also holds for a value that is not whole.
    panel->attackCooldown = 2;
    panel->stunsCooldown = 1.5f;
    ghost->money = 1000000;
    for (int i = 0; i < 3; ++i) {
        panel->AttackSpeedUpgradeButtonOnClick();
        panel->StunsUpgradeButtonOnClick();
    }
    EXPECT_EQ(panel->attackCooldown, 1);
    EXPECT_EQ(panel->stunsCooldown, 1);
    EXPECT_EQ(c->ghostAttackCooldown, 1);
    // Three purchases gave 10, 10.5 and 11 seconds. The description below already names the next
    // one, 11.5.
    EXPECT_EQ(panel->attackDuration, 11) << "purchases still lengthen the effect";
    EXPECT_EQ(panel->attackSpeedDesText->text, "Attack speed greatly increase in 11.5s, cooldown 1s");
    c->GhostAttackButtonOnClick();
    Steps(2);
    EXPECT_EQ(ghost->playerSetting.ghostAttackSpeed, 0.5f) << "a bought skill runs";
}

TEST_F(GhostUpgradePanelTest, PricesSaturateInsteadOfTurningNegative) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // Twice this price is 2147483666, 19 above the largest int. The other two start within 500 and
    // 100 of the limit, so their next rise would pass it as well.
    panel->coinblockDamageToUpgrade = kMax / 2 + 10;
    panel->coinAttackToUpgrade = kMax - 500;
    panel->coinMoneyToUpgrade = kMax - 100;
    ghost->money = kMax;
    panel->BlockDamageUpgradeButtonOnClick();
    EXPECT_EQ(panel->coinblockDamageToUpgrade, kMax);
    // Money is filled up again before each purchase because the one before has spent much of it.
    ghost->money = kMax;
    panel->AttackSpeedUpgradeButtonOnClick();
    EXPECT_EQ(panel->coinAttackToUpgrade, kMax);
    ghost->money = kMax;
    panel->CoinUpgradeButtonOnClick();
    EXPECT_EQ(panel->coinMoneyToUpgrade, kMax);
    // One coin below the saturated price, so the purchase must be refused and the money left
    // alone.
    ghost->money = kMax - 1;
    panel->BlockDamageUpgradeButtonOnClick();
    EXPECT_EQ(ghost->money, kMax - 1) << "a saturated price is still a price";
}

TEST_F(GhostUpgradePanelTest, ExitHidesThenDeactivatesAfterHalfASecond) {
    ASSERT_TRUE(panel->exitButton->Tap());
    // 0.4 and then 0.2 more seconds bracket the half second delay: the object is still active at
    // the first check and inactive at the second.
    Seconds(0.4, kStep);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    Seconds(0.2, kStep);
    EXPECT_FALSE(panel->gameObject().activeSelf());
}

} // namespace
