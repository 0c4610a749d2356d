#pragma once
// The provider the game runs with: drives the mediation SDK (our local ad network) with the ad unit
// ids of `mediation_conf`, and forwards the SDK's notifications to the AdsServices events as they
// come (on the main thread). Every failed load is retried at once; a display failure reloads and
// ends the pending request through the display-failed events.
#include <memory>
#include <string>
#include <vector>

#include "game/sdk/IAdvertisement.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"

namespace Quvel::Ads {

class MediationAds : public IAdvertisement {
public:
    static constexpr float kPhoneBannerWidth = 320;
    static constexpr float kTabletBannerWidth = 728;

    MediationAds() = default;
    ~MediationAds() override; // unsubscribes whatever OnDestroy did not
    MediationAds(const MediationAds&) = delete;
    MediationAds& operator=(const MediationAds&) = delete;

    // Created on first access (reads `mediation_conf`) and kept.
    IConfigureData* ConfigureData() override;
    bool UseBanner() const override { return _useBanner; }
    void Init() override;
    void InitBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    void InitInterstitial() override;
    bool IsInterstitialReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void InitRewardedVideo() override;
    bool IsRewardedVideoReady() override;
    void LoadRewardedVideo() override;
    void ShowRewardedVideo() override;
    void OnPause(bool) override {}
    void OnDestroy() override;

    BannerPosition Position() const { return _position; }

private:
    void CreateBanner();
    void Subscribe(Platform::AdNotification n, std::function<void(const Platform::AdNotificationInfo&)> h);
    void Unsubscribe();

    std::unique_ptr<IConfigureData> _configureData;
    bool _useBanner = false;
    BannerPosition _position = BannerPosition::Bottom;
    std::string _bannerAdId;
    std::string _interstitialAdId;
    std::string _rewardedAdId;
    std::vector<Platform::LocalAdNetwork::SubscriptionId> m_subscriptions;
};

} // namespace Quvel::Ads
