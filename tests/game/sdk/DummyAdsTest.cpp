/*
 * Runs the ad manager with the dummy provider and checks that both ad kinds report ready, calls
 * are logged, and a shown ad calls neither callback even after 30 seconds.
 */
#include <gtest/gtest.h>

#include "game/sdk/AdsManager.hpp"
#include "game/sdk/DummyAds.hpp"
#include "support/SdkFixture.hpp"

namespace {

using Quvel::Ads::AdsManager;

class DummyAdsTest : public test::SdkFixture {};

TEST_F(DummyAdsTest, ReportsReadyLogsEachCallAndNeverCompletesARequest) {
    // The factory has to be set before the manager is created, or the manager would start with
    // another provider.
    AdsManager::SetProviderFactory([] { return std::make_unique<Quvel::Ads::DummyAds>(); });
    AdsManager* m = AdsManager::Instance();
    Frames(1);
    for (const char* line :
         {"[Dummy] Init", "[Dummy] Init Banner", "[Dummy] Init Interstitial", "[Dummy] Init Rewarded Video"})
        EXPECT_EQ(LinesEqual(line), 1u) << line;
    EXPECT_TRUE(m->IsInterstitialAdReady());
    EXPECT_TRUE(m->IsRewardedAdReady());
    int heard = 0;
    m->ShowRewardedAd([&] { ++heard; }, [&] { ++heard; }, 10, Quvel::LevelDifficulty::Hard, "home");
    EXPECT_EQ(LinesEqual("[Dummy] Show Rewarded Video"), 1u);
    Seconds(30);
    EXPECT_EQ(heard, 0) << "a dummy raises no events";
    // The frame after this lets the destruction take effect before its log line is checked.
    engine::Destroy(&m->gameObject());
    Frames(1);
    EXPECT_EQ(LinesEqual("[Dummy] OnDestroy"), 1u);
}

} // namespace
