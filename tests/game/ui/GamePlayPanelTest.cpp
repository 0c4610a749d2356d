// The match HUD in both variants, as BuildMatchUi mounts it, over the real ad stack: timers, texts,
// handlers and the rewarded ads that pay for the gift, the doubler and the awake skill.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"
#include "game/services/KYRLocalizationSystem.hpp"
#include "game/ui/AwakeButton.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/GhostUpgradePanel.hpp"
#include "game/ui/Imcomex2Button.hpp"
#include "game/ui/LoadAdsErrorBanner.hpp"
#include "game/ui/PauseButton.hpp"
#include "support/PanelFixture.hpp"

namespace {

using Quvel::Platform::LocalAdNetwork;

// Drives the match HUD with taps, direct calls and simulated time, and reads the outcome from its
// labels, its timers and the player's settings. The plain sleeper tests call Begin themselves, so
// ads and language can be set first, while the ghost tests start in SetUp. A timer at -1 is idle,
// and the service and doubler buttons drop their listener while their timers run and get it back
// at the end. Tap returns true even then, so clicks, ad counts and listener counts tell whether a
// tap was ignored.
class GamePlayPanelTest : public test::PanelFixture {
protected:
    GamePlayPanel* hud() { return ui.hud; }
    bool BannerShown() { return ui.adsErrorBanner->ErrorBanner->activeSelf(); }
    int RewardedShows() { return LocalAdNetwork::Instance().GetStats().rewardedShows; }
    size_t Listeners(const engine::Ref<engine::Button>& b) { return b->onClick.ListenerCount(); }
    // Runs frames until the doubler's reward has arrived.
    void BuyDoubler() {
        // The tap only requests the ad. The reward comes some frames later, and the timer leaving
        // -1 is the sign that it was granted.
        ASSERT_TRUE(hud()->AdsIncomeX2Button->Tap());
        ASSERT_TRUE(RunUntil([&] { return hud()->timeToUnableIncome != -1; }, 2));
    }
};

TEST_F(GamePlayPanelTest, SleeperHudStartsIdleAndMirrorsTheSleepersCounts) {
    Begin();
    EXPECT_EQ(hud()->roomId, "1");
    EXPECT_EQ(hud()->adsPlusCoinText->text, "60 coins");
    EXPECT_TRUE(hud()->personNotiText->gameObject().activeSelf());
    EXPECT_EQ(hud()->personNotiText->text, "The ghost is attacking.\nGet into bed as soon as possible.");
    EXPECT_FALSE(hud()->serviceImageChild->gameObject().activeSelf());
    EXPECT_FALSE(hud()->serviceCountText->gameObject().activeSelf());
    // Exactly one listener matters: a handler added twice would run twice for a single tap.
    EXPECT_EQ(Listeners(hud()->serviceButton), 1u);
    EXPECT_EQ(Listeners(hud()->AdsIncomeX2Button), 1u);
    EXPECT_EQ(hud()->timeToUnableService, -1);
    EXPECT_EQ(hud()->timeToUnableIncome, -1);

    // The counts are written straight to the player with no call to the HUD, so one frame must be
    // enough for the labels to follow.
    sleeper->money = 42;
    sleeper->energy = 7;
    Frames(1);
    EXPECT_EQ(hud()->coinCountText->text, "42");
    EXPECT_EQ(hud()->energyCountText->text, "7");
}

TEST_F(GamePlayPanelTest, LinesAndTheGiftLabelAreShownInTheDevicesLanguage) {
    // The override comes before Begin because the panel writes its gift label and first line while
    // it starts.
    KYRLocalizationSystem::SetLanguageOverride("Chinese Simplified");
    Begin();
    EXPECT_EQ(hud()->adsPlusCoinText->text, "60 金币");
    EXPECT_EQ(hud()->personNotiText->text, "鬼魂正在进攻。\n尽快上床睡觉！");
    hud()->ShowPersonNotiWhenGhostWaitBack(true);
    EXPECT_EQ(hud()->personNotiText->text, "快快成长吧。\n它还会再回来的……");
    hud()->ShowGhostNotification("The ghost is coming...");
    EXPECT_TRUE(hud()->ghostNotiContainer->activeSelf());
    EXPECT_EQ(hud()->GhostNotiLabel()->text, "鬼魂来了……");
    // A text with no translation comes through unchanged instead of leaving the label empty.
    hud()->ShowGhostNotification("A text without translation");
    EXPECT_EQ(hud()->GhostNotiLabel()->text, "A text without translation");
}

TEST_F(GamePlayPanelTest, CountersAndNotifications) {
    Begin();
    hud()->UpdateGhostPlayCountText(5);
    EXPECT_EQ(hud()->ghostPlayCountText->text, "5/99");
    struct Case {
        float time;
        const char* shown;
    };
    // The countdown rounds to the nearest second: 9.6 shows 10 and 9.4 shows 9.
    for (const Case& c : {Case{9.6f, "10"}, Case{9.4f, "9"}, Case{0.0f, "0"}, Case{29.0f, "29"}}) {
        hud()->UpdateCountDownText(c.time);
        EXPECT_EQ(hud()->countDownText->text, c.shown) << c.time;
    }
    hud()->ShowCountDownPanel(true);
    EXPECT_TRUE(hud()->CountDownPanel->activeSelf());
    hud()->ShowCountDownPanel(false);
    EXPECT_FALSE(hud()->CountDownPanel->activeSelf());
    hud()->ShowGhostNotification("The ghost is killed...");
    EXPECT_TRUE(hud()->ghostNotiContainer->activeSelf());
    EXPECT_EQ(hud()->GhostNotiLabel()->text, "The ghost is killed...");
    hud()->HideGhostNotification();
    EXPECT_FALSE(hud()->ghostNotiContainer->activeSelf());
    hud()->StartPersonNotitext(false);
    EXPECT_FALSE(hud()->personNotiText->gameObject().activeSelf());
}

TEST_F(GamePlayPanelTest, TenGiftsDoubleUntilTheLimit) {
    Begin();
    // Each gift pays the amount on offer and then doubles it: 60 doubled eight times is 15360, the
    // ninth gift. The tenth pays 15360 again, which shows the limit holding.
    const std::vector<int> expected = {60, 120, 240, 480, 960, 1920, 3840, 7680, 15360, 15360};
    std::vector<int> granted;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Money is measured around each gift, so the list holds what that gift paid and not the
        // running total.
        const int before = sleeper->money;
        ASSERT_TRUE(TapAndWatch(hud()->AdsPlusCoinButton.Get())) << "gift " << i;
        granted.push_back(sleeper->money - before);
    }
    EXPECT_EQ(granted, expected);
    EXPECT_EQ(hud()->adsPlusCoinText->text, "15360 coins");
    EXPECT_EQ(Clicks(), expected.size()) << "one click per tap";
    EXPECT_EQ(RewardedShows(), 10);
}

TEST_F(GamePlayPanelTest, ARefusedAdShowsTheBannerAndGrantsNothing) {
    Setup setup;
    setup.ads = NoAds();
    Begin(setup);
    ASSERT_TRUE(hud()->AdsPlusCoinButton->Tap());
    EXPECT_TRUE(BannerShown());
    // Two more frames give a late reward the chance to arrive before the checks that nothing was
    // granted.
    Frames(2);
    EXPECT_EQ(sleeper->money, 0);
    // The offer stays at 60, so a refused ad does not use up a step of the doubling.
    EXPECT_EQ(hud()->coinPlus, 60);
    EXPECT_EQ(hud()->adsPlusCoinText->text, "60 coins");

    // The first banner must be gone before the doubler is tapped, or the next check would pass on
    // the old one.
    Seconds(1.1);
    EXPECT_FALSE(BannerShown());
    ASSERT_TRUE(hud()->AdsIncomeX2Button->Tap());
    EXPECT_TRUE(BannerShown());
    Frames(2);
    EXPECT_EQ(hud()->timeToUnableIncome, -1);
    EXPECT_EQ(sleeper->playerSetting.x2Coin, 1);
    EXPECT_EQ(Listeners(hud()->AdsIncomeX2Button), 1u) << "the doubler can be tried again";
}

TEST_F(GamePlayPanelTest, AWatchedSkipShowsTheBannerToo) {
    Setup setup;
    // Here the ad is shown but ends without a reward, unlike the refused ad, which never starts.
    setup.ads.rewardedOutcome = Quvel::Platform::RewardedOutcome::Skip;
    Begin(setup);
    ASSERT_TRUE(TapAndWatch(hud()->AdsPlusCoinButton.Get()));
    EXPECT_EQ(sleeper->money, 0);
    EXPECT_TRUE(BannerShown());
}

TEST_F(GamePlayPanelTest, TheDoublerDoublesIncomeForSixtySeconds) {
    Begin();
    EXPECT_EQ(sleeper->playerSetting.x2Coin, 1);
    BuyDoubler();
    EXPECT_EQ(sleeper->playerSetting.x2Coin, 2);
    EXPECT_EQ(Listeners(hud()->AdsIncomeX2Button), 0u);

    // Both counts are kept as a baseline, since the purchase has already added a click and an ad.
    const size_t clicks = Clicks();
    const int shows = RewardedShows();
    Seconds(30);
    EXPECT_TRUE(hud()->AdsIncomeX2Button->Tap());
    Frames(2);
    EXPECT_EQ(Clicks(), clicks) << "taps during the doubler do nothing";
    EXPECT_EQ(RewardedShows(), shows);
    auto* look = hud()->AdsIncomeX2Button->gameObject().GetComponent<Imcomex2Button>();
    ASSERT_TRUE(look->timeLeftText->gameObject().activeInHierarchy());
    // Two frames past the half minute slightly less than 30 seconds remain, so the button rounds
    // up. The same rule gives 0:01 further down, with about 0.17 seconds left.
    EXPECT_EQ(look->timeLeftText->text, "0:30") << "the time left shows on the button";
    Seconds(29.8);
    EXPECT_EQ(sleeper->playerSetting.x2Coin, 2);
    EXPECT_GT(hud()->timeToUnableIncome, 0);
    EXPECT_EQ(look->timeLeftText->text, "0:01");

    // Waiting for the timer itself stops in the very frame of expiry, so the checks below show
    // that income, listener and time label are all reset in that frame and not one later.
    ASSERT_TRUE(RunUntil([&] { return hud()->timeToUnableIncome == -1; }, 0.5));
    EXPECT_EQ(sleeper->playerSetting.x2Coin, 1) << "in the frame the doubler runs out";
    EXPECT_EQ(Listeners(hud()->AdsIncomeX2Button), 1u);
    EXPECT_FALSE(look->timeLeftText->gameObject().activeInHierarchy());
    ASSERT_TRUE(hud()->AdsIncomeX2Button->Tap());
    EXPECT_EQ(Clicks(), clicks + 1);
    // 0.7 seconds cover the whole ad, so the reward is in by the time the income is checked.
    Seconds(0.7);
    EXPECT_EQ(RewardedShows(), shows + 1) << "a tap after expiry starts a new ad";
    EXPECT_EQ(sleeper->playerSetting.x2Coin, 2);
}

TEST_F(GamePlayPanelTest, ServiceRepairsForTenSecondsWithinASixtySecondCooldown) {
    Begin();
    ASSERT_TRUE(hud()->serviceButton->Tap());
    EXPECT_TRUE(hud()->isServiceButtonClicked);
    EXPECT_TRUE(hud()->serviceImageChild->gameObject().activeSelf());
    EXPECT_TRUE(hud()->serviceCountText->gameObject().activeSelf());
    EXPECT_EQ(Clicks(), 1u);

    // A second tap before the next frame, and taps during the cooldown, are ignored.
    EXPECT_TRUE(hud()->serviceButton->Tap());
    // 9.9 seconds and then 0.2 more bracket the end of the repair at 10 seconds. The tap in
    // between must not lengthen it.
    Seconds(9.9);
    EXPECT_TRUE(hud()->isServiceButtonClicked);
    EXPECT_TRUE(hud()->serviceButton->Tap());
    Seconds(0.2);
    EXPECT_FALSE(hud()->isServiceButtonClicked) << "the repair lasts 10 s";
    // Three taps so far but one click: the two extra taps reached no handler.
    EXPECT_EQ(Clicks(), 1u);

    Seconds(19.9); // 30 s in
    // 30 of 60 seconds are left, so the dial stands at 0.5.
    EXPECT_NEAR(hud()->serviceImageChild->fillAmount, 0.5f, 0.01f);
    // The count drops the fraction, unlike the countdown, so 29.98 would show 29. The expected
    // text is taken from the timer because the value lies so close to a whole second.
    EXPECT_EQ(hud()->serviceCountText->text, std::to_string(static_cast<int>(hud()->timeToUnableService)));
    EXPECT_NEAR(hud()->timeToUnableService, 30, 0.05);

    Seconds(29.8); // 59.8 s in
    EXPECT_NE(hud()->timeToUnableService, -1);
    EXPECT_EQ(Listeners(hud()->serviceButton), 0u);
    // The listener returns in the frame the timer ends, but the dial and the count are only
    // checked one frame later.
    ASSERT_TRUE(RunUntil([&] { return hud()->timeToUnableService == -1; }, 0.5));
    EXPECT_FALSE(hud()->isServiceButtonClicked);
    EXPECT_EQ(Listeners(hud()->serviceButton), 1u);
    Frames(1);
    EXPECT_FALSE(hud()->serviceImageChild->gameObject().activeSelf());
    EXPECT_FALSE(hud()->serviceCountText->gameObject().activeSelf());
    ASSERT_TRUE(hud()->serviceButton->Tap());
    EXPECT_TRUE(hud()->isServiceButtonClicked);
    EXPECT_EQ(Clicks(), 2u);
}

TEST_F(GamePlayPanelTest, TheServiceStandsStillWhilePaused) {
    Begin();
    ASSERT_TRUE(hud()->serviceButton->Tap());
    Seconds(5);
    engine::Time::SetTimeScale(0);
    // These 20 seconds are unscaled and would outlast the repair if the pause did not hold it.
    Seconds(20);
    EXPECT_TRUE(hud()->isServiceButtonClicked);
    // Only the 5 seconds before the pause count: 60 - 5 = 55.
    EXPECT_NEAR(hud()->timeToUnableService, 55, 0.05);
    engine::Time::SetTimeScale(1);
    // 5 seconds before the pause and 5.2 after it make 10.2, just past the 10 second repair.
    Seconds(5.2);
    EXPECT_FALSE(hud()->isServiceButtonClicked);
}

TEST_F(GamePlayPanelTest, EveryIdleButtonPlaysOneClickPerTap) {
    Begin();
    const std::vector<engine::Button*> buttons = {hud()->serviceButton.Get(), hud()->AdsIncomeX2Button.Get(),
                                                  hud()->AdsPlusCoinButton.Get(), hud()->pauseButton.Get()};
    for (engine::Button* b : buttons) {
        const size_t before = Clicks();
        // No frame runs between the tap and the count, so the ad buttons must click on the tap
        // itself and not when their reward arrives.
        ASSERT_TRUE(b->Tap()) << b->gameObject().name();
        EXPECT_EQ(Clicks(), before + 1) << b->gameObject().name();
        Seconds(0.7); // any ad ends before the next tap
    }
}

TEST_F(GamePlayPanelTest, PauseButtonCyclesItsSpritesAndPauseTogglesTheTimeScale) {
    Begin();
    auto* look = hud()->pauseButton->gameObject().GetComponent<PauseButton>();
    ASSERT_NE(look, nullptr);
    engine::Image* image = look->imagePauseBtn.Get();
    EXPECT_EQ(look->spriteIndex, 0);
    ASSERT_TRUE(hud()->pauseButton->Tap());
    EXPECT_EQ(image->sprite.name, "play");
    EXPECT_EQ(engine::Time::TimeScale(), 1) << "the button only changes its look";
    // The second tap wraps the index back to 0, so two sprites make up the full cycle.
    ASSERT_TRUE(hud()->pauseButton->Tap());
    EXPECT_EQ(image->sprite.name, "pause");
    EXPECT_EQ(look->spriteIndex, 0);

    // The pause itself is a separate call, which the two taps above did not trigger.
    hud()->OnClickPauseGame();
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    hud()->OnClickPauseGame();
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // Any running speed counts as not paused: from 0.5 the toggle goes to 0, so it cannot be a
    // plain comparison with 1.
    engine::Time::SetTimeScale(0.5f);
    hud()->OnClickPauseGame();
    EXPECT_EQ(engine::Time::TimeScale(), 0);
}

// Starts each test as the ghost, with the opening countdown already running. Tests that need the
// joystick must first let the countdown and the 2 seconds after it pass.
class GhostHudTest : public GamePlayPanelTest {
protected:
    void SetUp() override {
        Setup setup;
        setup.ghost = true;
        Begin(setup);
    }
    // The effect is read from the ghost itself: an attack speed of exactly 0.5 stands for the
    // skill being on.
    bool Awake() { return ghost->playerSetting.ghostAttackSpeed == 0.5f; }
};

TEST_F(GhostHudTest, OpeningCountdownHoldsTheJoystickBack) {
    // Begin ran the first frames: the countdown started when the panel was first enabled.
    const double start = engine.context().Time().time - 3.0 / 60;
    EXPECT_EQ(hud()->roomId, "-1");
    EXPECT_FALSE(joystick->gameObject().activeSelf());
    EXPECT_TRUE(hud()->CountDownPanel->activeSelf());
    std::vector<std::string> shown = {hud()->countDownText->text};
    ASSERT_TRUE(RunUntil(
        [&] {
            // Only changes are recorded, so the list gives the order of the texts however many
            // frames each one stays up.
            if (hud()->countDownText->text != shown.back()) shown.push_back(hud()->countDownText->text);
            return hud()->isCountDownFinish;
        },
        5));
    // Four texts from 3 down to 0 fill the 4 seconds checked next, so the countdown ends after 0
    // has been shown and not when it appears.
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_NEAR(engine.context().Time().time - start, 4, 0.05);
    EXPECT_FALSE(hud()->CountDownPanel->activeSelf());
    EXPECT_TRUE(hud()->personNotiText->gameObject().activeSelf());
    EXPECT_EQ(hud()->personNotiText->text, "Players are asleep, go devour their dreams!");
    EXPECT_FALSE(joystick->gameObject().activeSelf());

    // 1.9 and then 0.2 seconds bracket the 2 second wait. The joystick appears only after it, when
    // the line goes away.
    Seconds(1.9);
    EXPECT_FALSE(joystick->gameObject().activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(joystick->gameObject().activeSelf()) << "2 s after the countdown";
    EXPECT_FALSE(hud()->personNotiText->gameObject().activeSelf());
}

TEST_F(GhostHudTest, FreeAwakeThenAwakeForAnAdDuringTheCooldown) {
    Seconds(0.1);
    EXPECT_FALSE(Awake());
    ASSERT_TRUE(hud()->AwakeButton->Tap());
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_TRUE(Awake());
    // The wait already running is cut to 0.5 along with the attack speed, so the skill takes
    // effect without finishing an older, longer wait.
    EXPECT_EQ(ghost->remainingAttackTime, 0.5f);
    auto* look = hud()->AwakeButton->gameObject().GetComponent<AwakeButton>();
    ASSERT_NE(look, nullptr);
    EXPECT_TRUE(look->adsImage->gameObject().activeSelf()) << "the inactive look during the cooldown";
    ASSERT_TRUE(hud()->AwakeButton->Tap());
    Frames(1);
    EXPECT_EQ(Clicks(), 1u) << "no handler while the effect runs";

    // Together with the next 0.3 this reaches about 10.1 seconds, just past the end of the effect.
    // Some 50 seconds of the cooldown are still to run.
    Seconds(9.8);
    EXPECT_TRUE(Awake());
    Seconds(0.3);
    EXPECT_FALSE(Awake()) << "the effect lasts 10 s";
    EXPECT_EQ(hud()->timeToUnableAwake, -1);

    // During the cooldown a tap buys another use with an ad: no click at the tap, one on reward.
    const int shows = RewardedShows();
    ASSERT_TRUE(hud()->AwakeButton->Tap());
    EXPECT_EQ(Clicks(), 1u);
    ASSERT_TRUE(RunUntil([&] { return Awake(); }, 2));
    EXPECT_EQ(Clicks(), 2u);
    EXPECT_EQ(RewardedShows(), shows + 1);
    // The ad gives a full 10 seconds of effect again, counted from the reward.
    EXPECT_NEAR(hud()->timeToUnableAwake, 10, 0.05);
    // 10.1 seconds went by before the ad and about 0.6 during it, which leaves 49.3. A restarted
    // cooldown would be near 60, far outside the tolerance.
    EXPECT_NEAR(hud()->timeToUnableAwakeBtn, 60 - 10.1 - 0.6, 0.2) << "the cooldown is not restarted";

    ASSERT_TRUE(RunUntil([&] { return !Awake(); }, 10.5));
    EXPECT_EQ(hud()->timeToUnableAwake, -1);

    // Bought again late in the cooldown, the use outlasts it and stops on the next frame.
    ASSERT_TRUE(RunUntil([&] { return hud()->timeToUnableAwakeBtn < 5; }, 40));
    ASSERT_TRUE(hud()->AwakeButton->Tap());
    ASSERT_TRUE(RunUntil([&] { return Awake(); }, 2));
    EXPECT_EQ(RewardedShows(), shows + 2);
    // Fewer than 5 seconds of cooldown remain against 10 of effect, so the cooldown ends first and
    // the effect timer is still positive.
    ASSERT_TRUE(RunUntil([&] { return hud()->timeToUnableAwakeBtn == -1; }, 5));
    EXPECT_TRUE(Awake());
    EXPECT_GT(hud()->timeToUnableAwake, 0);
    Frames(1);
    EXPECT_FALSE(Awake());
    EXPECT_FALSE(look->adsImage->gameObject().activeSelf());
    EXPECT_EQ(look->awakeImage->color, look->colorActive);

    // The next tap is the free one again: no ad.
    ASSERT_TRUE(hud()->AwakeButton->Tap());
    EXPECT_TRUE(Awake());
    // The four clicks are two free uses and two rewards. The taps that asked for the ads made
    // none.
    EXPECT_EQ(Clicks(), 4u);
    Seconds(0.7);
    EXPECT_EQ(RewardedShows(), shows + 2);
    // The free use starts at the tap, so exactly the 0.7 seconds waited are gone from its 10.
    EXPECT_NEAR(hud()->timeToUnableAwake, 10 - 0.7, 0.05);
}

TEST_F(GhostHudTest, TheDoublerWorksOnTheGhost) {
    BuyDoubler();
    EXPECT_EQ(ghost->playerSetting.x2Coin, 2);
    Seconds(60.1);
    EXPECT_EQ(ghost->playerSetting.x2Coin, 1);
}

TEST_F(GhostHudTest, UpgradeButtonOpensTheGhostUpgradePanelWhenThereIsOne) {
    ASSERT_TRUE(hud()->UpgradeGhostButton->Tap());
    EXPECT_EQ(Clicks(), 1u) << "without a panel only the click";

    engine::GameObject* shop = Make("GhostUpgradePanel");
    ui.gui->ghostUpgradePanel = shop->AddComponent<GhostUpgradePanel>();
    // The shop is hidden first, so finding it active afterwards can only come from the tap.
    shop->SetActive(false);
    ASSERT_TRUE(hud()->UpgradeGhostButton->Tap());
    EXPECT_TRUE(shop->activeSelf());
    EXPECT_EQ(Clicks(), 2u);
}

} // namespace
