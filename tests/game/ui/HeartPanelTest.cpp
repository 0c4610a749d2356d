// The heart counter and the three-ad unlock of unlimited play, built as the home scene mounts them,
// over the real ad stack.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"
#include "game/services/SaveTimePlay.hpp"
#include "game/ui/HeartPanel.hpp"
#include "game/ui/UnlimitedPanel.hpp"
#include "support/SdkFixture.hpp"

namespace {

// A fixed point in epoch seconds. The unlock test pins the clock to an offset from it, so the
// saved unlock time can be compared exactly.
constexpr int T0 = 1'700'000'000;

// Mounts the panel under two scene indices with one shared builder. A scene build overwrites
// heart, so after a scene change unlimited has to be fetched again from the new heart panel before
// a helper uses it.
class HeartPanelTest : public test::SdkFixture {
protected:
    HeartPanelTest() {
        auto build = [this](engine::Scene& s) {
            s.CreateGameObject("Ads")->AddComponent<KYRAds>();
            s.CreateGameObject("SaveTimePlay")->AddComponent<SaveTimePlay>();
            engine::GameObject* canvas = s.CreateGameObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            heart = HeartPanel::Build(&canvas->transform());
        };
        engine.context().Scenes().Register(0, "Home", build);
        engine.context().Scenes().Register(1, "Home again", build);
    }
    // Stores the hearts before the scene loads, so the services built with the scene find them
    // there. The unlimited panel is reachable only after the load, through the heart panel that
    // the builder has just made.
    void Begin(int hearts) {
        prefs().SetInt("currentTimePlay", hearts);
        engine.context().Scenes().LoadSceneNow(0);
        Seconds(0.2);
        unlimited = heart->unlimitedPanel.Get();
        ASSERT_NE(unlimited, nullptr);
    }
    std::string HeartText() { return heart->heartCountText->text; }
    std::string CountText() { return unlimited->countClickTimeText->text; }
    bool OfferShown() { return unlimited->UnlimitedContainer->activeInHierarchy(); }
    // Taps "Watch Ad" and lets the rewarded ad play to its end.
    void WatchOneAd() {
        ASSERT_TRUE(unlimited->watchAdsButton->Tap());
        // Long enough for the reward to arrive, yet short enough that less than a second has
        // passed since the third reward: the unlock test still expects to see the offer right
        // after this wait.
        Seconds(2.3);
    }

    HeartPanel* heart = nullptr;
    UnlimitedPanel* unlimited = nullptr;
};

TEST_F(HeartPanelTest, TheCounterShowsHeartsAndItsButtonOpensTheOffer) {
    Begin(3);
    EXPECT_EQ(HeartText(), "3/5");
    EXPECT_TRUE(heart->unlimitedButton->gameObject().activeSelf());
    EXPECT_FALSE(OfferShown());
    ASSERT_TRUE(heart->unlimitedButton->Tap());
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(CountText(), "0/3");
}

// With a heart missing the counter shows the time to the next one and takes it when it is due,
// without a scene load; the offer shows the same wait.
TEST_F(HeartPanelTest, TheCounterTicksToTheNextHeartAndTakesIt) {
    Begin(4);
    const int64_t t = engine.context().Clock().Now();
    // Read from the service rather than written out, so the test holds for whatever interval the
    // game is set to.
    const int interval = SaveTimePlay::Instance()->dayTimeToPlusPlay;
    // Pins the clock to the second just read. From here time moves only when the test sets it,
    // which makes the remaining wait exact.
    engine.context().Clock().SetManual(t);
    Frames(1);
    EXPECT_EQ(heart->nextHeartText->text, HeartPanel::Clock(interval));
    unlimited->ShowUnlimitedContainer();
    // Leaves 61 seconds, one minute and one second, which also proves that the seconds are padded
    // to two digits.
    engine.context().Clock().SetManual(t + interval - 61);
    Frames(1);
    EXPECT_EQ(heart->nextHeartText->text, "1:01");
    EXPECT_EQ(unlimited->nextHeartText->text, "Next heart in 1:01");
    // The wait is now 0, so the heart is due: 4 + 1 = 5 is the full count, and with nothing left
    // to wait for both countdown texts become empty.
    engine.context().Clock().SetManual(t + interval);
    Frames(1);
    EXPECT_EQ(HeartText(), "5/5");
    EXPECT_EQ(heart->nextHeartText->text, "");
    EXPECT_EQ(prefs().GetInt("currentTimePlay"), 5);
    EXPECT_EQ(unlimited->nextHeartText->text, "");
    // 10805 seconds are 3 hours, 0 minutes and 5 seconds. The hour appears only for long waits, as
    // 61 seconds gave "1:01" above, and the minutes are then padded too.
    EXPECT_EQ(HeartPanel::Clock(3 * 3600 + 5), "3:00:05");
}

TEST_F(HeartPanelTest, ThreeRewardedAdsUnlockUnlimitedPlay) {
    KYRLocalizationSystem::SetLanguageOverride("Vietnamese");
    Begin(1);
    unlimited->ShowUnlimitedContainer();
    WatchOneAd();
    EXPECT_EQ(CountText(), "1/3");
    WatchOneAd();
    EXPECT_EQ(CountText(), "2/3");
    // Two of three ads store nothing yet; the flag changes only with the third.
    EXPECT_EQ(prefs().GetInt("is24hFree"), 0);
    // Set before the third ad because the unlock saves the current time: the stored value must
    // then be 1700000077.
    engine.context().Clock().SetManual(T0 + 77);
    WatchOneAd();
    // The third ad wraps the count to 0 instead of showing "3/3". The same unlock also refills the
    // hearts from 1 to 5.
    EXPECT_EQ(CountText(), "0/3");
    EXPECT_EQ(prefs().GetInt("is24hFree"), 1);
    EXPECT_EQ(prefs().GetInt("currentTimePlay"), 5);
    EXPECT_EQ(prefs().GetInt("dateTimePrev24h"), T0 + 77);
    EXPECT_TRUE(SaveTimePlay::Instance()->is24hFree);
    EXPECT_EQ(HeartText(), "Không giới hạn") << "the localized Unlimited";
    EXPECT_FALSE(heart->unlimitedButton->gameObject().activeSelf());
    EXPECT_TRUE(OfferShown()) << "closing: Hide plays, the offer goes a second later";
    Seconds(1.1);
    EXPECT_FALSE(OfferShown());
}

TEST_F(HeartPanelTest, AFailedAdIsIgnored) {
    // Both ad kinds are switched off before Begin loads the scene, so the ad stack starts with
    // nothing to show.
    Quvel::Platform::LocalAdSettings s;
    s.interstitial = false;
    s.rewarded = false;
    Quvel::Platform::LocalAdNetwork::Instance().ApplySettings(s);
    Begin(2);
    unlimited->ShowUnlimitedContainer();
    // The tap itself is still accepted; it is the missing reward that keeps the count at 0.
    ASSERT_TRUE(unlimited->watchAdsButton->Tap());
    Seconds(2.5);
    EXPECT_EQ(CountText(), "0/3");
    EXPECT_TRUE(OfferShown());
    EXPECT_EQ(prefs().GetInt("is24hFree"), 0);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(HeartPanelTest, ClosingPlaysHideThenHidesTheOfferAfterASecond) {
    Begin(2);
    unlimited->ShowUnlimitedContainer();
    ASSERT_TRUE(unlimited->closeButton->Tap());
    // Read without running a frame: the tap itself starts the Hide state, while the container
    // stays active for the animation.
    EXPECT_EQ(unlimited->UnlimitedContainer->GetComponent<engine::Animator>()->CurrentState(), "Hide");
    // 0.9 s and then 0.9 + 0.2 = 1.1 s lie on either side of the one-second delay.
    Seconds(0.9);
    EXPECT_TRUE(OfferShown());
    Seconds(0.2);
    EXPECT_FALSE(OfferShown());
}

TEST_F(HeartPanelTest, TheCountStartsAgainInANewSceneAndTheCounterFollowsTheStore) {
    Begin(4);
    unlimited->ShowUnlimitedContainer();
    WatchOneAd();
    ASSERT_EQ(CountText(), "1/3");
    engine.context().Scenes().LoadScene(1);
    Frames(2);
    // The old pointer belongs to the scene just left. The builder has already replaced heart, so
    // the new offer panel is taken from it.
    unlimited = heart->unlimitedPanel.Get();
    EXPECT_EQ(CountText(), "0/3");
    // The count lives in the panel and not in the store, so the ad watched in the first scene is
    // lost.
    EXPECT_EQ(unlimited->countClickTime, 0);

    // Written straight to the store, without telling the panel: the counter must notice it by
    // itself within one frame. The four hearts are not touched by this, so "4/5" comes back when
    // the flag is cleared.
    prefs().SetInt("is24hFree", 1);
    Frames(1);
    EXPECT_EQ(HeartText(), "Unlimited");
    prefs().SetInt("is24hFree", 0);
    Frames(1);
    EXPECT_EQ(HeartText(), "4/5");
    EXPECT_TRUE(heart->unlimitedButton->gameObject().activeSelf());
}

} // namespace
