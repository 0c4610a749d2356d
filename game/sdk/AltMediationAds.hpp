#pragma once
// Skeleton of a provider for a second mediation SDK: it reads its settings from
// `alt_mediation_conf`, reports both ad kinds as ready, and shows nothing. Its forwarding handlers
// exist but are subscribed to nothing, so it raises no events of its own.
#include <memory>

#include "game/sdk/IAdvertisement.hpp"

namespace Quvel::Ads {

class AltMediationAds : public IAdvertisement {
public:
    // Created on first access (reads `alt_mediation_conf`) and kept.
    IConfigureData* ConfigureData() override;
    bool UseBanner() const override { return _useBanner; }
    void Init() override;
    void InitBanner() override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    void InitInterstitial() override {}
    bool IsInterstitialReady() override { return true; }
    void LoadInterstitial() override {}
    void ShowInterstitial() override {}
    void InitRewardedVideo() override {}
    bool IsRewardedVideoReady() override { return true; }
    void LoadRewardedVideo() override;
    void ShowRewardedVideo() override {}
    void OnPause(bool) override {}
    void OnDestroy() override {}

    BannerPosition Position() const { return _position; }

    // Forwarding handlers, each logging a line and raising the matching AdsServices event.
    void InterstitialAdOpenedEvent();
    void InterstitialAdClosedEvent();
    void InterstitialAdReadyEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAdReadyEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);

private:
    std::unique_ptr<IConfigureData> _configureData;
    bool _useBanner = false;
    BannerPosition _position = BannerPosition::Bottom;
};

} // namespace Quvel::Ads
