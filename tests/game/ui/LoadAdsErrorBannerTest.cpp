// The ad-error banner: one second on screen, one frame while the game is paused.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "game/ui/LoadAdsErrorBanner.hpp"
#include "support/EngineFixture.hpp"

namespace {

class LoadAdsErrorBannerTest : public test::EngineFixture {
protected:
    LoadAdsErrorBannerTest() {
        engine::GameObject* holder = Make("LoadAdsErrorBanner");
        bannerObject = Make("ErrorBanner", &holder->transform());
        // A second child, so the test can tell that the banner is taken by position, as the first
        // child. Both exist before the component is added, since it looks among its holder's
        // children.
        Make("Other", &holder->transform());
        bannerObject->SetActive(false);
        banner = holder->AddComponent<LoadAdsErrorBanner>();
        Frames(1);
    }
    bool Shown() { return bannerObject->activeSelf(); }

    engine::GameObject* bannerObject = nullptr;
    LoadAdsErrorBanner* banner = nullptr;
};

TEST_F(LoadAdsErrorBannerTest, TheFirstChildIsTheBannerAndTheLastCreatedIsTheInstance) {
    EXPECT_EQ(banner->ErrorBanner.Get(), bannerObject);
    EXPECT_EQ(LoadAdsErrorBanner::Instance(), banner);
    LoadAdsErrorBanner* second = Make("Second")->AddComponent<LoadAdsErrorBanner>();
    EXPECT_EQ(LoadAdsErrorBanner::Instance(), second);
    EXPECT_FALSE(second->ErrorBanner) << "a holder without children has no banner";
    second->ShowAdsError(); // and showing it does nothing harmful
    Frames(2);
}

TEST_F(LoadAdsErrorBannerTest, ShownForOneSecondOfGameTime) {
    banner->ShowAdsError();
    EXPECT_TRUE(Shown());
    // 0.95 s and then 1.05 s lie on either side of the one-second wait.
    Seconds(0.95);
    EXPECT_TRUE(Shown());
    Seconds(0.1);
    EXPECT_FALSE(Shown());
}

TEST_F(LoadAdsErrorBannerTest, WhilePausedShownForOneFrame) {
    // At scale 0 game time stands still, so a wait of a second of game time would never end. The
    // call waits a single frame instead.
    engine::Time::SetTimeScale(0);
    banner->ShowAdsError();
    EXPECT_TRUE(Shown());
    Frames(1);
    EXPECT_FALSE(Shown());
    // The time scale was read at the call: resuming right after does not lengthen it.
    engine::Time::SetTimeScale(0);
    banner->ShowAdsError();
    engine::Time::SetTimeScale(1);
    Frames(1);
    EXPECT_FALSE(Shown());
}

// Waits are neither cancelled nor extended. Calls at 0 and 0.5 s end at 1.0 and 1.5 s; the third
// call, at 1.05 s, is already hidden at 1.55 s, long before its own end at 2.05 s.
TEST_F(LoadAdsErrorBannerTest, OverlappingCallsEndWithTheFirstWait) {
    banner->ShowAdsError();
    Seconds(0.5);
    banner->ShowAdsError();
    Seconds(0.55);
    EXPECT_FALSE(Shown()) << "the first call's wait ended";
    banner->ShowAdsError();
    Seconds(0.5);
    EXPECT_FALSE(Shown()) << "the second call's wait ended too, hiding the third call's banner";
}

} // namespace
