#pragma once
// The game's only entry point to advertising. Every screen and match flow asks for ads here, with a
// success and a failure callback; exactly one of the two is called, on the main thread: at once,
// inside the call, when no ad can be shown; otherwise on a frame after the ad closed. An empty
// callback is skipped. The calls go to the ad manager (Quvel::Ads::AdsManager, created on first
// use) with level 0, difficulty Normal and an empty placement, which only feed analytics.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class KYRAds : public engine::Component {
public:
    ENGINE_COMPONENT(KYRAds, engine::Component)

    // The live facade (first created wins and survives scene loads), or nullptr.
    static KYRAds* Instance();

    static void ShowBanner();
    // Does nothing: the manager loads ads by itself.
    static void LoadAds();
    // Interstitial; `onNextAction` when it closed, `onFail` when none could be shown.
    static void ShowFullAds(std::function<void()> onNextAction, std::function<void()> onFail);
    // Rewarded; `onRewardedComplete` only when the reward was granted (or when an interstitial
    // served the request, as none was ready, and closed).
    static void ShowRewardAds(std::function<void()> onRewardedComplete, std::function<void()> onFail);
    // A rewarded video is loaded (an interstitial does not count).
    static bool IsHasReward();

    // Creation: the first facade registers and survives scene loads; a later one destroys its own
    // scene object.
    void Awake() override;
    // First frame of the registered facade: requests the banner (once per facade, not per scene).
    void Start() override;
    void Inspect(engine::Inspector& in) override;
};
