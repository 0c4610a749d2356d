#pragma once
// The game's only entry point to advertising. Every screen and match flow asks for ads here, with a
// success and a failure callback; exactly one of the two is called, on the main thread (at once,
// inside the call, when no ad can be shown).
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class KYRAds : public engine::Component {
public:
    ENGINE_COMPONENT(KYRAds, engine::Component)

    // The live facade (first created wins and survives scene loads), or nullptr.
    static KYRAds* Instance();

    static void ShowBanner();
    static void LoadAds();
    // Interstitial; `onNextAction` when it closed, `onFail` when none could be shown.
    static void ShowFullAds(std::function<void()> onNextAction, std::function<void()> onFail);
    // Rewarded; `onRewardedComplete` only when the reward was granted.
    static void ShowRewardAds(std::function<void()> onRewardedComplete, std::function<void()> onFail);
    static bool IsHasReward();

    void Awake() override;
    void Start() override;
    void Inspect(engine::Inspector& in) override;
};
