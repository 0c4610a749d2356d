// Exactly one callback per request, over many seeded random orders of requests, provider events
// and frames. The oracle knows only the contract, not the manager's state machine:
// - a request that shows nothing fails inside the call;
// - a shown request of kind K settles on the frame after its first terminal event of kind K (close
//   or display failure): display failure → failure; interstitial close → success; rewarded close →
//   success exactly when a reward event arrived between the show and the settling frame;
// - no callback ever runs inside a provider event.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "FakeAdvertisement.hpp"
#include "engine/core/Time.hpp"
#include "game/sdk/AdsServices.hpp"
#include "support/SdkFixture.hpp"

namespace {

using Quvel::LevelDifficulty;
using Quvel::Ads::AdsManager;
using Quvel::Ads::AdsServices;

enum class Ev {
    InterOpen,
    InterClose,
    InterReady,
    InterDisplayFailed,
    RewardOpen,
    RewardClose,
    RewardReady,
    RewardLoadFailed,
    RewardRewarded,
    RewardDisplayFailed,
    Count
};

AdsServices::Event& Field(Ev e) {
    switch (e) {
    case Ev::InterOpen:
        return AdsServices::OnInterstitialAdOpenEvent();
    case Ev::InterClose:
        return AdsServices::OnInterstitialAdCloseEvent();
    case Ev::InterReady:
        return AdsServices::OnInterstitialAdReadyEvent();
    case Ev::InterDisplayFailed:
        return AdsServices::OnInterstitialAdDisplayFailedEvent();
    case Ev::RewardOpen:
        return AdsServices::OnRewardedAdOpenEvent();
    case Ev::RewardClose:
        return AdsServices::OnRewardedAdCloseEvent();
    case Ev::RewardReady:
        return AdsServices::OnRewardedAdReadyEvent();
    case Ev::RewardLoadFailed:
        return AdsServices::OnRewardedAdLoadFailedEvent();
    case Ev::RewardRewarded:
        return AdsServices::OnRewardedAdRewardedEvent();
    default:
        return AdsServices::OnRewardedAdDisplayFailedEvent();
    }
}

struct Request {
    int id = 0;
    bool shown = false;
    bool rewardedKind = false; // the ad shown for it (an interstitial may serve a rewarded request)
    int successes = 0, failures = 0;
    uint64_t callbackFrame = 0;
    // Oracle bookkeeping while it is the shown request.
    bool settled = false; // its terminal event has arrived
    bool expectSuccess = false;
    uint64_t terminalFrame = 0;
    bool rewardSeen = false;
    bool rewardClose = false; // terminal event was a rewarded close: success depends on rewardSeen
};

class AdsManagerPropertyTest : public test::SdkFixture {};

TEST_F(AdsManagerPropertyTest, EveryRequestGetsExactlyOneCallback) {
    auto fake = test::UseFakeProvider();
    AdsManager* manager = AdsManager::Instance();
    Frames(1);
    Quvel::Platform::AttributionEventSink::Instance().SetFolder(""); // many events: memory only

    constexpr int kSequences = 300;
    constexpr int kSteps = 80;
    int shownTotal = 0, successTotal = 0;
    for (int seed = 1; seed <= kSequences; ++seed) {
        std::mt19937 rng(static_cast<uint32_t>(seed));
        auto roll = [&](int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); };
        std::vector<std::unique_ptr<Request>> requests;
        Request* current = nullptr; // the shown request the oracle follows
        bool insideEvent = false;
        int callbacksInsideEvents = 0;

        // Checks a shown request as it settles (its callback may start the next one at once).
        auto finish = [&](Request* r, bool success) {
            (success ? r->successes : r->failures) += 1;
            r->callbackFrame = engine::Time::FrameCount();
            if (insideEvent) ++callbacksInsideEvents;
            if (r != current) return;
            current = nullptr;
            EXPECT_TRUE(r->settled) << "seed " << seed << ": request " << r->id
                                    << " settled without its event";
            EXPECT_EQ(r->callbackFrame, r->terminalFrame + 1) << "seed " << seed << ": request " << r->id;
            const bool expected = r->rewardClose ? r->rewardSeen : r->expectSuccess;
            EXPECT_EQ(success, expected) << "seed " << seed << ": request " << r->id;
            successTotal += success;
        };
        std::function<void(bool, bool)> request = [&](bool rewarded, bool chained) {
            auto r = std::make_unique<Request>();
            r->id = static_cast<int>(requests.size());
            Request* raw = r.get();
            requests.push_back(std::move(r));
            const size_t before = fake->calls.size();
            // Some callbacks start the next request at once, as the match does between waves.
            auto onDone = [&, raw, chained](bool success) {
                finish(raw, success);
                if (!chained && roll(4) == 0) request(roll(2) == 0, true);
            };
            auto onReward = [onDone] { onDone(true); };
            auto onFail = [onDone] { onDone(false); };
            if (rewarded)
                manager->ShowRewardedAd(onReward, onFail, 0, LevelDifficulty::Normal, "");
            else
                manager->ShowInterstitialAd(onReward, onFail, 0, LevelDifficulty::Normal, "");
            if (raw->successes + raw->failures > 0) {
                // Settled inside the call: it showed nothing and failed (its own callback may have
                // shown the next request meanwhile).
                ASSERT_EQ(raw->failures, 1) << "seed " << seed << ": request " << raw->id;
                ASSERT_EQ(raw->successes, 0) << "seed " << seed << ": request " << raw->id;
                return;
            }
            // Pending: exactly one ad was shown for it, and no other ad is pending.
            for (size_t i = before; i < fake->calls.size(); ++i) {
                if (fake->calls[i] == "ShowInterstitial" || fake->calls[i] == "ShowRewardedVideo") {
                    ASSERT_FALSE(raw->shown) << "seed " << seed << ": two ads shown for one request";
                    raw->shown = true;
                    raw->rewardedKind = fake->calls[i] == "ShowRewardedVideo";
                }
            }
            ASSERT_TRUE(raw->shown) << "seed " << seed << ": request " << raw->id
                                    << " neither shown nor failed";
            ASSERT_EQ(current, nullptr) << "seed " << seed << ": a second ad shown while one is pending";
            current = raw;
            ++shownTotal;
        };
        auto raise = [&](Ev e) {
            if (current && !current->settled) {
                const bool k = current->rewardedKind;
                if ((e == Ev::InterClose && !k) || (e == Ev::RewardClose && k)) {
                    current->settled = true;
                    current->rewardClose = k;
                    current->expectSuccess = !k;
                    current->terminalFrame = engine::Time::FrameCount();
                } else if ((e == Ev::InterDisplayFailed && !k) || (e == Ev::RewardDisplayFailed && k)) {
                    current->settled = true;
                    current->expectSuccess = false;
                    current->terminalFrame = engine::Time::FrameCount();
                }
            }
            if (current && e == Ev::RewardRewarded) current->rewardSeen = true;
            insideEvent = true;
            AdsServices::Raise(Field(e));
            insideEvent = false;
        };
        auto frame = [&] { Frames(1); };

        for (int step = 0; step < kSteps; ++step) {
            switch (roll(10)) {
            case 0:
                request(false, false);
                break;
            case 1:
                request(true, false);
                break;
            case 2:
                fake->interstitialReady = !fake->interstitialReady;
                break;
            case 3:
                fake->rewardedReady = !fake->rewardedReady;
                break;
            case 4:
            case 5:
            case 6:
            case 7:
                raise(static_cast<Ev>(roll(static_cast<int>(Ev::Count))));
                break;
            default:
                frame();
                break;
            }
            if (HasFatalFailure()) return;
        }
        // Let whatever is still on screen close (a callback may show one more).
        for (int i = 0; i < 4; ++i) {
            raise(Ev::InterClose);
            raise(Ev::RewardClose);
            frame();
        }
        if (HasFatalFailure()) return;
        for (const auto& r : requests)
            ASSERT_EQ(r->successes + r->failures, 1)
                << "seed " << seed << ": request " << r->id << " got " << r->successes << " successes and "
                << r->failures << " failures";
        ASSERT_EQ(callbacksInsideEvents, 0) << "seed " << seed;
        ASSERT_EQ(manager->PendingState(), AdsManager::RequestState::None) << "seed " << seed;
    }
    // The sequences must exercise the interesting paths, not only immediate failures.
    EXPECT_GT(shownTotal, kSequences);
    EXPECT_GT(successTotal, kSequences / 2);
}

} // namespace
