// The game's ad facade over the real stack: the manager, the mediation provider and the local ad
// network, configured as scenarios configure it.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/sdk/AdsManager.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/sdk/platform/AttributionEventSink.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"
#include "support/SdkFixture.hpp"

namespace {

using Quvel::Ads::AdsManager;
using Quvel::Platform::AttributionEventSink;
using Quvel::Platform::LocalAdNetwork;
using Quvel::Platform::LocalAdSettings;
using Quvel::Platform::RewardedOutcome;

// Counts how often each callback of one request is called. The callbacks keep a pointer to this
// object, so it must not be moved or destroyed while a request is still open.
struct FacadeOutcome {
    int success = 0;
    int failure = 0;
    int total() const { return success + failure; }
    std::function<void()> Ok() {
        return [this] { ++success; };
    }
    std::function<void()> Fail() {
        return [this] { ++failure; };
    }
};

class KYRAdsTest : public test::SdkFixture {
protected:
    // A scene with the facade, as every scene carries it; the first frames start the manager and
    // let the first ads load.
    void Start(const LocalAdSettings& settings = {}) {
        // The settings go in before the facade exists, because the first ads are requested as soon
        // as it starts.
        LocalAdNetwork::Instance().ApplySettings(settings);
        facade = Make("Ads")->AddComponent<KYRAds>();
        // The load time plus a small margin, so that the first ads are ready when Start returns.
        Seconds(settings.loadSeconds + 0.1);
    }
    // Counts events that contain the given parameters; others, such as app_version, may be
    // present.
    size_t Events(const std::string& name, const Quvel::Platform::EventParams& params = {}) {
        return AttributionEventSink::Instance().Count(name, params);
    }

    KYRAds* facade = nullptr;
};

TEST_F(KYRAdsTest, AFullScreenAdPlaysAndCallsOnNextActionWhenItCloses) {
    Start();
    ASSERT_TRUE(AdsManager::Instance()->IsInterstitialAdReady());
    FacadeOutcome o;
    KYRAds::ShowFullAds(o.Ok(), o.Fail());
    // With the default settings the ad must still be up at 1.9 seconds and closed by 2.1, which
    // puts its length at about two seconds.
    Seconds(1.9);
    EXPECT_EQ(o.total(), 0) << "still on screen";
    Seconds(0.2);
    EXPECT_EQ(o.success, 1);
    EXPECT_EQ(o.failure, 0);
    // The facade's empty placement reaches analytics as not_specified, level 0, normal.
    EXPECT_EQ(Events("morvix_game_ad_show", {{"af_type", "interstitial"},
                                             {"af_level", "0"},
                                             {"af_difficulty", "normal"},
                                             {"af_where", "not_specified"}}),
              1u);
    // One ad sends both the general event and the minor one that has the placement in its name.
    EXPECT_EQ(Events("morvix_game_ad_show_interstitial_not_specified"), 1u);
    EXPECT_EQ(Events("af_inters_displayed"), 1u);
    EXPECT_EQ(Events("morvix_game_ad_complete_interstitial"), 1u);
    Seconds(0.1);
    EXPECT_TRUE(AdsManager::Instance()->IsInterstitialAdReady()) << "the next one was requested at once";
}

TEST_F(KYRAdsTest, RewardedOutcomes) {
    // The last field tells when a failure is heard: before ShowRewardAds returns, or later.
    struct Case {
        const char* name;
        bool interstitialFills;
        bool rewardedFills;
        RewardedOutcome outcome;
        bool success;
        bool failsInsideTheCall;
    };
    // A skipped ad fails after it closes. With no rewarded ad, a ready interstitial takes its
    // place and counts as success; the Skip setting does not affect it. With neither, the request
    // fails at once.
    const Case cases[] = {
        {"watched", true, true, RewardedOutcome::Reward, true, false},
        {"skipped", true, true, RewardedOutcome::Skip, false, false},
        {"served by an interstitial", true, false, RewardedOutcome::Skip, true, false},
        {"nothing fills", false, false, RewardedOutcome::Reward, false, true},
    };
    for (const Case& c : cases) {
        // The facade and the manager exist once per context, so each case gets a new one and
        // starts without ads left from the case before.
        test::FreshSdkContext fresh;
        LocalAdSettings s;
        s.interstitial = c.interstitialFills;
        s.rewarded = c.rewardedFills;
        s.rewardedOutcome = c.outcome;
        LocalAdNetwork::Instance().ApplySettings(s);
        fresh.engine.context().Scenes().Current().CreateGameObject("Ads")->AddComponent<KYRAds>();
        fresh.Seconds(0.1);
        EXPECT_EQ(KYRAds::IsHasReward(), c.rewardedFills) << c.name;
        FacadeOutcome o;
        KYRAds::ShowRewardAds(o.Ok(), o.Fail());
        // Requests that put an ad on screen must stay silent until it closes.
        EXPECT_EQ(o.total(), c.failsInsideTheCall ? 1 : 0) << c.name;
        fresh.Seconds(2.2);
        // One callback in total, so the check of success below also settles whether failure was
        // called.
        EXPECT_EQ(o.total(), 1) << c.name;
        EXPECT_EQ(o.success, c.success ? 1 : 0) << c.name;
    }
}

// ShowRewardAds could be served by the interstitial here, but IsHasReward reports on the rewarded
// ad alone.
TEST_F(KYRAdsTest, IsHasRewardIgnoresAReadyInterstitial) {
    LocalAdSettings s;
    s.rewarded = false;
    Start(s);
    EXPECT_TRUE(AdsManager::Instance()->IsInterstitialAdReady());
    EXPECT_FALSE(KYRAds::IsHasReward());
}

TEST_F(KYRAdsTest, AnAdThatCannotBeDisplayedFailsAndTheNextOneLoads) {
    Start();
    // Set after the ads have loaded, so the ad counts as ready and fails when it is shown.
    LocalAdNetwork::Instance().SetDisplayFailure(Quvel::Platform::LocalAdKind::Interstitial, true);
    FacadeOutcome o;
    KYRAds::ShowFullAds(o.Ok(), o.Fail());
    EXPECT_EQ(o.total(), 0) << "the failure is reported by the network on a later frame";
    Frames(3);
    EXPECT_EQ(o.failure, 1);
    EXPECT_TRUE(AdsManager::Instance()->IsInterstitialAdReady()) << "reloaded after the display failure";
}

TEST_F(KYRAdsTest, ASecondSceneWithItsOwnFacadeKeepsTheFirstAndItsBanner) {
    Start();
    auto& net = LocalAdNetwork::Instance();
    ASSERT_NE(net.VisibleBanner(), nullptr) << "the facade requested the banner";
    // Copied, because no banner is visible after the next call and the pointer would be null.
    const std::string bannerId = net.VisibleBanner()->adUnitId;
    net.HideBanner(bannerId); // so that a second request would show
    engine.context().Scenes().Register(
        1, "Match", [](engine::Scene& s) { s.CreateGameObject("Ads")->AddComponent<KYRAds>(); });
    engine.context().Scenes().LoadScene(1);
    // Gives the scene change and the removal of the second facade time to take effect.
    Frames(3);
    // The first facade survives the scene change as the same object.
    EXPECT_EQ(KYRAds::Instance(), facade);
    EXPECT_EQ(engine::FindObjectsOfType<KYRAds>().size(), 1u);
    EXPECT_EQ(net.VisibleBanner(), nullptr) << "the banner is requested once per facade, not per scene";
    EXPECT_EQ(engine::FindObjectsOfType<AdsManager>().size(), 1u);
}

TEST_F(KYRAdsTest, KeysAndIdsNeverReachTheLogInFull) {
    Start();
    FacadeOutcome a, b;
    KYRAds::ShowFullAds(a.Ok(), a.Fail());
    Seconds(2.5);
    KYRAds::ShowRewardAds(b.Ok(), b.Fail());
    Seconds(2.5);
    // Both ads must have played, which means that the ids were really used before the log is
    // searched.
    ASSERT_EQ(a.success + b.success, 2);
    for (const char* secret : {"PLACEHOLDERSDKKEY", "0000000000000b01", "0000000000000c01",
                               "0000000000000d01", "PLACEHOLDERDEVKEY00000"})
        EXPECT_EQ(LogCount(secret), 0u) << secret;
    EXPECT_GE(LogCount("************0c01"), 1u) << "ids appear masked";
}

// Seeded random requests against random network settings: every request hears exactly once, and
// within a bounded time.
TEST_F(KYRAdsTest, EveryRequestHearsExactlyOnceWhateverTheNetworkDoes) {
    Start();
    AttributionEventSink::Instance().SetFolder("");
    auto& net = LocalAdNetwork::Instance();
    // A fixed seed gives the same sequence on each run, so a failing request number can be
    // reproduced.
    std::mt19937 rng(7);
    // Gives 0 to n-1. The remainder is used because the standard distributions may give different
    // numbers from one library to another.
    auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
    // Held by pointer: the callbacks point at the outcomes, and a growing vector would move them
    // if it stored them directly.
    std::vector<std::unique_ptr<FacadeOutcome>> all;
    for (int round = 0; round < 60; ++round) {
        // Interstitials fill in three of four rounds and rewarded ads in two of three. Loading
        // takes 0 to 0.5 seconds and showing 0 to 1.5.
        LocalAdSettings s;
        s.interstitial = roll(4) != 0;
        s.rewarded = roll(3) != 0;
        s.rewardedOutcome = roll(2) ? RewardedOutcome::Reward : RewardedOutcome::Skip;
        s.loadSeconds = roll(3) * 0.25;
        s.showSeconds = roll(4) * 0.5;
        // Nothing waits for the previous round, so the settings can change while ads are loading
        // or on screen.
        net.ApplySettings(s);
        net.SetDisplayFailure(Quvel::Platform::LocalAdKind::Interstitial, roll(6) == 0);
        net.SetDisplayFailure(Quvel::Platform::LocalAdKind::Rewarded, roll(6) == 0);
        for (int step = 0; step < 20; ++step) {
            // About one step in three makes a request, roughly 400 over all rounds. Steps last 1
            // to 20 frames, so a request can arrive while an earlier ad is still showing.
            if (roll(3) == 0) {
                all.push_back(std::make_unique<FacadeOutcome>());
                FacadeOutcome& o = *all.back();
                roll(2) ? KYRAds::ShowFullAds(o.Ok(), o.Fail()) : KYRAds::ShowRewardAds(o.Ok(), o.Fail());
            }
            Frames(1 + roll(20));
        }
    }
    // The slowest load and the longest ad take 2 seconds together, so the last requests have time
    // to finish.
    Seconds(5);
    int successes = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        // A total of 0 is a request that was forgotten, and 2 is one that was answered twice.
        ASSERT_EQ(all[i]->total(), 1) << "request " << i;
        successes += all[i]->success;
    }
    EXPECT_GT(successes, 20) << "the rounds must show ads, not only refuse them";
    EXPECT_EQ(Errors(), 0u);
}

} // namespace
