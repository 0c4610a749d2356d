#pragma once
// A provider without an ad network: both kinds always report ready, every other operation only
// writes a log line, and it raises no events, so a request shown through it never completes. It is
// never the provider the game runs with.
#include "game/sdk/IAdvertisement.hpp"

namespace Quvel::Ads {

class DummyAds : public IAdvertisement {
public:
    DummyAds() : m_useBanner(true) {}

    IConfigureData* ConfigureData() override { return nullptr; }
    bool UseBanner() const override { return m_useBanner; }
    void Init() override;
    void InitBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    void InitInterstitial() override;
    bool IsInterstitialReady() override { return true; }
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void InitRewardedVideo() override;
    bool IsRewardedVideoReady() override { return true; }
    void LoadRewardedVideo() override;
    void ShowRewardedVideo() override;
    void OnPause(bool pause) override;
    void OnDestroy() override;

private:
    bool m_useBanner;
};

} // namespace Quvel::Ads
