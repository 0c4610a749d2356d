// The mediation provider between the manager and the local ad network: what its configuration
// decides, how it reloads, and what it leaves behind.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "game/sdk/AdsManager.hpp"
#include "game/sdk/AdsServices.hpp"
#include "game/sdk/AltMediationAds.hpp"
#include "game/sdk/MediationAds.hpp"
#include "game/sdk/QuvelServices.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"
#include "support/SdkFixture.hpp"

namespace {

using namespace Quvel;
using Quvel::Ads::AdsManager;
using Quvel::Ads::MediationAds;
using Quvel::Platform::BannerAnchor;
using Quvel::Platform::LocalAdNetwork;

// Builds a configuration with the ids filled in. `extra` is pasted in just before the closing
// brace, so unless it is empty it must start with a comma, as in `, "BannerPosition": 1`.
std::string Conf(const std::string& extra) {
    return R"({"SDKKey": "key0000000000000000000001", "BannerAdUnitId": "banner00000001",
               "InterstitialAdUnitId": "inter000000001", "RewardedAdUnitId": "reward00000001",
               "AndroidAdmobAppID": "a", "IOSAdmobAppID": "i")" +
           extra + "}";
}

class MediationAdsTest : public test::SdkFixture {
protected:
    void StartManager() {
        // Called for its side effect: the first use creates the manager. The wait then lets the
        // provider start and begin its first loads.
        AdsManager::Instance();
        Seconds(0.1);
    }
    LocalAdNetwork& net() { return LocalAdNetwork::Instance(); }
};

TEST_F(MediationAdsTest, TheBannerFollowsTheConfiguration) {
    struct Case {
        const char* name;
        std::string extra;
        bool tablet;
        bool banner;
        BannerAnchor anchor;
        float width;
    };
    // BannerPosition 0 means top and 1 means bottom. The width depends on the device alone: 320
    // normally, 728 on a tablet. A missing UseBanner counts as false.
    const Case cases[] = {
        {"bottom", R"(, "UseBanner": true, "BannerPosition": 1)", false, true, BannerAnchor::BottomCenter,
         320},
        {"top", R"(, "UseBanner": true, "BannerPosition": 0)", false, true, BannerAnchor::TopCenter, 320},
        {"tablet", R"(, "UseBanner": true, "BannerPosition": 1)", true, true, BannerAnchor::BottomCenter,
         728},
        {"UseBanner missing", R"(, "BannerPosition": 1)", false, false, BannerAnchor::BottomCenter, 0},
    };
    for (const Case& c : cases) {
        // Each case needs its own context because the manager and the network are reached through
        // Instance(); a banner from the case before would otherwise still be there.
        test::FreshSdkContext fresh;
        UseResources({{"mediation_conf.json", Conf(c.extra)}});
        // Has to come before the manager is created, because the banner's width is chosen when the
        // banner is created.
        if (c.tablet) QuvelServices::SetDevice({2048, 1536, 264, RuntimePlatform::IOS});
        AdsManager* m = AdsManager::Instance();
        // Steps the context of this case, not the one belonging to the fixture.
        fresh.Frames(1);
        const auto* banner = LocalAdNetwork::Instance().Banner("banner00000001");
        if (!c.banner) {
            EXPECT_EQ(banner, nullptr) << c.name;
            // With no banner created, a later request to show one must have no effect.
            m->ShowBanner();
            EXPECT_EQ(LocalAdNetwork::Instance().VisibleBanner(), nullptr) << c.name << ": never shown";
            continue;
        }
        ASSERT_NE(banner, nullptr) << c.name;
        EXPECT_EQ(banner->anchor, c.anchor) << c.name;
        EXPECT_EQ(banner->width, c.width) << c.name;
        EXPECT_EQ(banner->background, engine::Color::Clear()) << c.name;
        EXPECT_TRUE(banner->visible) << c.name << ": shown once created";
        m->HideBanner();
        EXPECT_FALSE(banner->visible) << c.name;
    }
}

TEST_F(MediationAdsTest, ABannerThatFailsIsCreatedAgainButNotShown) {
    UseResources({{"mediation_conf.json", R"({"UseBanner": true, "BannerPosition": 0})"}}); // no ad unit ids
    StartManager();
    // A lower bound and not an exact count, since a banner that is created again without an id
    // fails and is logged again.
    EXPECT_GE(LogCount("[MediationAds] Banner load failed"), 1u);
    EXPECT_EQ(net().VisibleBanner(), nullptr);
}

TEST_F(MediationAdsTest, FailedLoadsAreRetriedUntilTheyFill) {
    Quvel::Platform::LocalAdSettings s;
    s.interstitial = false;
    s.rewarded = false;
    // About 1.1 s pass before the count, and a retry follows each failure after roughly 0.25 s.
    // Attempts begin near 0, 0.25, 0.5 and 0.75 s, which gives at least 4 even with a frame lost
    // on each.
    s.loadSeconds = 0.25;
    net().ApplySettings(s);
    StartManager();
    Seconds(1.0);
    EXPECT_GE(net().GetStats().interstitialLoads, 4);
    EXPECT_GE(net().GetStats().rewardedLoads, 4);
    s.interstitial = s.rewarded = true;
    net().ApplySettings(s);
    // Room for two loads: the one under way may still end without an ad, and the retry after it
    // fills.
    Seconds(0.6);
    EXPECT_TRUE(AdsManager::Instance()->IsInterstitialAdReady());
    EXPECT_TRUE(AdsManager::Instance()->IsRewardedAdReady());
    // Taken while an ad is ready, so that any further load in the next second shows as a
    // difference.
    const int loads = net().GetStats().interstitialLoads;
    Seconds(1.0);
    EXPECT_EQ(net().GetStats().interstitialLoads, loads) << "no loads once one is ready";
}

TEST_F(MediationAdsTest, TheProviderLetsGoOfTheNetworkWhenTheManagerIsDestroyed) {
    StartManager();
    EXPECT_GT(net().SubscriberCount(), 0u);
    engine::Destroy(&AdsManager::Instance()->gameObject());
    // The count is read only after a frame has passed, which gives the destroyed object time to go
    // and drop its subscriptions.
    Frames(1);
    EXPECT_EQ(net().SubscriberCount(), 0u);
    net().LoadInterstitial("other");
    Frames(2); // a notification with nobody listening
}

TEST_F(MediationAdsTest, TheSecondProviderSkeletonReadsItsSettingsAndRaisesNothing) {
    int raised = 0;
    Quvel::Ads::AdsServices::OnInterstitialAdReadyEvent() = [&] { ++raised; };
    Quvel::Ads::AltMediationAds alt;
    alt.Init();
    EXPECT_TRUE(alt.UseBanner());
    EXPECT_EQ(alt.Position(), BannerPosition::Bottom);
    // Reports ready although nothing has been loaded yet.
    EXPECT_TRUE(alt.IsInterstitialReady());
    EXPECT_TRUE(alt.IsRewardedVideoReady());
    alt.LoadInterstitial();
    alt.ShowInterstitial();
    Frames(2);
    // Neither the load nor the show reaches the event; only the direct handler call below does.
    EXPECT_EQ(raised, 0);
    alt.InterstitialAdReadyEvent(); // its handlers forward when something calls them
    EXPECT_EQ(raised, 1);
}

} // namespace
