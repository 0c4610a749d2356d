/*
 * Forwards ad requests from the game to the ad manager and keeps track of the one registered
 * component. The request methods are static and go straight to the manager, so they do not depend
 * on that component; its own part is to ask for the banner in Start. Inspect publishes the same
 * static methods as actions.
 */
#include "game/sdk/KYRAds.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "game/sdk/AdsManager.hpp"

namespace {
struct KYRAdsStatics {
    engine::Ref<KYRAds> instance;
};
// Dereferences without a check, relying on AdsManager::Instance() to create the manager when it is
// first needed.
Quvel::Ads::AdsManager& Manager() {
    return *Quvel::Ads::AdsManager::Instance();
}
} // namespace

KYRAds* KYRAds::Instance() {
    return engine::ContextLocal<KYRAdsStatics>().instance.Get();
}

void KYRAds::Awake() {
    auto& s = engine::ContextLocal<KYRAdsStatics>();
    // The first component to wake registers itself. The second test keeps the registered one from
    // destroying itself should Awake run on it again.
    if (!s.instance) {
        s.instance = this;
    } else if (s.instance.Get() != this) {
        engine::Destroy(&gameObject());
    }
    engine::DontDestroyOnLoad(&gameObject());
}

void KYRAds::Start() {
    // A duplicate waiting for its end-of-frame destruction does not request the banner again.
    if (Instance() != this) return;
    ShowBanner();
}

void KYRAds::ShowBanner() {
    Manager().ShowBanner();
}

void KYRAds::LoadAds() {}

// Both callbacks are moved into the manager, which from then on decides which one to call.
void KYRAds::ShowFullAds(std::function<void()> onNextAction, std::function<void()> onFail) {
    Manager().ShowInterstitialAd(std::move(onNextAction), std::move(onFail), 0,
                                 Quvel::LevelDifficulty::Normal, "");
}

void KYRAds::ShowRewardAds(std::function<void()> onRewardedComplete, std::function<void()> onFail) {
    Manager().ShowRewardedAd(std::move(onRewardedComplete), std::move(onFail), 0,
                             Quvel::LevelDifficulty::Normal, "");
}

// Reflects rewarded videos alone, so ShowRewardAds may still succeed through an interstitial when
// this is false.
bool KYRAds::IsHasReward() {
    return Manager().IsRewardedAdReady();
}

void KYRAds::Inspect(engine::Inspector& in) {
    engine::PublishAction(in, "ShowBanner", [] { ShowBanner(); });
    engine::PublishAction(in, "LoadAds", [] { LoadAds(); });
    engine::PublishAction(in, "IsHasReward", [] { return IsHasReward(); });
    // From the inspector the outcome is only logged.
    engine::PublishAction(in, "ShowFullAds", [] {
        ShowFullAds([] { engine::Log::Info("[KYRAds] ShowFullAds: next action"); },
                    [] { engine::Log::Info("[KYRAds] ShowFullAds: failed"); });
    });
    engine::PublishAction(in, "ShowRewardAds", [] {
        ShowRewardAds([] { engine::Log::Info("[KYRAds] ShowRewardAds: rewarded"); },
                      [] { engine::Log::Info("[KYRAds] ShowRewardAds: failed"); });
    });
}
