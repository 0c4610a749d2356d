#pragma once
// An advertisement provider, owned by the ad manager. A provider reports what happens to its ads
// through the AdsServices events, on the main thread and never from inside the call that caused
// them (a real SDK answers on a later frame).
#include "game/sdk/IConfigureData.hpp"

namespace Quvel {

class IAdvertisement {
public:
    virtual ~IAdvertisement() = default;
    // The provider's settings (nullptr for a provider without any). Owned by the provider.
    virtual IConfigureData* ConfigureData() = 0;
    virtual bool UseBanner() const = 0;
    virtual void Init() = 0;
    virtual void InitBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    // Prepares interstitials and loads the first one.
    virtual void InitInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    // Prepares rewarded videos and loads the first one.
    virtual void InitRewardedVideo() = 0;
    virtual bool IsRewardedVideoReady() = 0;
    virtual void LoadRewardedVideo() = 0;
    virtual void ShowRewardedVideo() = 0;
    // The application was paused (true) or resumed (false).
    virtual void OnPause(bool pause) = 0;
    // Releases the provider (unsubscribes from its SDK); called once, before it is deleted.
    virtual void OnDestroy() = 0;
};

} // namespace Quvel
