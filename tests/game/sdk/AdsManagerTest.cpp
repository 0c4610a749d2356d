// The ad manager over a fake provider: requests, the provider events that settle them, and the
// manager's own lifecycle.
#include <gtest/gtest.h>

#include "FakeAdvertisement.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/sdk/AdsServices.hpp"
#include "game/sdk/platform/AttributionEventSink.hpp"
#include "support/SdkFixture.hpp"

namespace {

using Quvel::LevelDifficulty;
using Quvel::Ads::AdsManager;
using Quvel::Ads::AdsServices;
using Quvel::Platform::AttributionEventSink;

// Counts callbacks instead of storing a flag, so a callback that runs twice shows up as 2. A total
// of 0 means the request is still pending, and 1 means it has settled once.
struct Outcome {
    int success = 0;
    int failure = 0;
    int total() const { return success + failure; }
};

enum class ProviderEvent {
    InterOpen,
    InterClose,
    InterDisplayFailed,
    RewardOpen,
    RewardRewarded,
    RewardClose,
    RewardDisplayFailed,
};

// The handlers run inside this call, before it returns. That lets a test tell what happens during
// an event from what happens on the following frame.
void Raise(ProviderEvent e) {
    switch (e) {
    case ProviderEvent::InterOpen:
        return AdsServices::Raise(AdsServices::OnInterstitialAdOpenEvent());
    case ProviderEvent::InterClose:
        return AdsServices::Raise(AdsServices::OnInterstitialAdCloseEvent());
    case ProviderEvent::InterDisplayFailed:
        return AdsServices::Raise(AdsServices::OnInterstitialAdDisplayFailedEvent());
    case ProviderEvent::RewardOpen:
        return AdsServices::Raise(AdsServices::OnRewardedAdOpenEvent());
    case ProviderEvent::RewardRewarded:
        return AdsServices::Raise(AdsServices::OnRewardedAdRewardedEvent());
    case ProviderEvent::RewardClose:
        return AdsServices::Raise(AdsServices::OnRewardedAdCloseEvent());
    case ProviderEvent::RewardDisplayFailed:
        return AdsServices::Raise(AdsServices::OnRewardedAdDisplayFailedEvent());
    }
}

class AdsManagerTest : public test::SdkFixture {
protected:
    // The fake has to be in place before the manager is created, because the manager creates its
    // provider. Starting the manager is a separate step so that a test can change the fake first,
    // as the banner test does.
    AdsManagerTest() { fake = test::UseFakeProvider(); }

    // Creates the manager and runs its first frame (the provider starts, the events are bound).
    void StartManager() {
        manager = AdsManager::Instance();
        Frames(1);
    }
    // The callbacks hold the outcome by reference, so it must outlive the request. Tests settle
    // the request, or destroy the manager, before the outcome goes out of scope.
    void ShowInterstitial(Outcome& o) {
        manager->ShowInterstitialAd([&o] { ++o.success; }, [&o] { ++o.failure; }, 0, LevelDifficulty::Normal,
                                    "");
    }
    void ShowRewarded(Outcome& o) {
        manager->ShowRewardedAd([&o] { ++o.success; }, [&o] { ++o.failure; }, 0, LevelDifficulty::Normal, "");
    }
    // The sink keeps earlier events too. A test notes the size beforehand and passes it as the
    // start index, which leaves just the names added since then.
    std::vector<std::string> EventNames(size_t from = 0) {
        std::vector<std::string> out;
        const auto& events = AttributionEventSink::Instance().Events();
        for (size_t i = from; i < events.size(); ++i)
            out.push_back(events[i].name);
        return out;
    }

    // Shared with the provider, so the call list and the destroyed count can still be read after
    // the manager and its provider are gone.
    std::shared_ptr<test::FakeAdsState> fake;
    // Stays null until StartManager runs, so the Show helpers must not be used before it.
    AdsManager* manager = nullptr;
};

TEST_F(AdsManagerTest, StartsTheProviderOnItsFirstFrameWithTheBannerOnlyWhenUsed) {
    for (bool useBanner : {true, false}) {
        test::FreshSdkContext fresh; // a context of its own for each case
        auto state = test::UseFakeProvider();
        state->useBanner = useBanner;
        AdsManager* m = AdsManager::Instance();
        EXPECT_EQ(m->gameObject().name(), "[PersistentSingleton-AdsManager]");
        EXPECT_TRUE(state->calls.empty()) << "nothing starts before the first frame";
        fresh.Frames(1);
        std::vector<std::string> expected = {"Init", "InitBanner", "InitInterstitial", "InitRewardedVideo"};
        // Removes index 1, "InitBanner", and leaves Init, InitInterstitial, InitRewardedVideo in
        // that order. The vector comparison checks the order as well as the content.
        if (!useBanner) expected.erase(expected.begin() + 1);
        EXPECT_EQ(state->calls, expected) << "useBanner " << useBanner;
    }
}

TEST_F(AdsManagerTest, NoAdReadyFailsInsideTheCallAndStartsAnInterstitialLoad) {
    StartManager();
    struct Case {
        const char* name;
        bool rewarded;
        std::vector<std::string> events;
    };
    // The rewarded case expects two events because, with no rewarded ad ready, the manager goes on
    // to try an interstitial. That second attempt is also what starts the interstitial load.
    const Case cases[] = {
        {"interstitial", false, {"af_inters_ad_eligible"}},
        {"rewarded", true, {"af_rewarded_ad_eligible", "af_inters_ad_eligible"}},
    };
    for (const Case& c : cases) {
        // Both cases use one fake and one sink, so counts are taken before each request and
        // compared as differences.
        const size_t loads = fake->CountCalls("LoadInterstitial");
        const size_t from = AttributionEventSink::Instance().Events().size();
        Outcome o;
        c.rewarded ? ShowRewarded(o) : ShowInterstitial(o);
        EXPECT_EQ(o.failure, 1) << c.name << ": onFail before the call returns";
        EXPECT_EQ(o.success, 0) << c.name;
        EXPECT_EQ(fake->CountCalls("LoadInterstitial"), loads + 1) << c.name;
        EXPECT_EQ(EventNames(from), c.events) << c.name;
        Frames(3);
        EXPECT_EQ(o.total(), 1) << c.name << ": nothing more arrives later";
    }
}

TEST_F(AdsManagerTest, ARewardedRequestIsServedByAReadyInterstitial) {
    StartManager();
    // Just the interstitial is made ready, so the rewarded request has to fall back to it. Closing
    // it then counts as success without any reward event, unlike the close of a rewarded ad.
    fake->interstitialReady = true;
    Outcome o;
    ShowRewarded(o);
    EXPECT_EQ(fake->CountCalls("ShowInterstitial"), 1u);
    EXPECT_EQ(fake->CountCalls("ShowRewardedVideo"), 0u);
    Raise(ProviderEvent::InterClose);
    EXPECT_EQ(o.total(), 0) << "the callback waits for a later frame";
    Frames(1);
    EXPECT_EQ(o.success, 1);
    EXPECT_EQ(o.failure, 0);
}

// Each case shows one ad, raises provider events in groups (a frame passes between groups) and
// expects one outcome.
TEST_F(AdsManagerTest, ProviderEventsSettleTheShownRequest) {
    StartManager();
    // The inner lists are the events raised within one frame. Splitting two events into separate
    // groups puts a frame between them, which is how the table expresses timing.
    struct Case {
        const char* name;
        bool rewarded;
        std::vector<std::vector<ProviderEvent>> groups;
        bool success;
    };
    // The close starts the settling, but the reward is read on the next frame. Close and reward in
    // one group therefore succeed, while with {close}, {reward} the frame in between has already
    // reported failure. A display failure wins over an earlier reward, and after a close a later
    // display failure changes nothing.
    const Case cases[] = {
        {"interstitial closed", false, {{ProviderEvent::InterOpen, ProviderEvent::InterClose}}, true},
        {"rewarded watched",
         true,
         {{ProviderEvent::RewardOpen, ProviderEvent::RewardRewarded, ProviderEvent::RewardClose}},
         true},
        {"rewarded closed without reward",
         true,
         {{ProviderEvent::RewardOpen, ProviderEvent::RewardClose}},
         false},
        {"reward after the close, same frame",
         true,
         {{ProviderEvent::RewardClose, ProviderEvent::RewardRewarded}},
         true},
        {"reward a frame after the close",
         true,
         {{ProviderEvent::RewardClose}, {ProviderEvent::RewardRewarded}},
         false},
        {"interstitial display failure", false, {{ProviderEvent::InterDisplayFailed}}, false},
        {"rewarded display failure", true, {{ProviderEvent::RewardDisplayFailed}}, false},
        {"rewarded display failure after a reward",
         true,
         {{ProviderEvent::RewardRewarded, ProviderEvent::RewardDisplayFailed}},
         false},
        {"an interstitial close does not pay a rewarded request",
         true,
         {{ProviderEvent::InterClose}, {ProviderEvent::RewardClose}},
         false},
        {"a second close settles nothing more",
         false,
         {{ProviderEvent::InterClose}, {ProviderEvent::InterClose}},
         true},
        {"close then display failure",
         false,
         {{ProviderEvent::InterClose, ProviderEvent::InterDisplayFailed}},
         true},
    };
    for (const Case& c : cases) {
        // Makes exactly one kind ready, so a rewarded case is served by a rewarded ad and not by
        // the interstitial fallback, which would settle on different events.
        fake->interstitialReady = !c.rewarded;
        fake->rewardedReady = c.rewarded;
        Outcome o;
        c.rewarded ? ShowRewarded(o) : ShowInterstitial(o);
        ASSERT_EQ(o.total(), 0) << c.name;
        bool first = true;
        for (const auto& group : c.groups) {
            for (ProviderEvent e : group)
                Raise(e);
            // Checked for the first group alone, because the frame after it may already have
            // settled the request and later groups would then see a total of 1.
            if (first) {
                EXPECT_EQ(o.total(), 0) << c.name << ": never inside the event";
            }
            first = false;
            Frames(1);
        }
        // The extra frames give a wrongly repeated callback time to arrive, so the total of 1
        // below also proves that nothing was reported twice.
        Frames(2);
        EXPECT_EQ(o.total(), 1) << c.name;
        EXPECT_EQ(o.success, c.success ? 1 : 0) << c.name;
        EXPECT_EQ(manager->PendingState(), AdsManager::RequestState::None) << c.name;
    }
}

TEST_F(AdsManagerTest, ASecondRequestWhilePendingFailsAtOnceAndTheFirstStillSettles) {
    StartManager();
    for (bool secondRewarded : {false, true}) {
        // While closing means that the close event has arrived but the callback has not run yet.
        // The manager must still count the first request as pending in that gap.
        for (bool whileClosing : {false, true}) {
            const std::string name = std::string(secondRewarded ? "rewarded" : "interstitial") +
                                     (whileClosing ? " while closing" : " while showing");
            fake->interstitialReady = true;
            Outcome first, second;
            ShowInterstitial(first);
            if (whileClosing) Raise(ProviderEvent::InterClose);
            // Both kinds are made ready again so that the second request cannot fail for lack of
            // an ad. The pending request is then the one reason left to refuse it.
            fake->interstitialReady = true;
            fake->rewardedReady = true;
            const size_t shows = fake->CountCalls("ShowInterstitial") + fake->CountCalls("ShowRewardedVideo");
            secondRewarded ? ShowRewarded(second) : ShowInterstitial(second);
            EXPECT_EQ(second.failure, 1) << name << ": refused inside the call";
            EXPECT_EQ(second.success, 0) << name;
            EXPECT_EQ(fake->CountCalls("ShowInterstitial") + fake->CountCalls("ShowRewardedVideo"), shows)
                << name << ": nothing shown for the refused request";
            // In the closing cases the close was raised before the second request, so it is raised
            // here just for the others. Either way one frame then settles the first request.
            if (!whileClosing) Raise(ProviderEvent::InterClose);
            Frames(1);
            EXPECT_EQ(first.success, 1) << name << ": the pending request keeps its callbacks";
            EXPECT_EQ(first.failure, 0) << name;
            EXPECT_EQ(second.total(), 1) << name;
        }
    }
}

TEST_F(AdsManagerTest, ACallbackMayStartTheNextRequest) {
    StartManager();
    fake->interstitialReady = true;
    Outcome next;
    int firstDone = 0;
    // The success callback asks for another ad while the first request is being settled. This
    // works if the manager clears its pending state before it runs the callback; otherwise the
    // inner request would be refused as a second one.
    manager->ShowInterstitialAd(
        [&] {
            ++firstDone;
            fake->interstitialReady = true;
            ShowInterstitial(next);
        },
        [] {}, 0, LevelDifficulty::Normal, "");
    Raise(ProviderEvent::InterClose);
    Frames(1);
    ASSERT_EQ(firstDone, 1);
    EXPECT_EQ(fake->CountCalls("ShowInterstitial"), 2u) << "the next request is accepted, not refused";
    // The first close must not carry over to the new request, which waits for a close of its own.
    EXPECT_EQ(next.total(), 0);
    Raise(ProviderEvent::InterClose);
    Frames(1);
    EXPECT_EQ(next.success, 1);
}

TEST_F(AdsManagerTest, EmptyCallbacksAreSkipped) {
    StartManager();
    // No ad is ready here, so this call takes the failure path with an empty callback. The call
    // after it takes the success path, and the final state check shows that the request was still
    // cleared.
    manager->ShowInterstitialAd(nullptr, nullptr, 0, LevelDifficulty::Normal, ""); // fails at once
    fake->interstitialReady = true;
    manager->ShowInterstitialAd(nullptr, nullptr, 0, LevelDifficulty::Normal, "");
    Raise(ProviderEvent::InterClose);
    Frames(2);
    EXPECT_EQ(manager->PendingState(), AdsManager::RequestState::None);
}

TEST_F(AdsManagerTest, BannerCallsFollowTheProvidersUseBanner) {
    fake->useBanner = false;
    StartManager();
    manager->ShowBanner();
    manager->HideBanner();
    EXPECT_EQ(fake->CountCalls("ShowBanner") + fake->CountCalls("HideBanner"), 0u);
    // The flag changes after the manager has started, so this also checks that it is read on each
    // banner call and not remembered from the start.
    fake->useBanner = true;
    manager->ShowBanner();
    manager->ShowBannerCustom();
    manager->HideBanner();
    // Two calls are expected because ShowBannerCustom reaches the provider as ShowBanner too.
    EXPECT_EQ(fake->CountCalls("ShowBanner"), 2u);
    EXPECT_EQ(fake->CountCalls("HideBanner"), 1u);
}

TEST_F(AdsManagerTest, ARewardedLoadFailureReloadsAtOnce) {
    StartManager();
    const size_t before = fake->CountCalls("LoadRewardedVideo");
    AdsServices::Raise(AdsServices::OnRewardedAdLoadFailedEvent());
    AdsServices::Raise(AdsServices::OnRewardedAdLoadFailedEvent());
    // No frame runs between the events, so each failure must start its own load inside the event.
    // The difference is used because starting the manager may already have loaded.
    EXPECT_EQ(fake->CountCalls("LoadRewardedVideo"), before + 2);
}

TEST_F(AdsManagerTest, PauseAndResumeReachTheProvider) {
    StartManager();
    engine.context().Scenes().BroadcastApplicationPause(true);
    engine.context().Scenes().BroadcastApplicationPause(false);
    EXPECT_EQ(fake->CountCalls("OnPause(true)"), 1u);
    EXPECT_EQ(fake->CountCalls("OnPause(false)"), 1u);
}

TEST_F(AdsManagerTest, ADuplicateDestroysItselfAndItsProviderAndTheFirstKeepsWorking) {
    StartManager();
    engine::GameObject* other = Make("second manager");
    // Adding the component directly goes around Instance, which would have returned the existing
    // manager. The frame afterwards gives the duplicate time to remove itself.
    other->AddComponent<AdsManager>();
    Frames(1);
    EXPECT_EQ(AdsManager::Instance(), manager);
    EXPECT_EQ(fake->destroyed, 1) << "the duplicate released the provider it created";
    EXPECT_EQ(fake->CountCalls("Init"), 1u) << "the duplicate started nothing";
    fake->interstitialReady = true;
    Outcome o;
    ShowInterstitial(o);
    // The provider events are static and shared by both managers, so the duplicate's removal must
    // leave the first manager's handlers bound.
    Raise(ProviderEvent::InterClose);
    Frames(1);
    EXPECT_EQ(o.success, 1) << "the events still reach the first manager";
}

TEST_F(AdsManagerTest, APendingRequestSettlesAcrossASceneLoad) {
    StartManager();
    engine.context().Scenes().Register(1, "Other", [](engine::Scene&) {});
    fake->interstitialReady = true;
    Outcome o;
    ShowInterstitial(o);
    engine.context().Scenes().LoadScene(1);
    // The scene changes while the ad is still showing. The manager object and its stored callbacks
    // have to survive the load for the close below to find them.
    Frames(1);
    ASSERT_EQ(engine.context().Scenes().CurrentBuildIndex(), 1);
    EXPECT_EQ(AdsManager::Instance(), manager);
    Raise(ProviderEvent::InterClose);
    Frames(1);
    EXPECT_EQ(o.success, 1);
}

TEST_F(AdsManagerTest, EventsWithNoRequestReachAnalyticsButSettleNothing) {
    StartManager();
    const size_t from = AttributionEventSink::Instance().Events().size();
    for (ProviderEvent e :
         {ProviderEvent::InterOpen, ProviderEvent::InterClose, ProviderEvent::RewardRewarded,
          ProviderEvent::RewardClose, ProviderEvent::InterDisplayFailed})
        Raise(e);
    Frames(2);
    // The comparison covers the whole list, so an extra, missing or reordered name fails.
    // Analytics must therefore follow the raised events even when no request is waiting.
    EXPECT_EQ(EventNames(from),
              (std::vector<std::string>{"af_inters_displayed", "morvix_game_ad_opened_interstitial",
                                        "morvix_game_ad_complete_interstitial", "af_rewarded_ad_completed",
                                        "morvix_game_ad_complete_rewarded_video"}));
    // The RewardRewarded raised above belongs to no request. Unless the reward mark starts afresh
    // for each shown ad, this close without a reward would be reported as success.
    fake->rewardedReady = true;
    Outcome o;
    ShowRewarded(o);
    Raise(ProviderEvent::RewardClose);
    Frames(1);
    EXPECT_EQ(o.failure, 1) << "a reward event from before the request does not count for it";
}

// The handlers hold the manager by Ref: events after its destruction touch nothing (ASan watches).
TEST_F(AdsManagerTest, ADestroyedManagerIgnoresLateEvents) {
    StartManager();
    fake->interstitialReady = true;
    Outcome o;
    ShowInterstitial(o);
    // The request is still pending when its manager goes. The frame lets the destruction finish
    // before the late closes are raised.
    engine::Destroy(&manager->gameObject());
    Frames(1);
    Raise(ProviderEvent::InterClose);
    Raise(ProviderEvent::RewardClose);
    Frames(2);
    EXPECT_EQ(fake->destroyed, 1);
    // InstanceOrNull is used because Instance would create a new manager and hide the fact that
    // the old one is gone.
    EXPECT_EQ(AdsManager::InstanceOrNull(), nullptr);
}

} // namespace
