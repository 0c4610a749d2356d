/*
 * Supplies the provider's settings and its event forwarding. Init takes the configuration record
 * from ConfigureData, which builds it on demand, and caches the two values that UseBanner() and
 * Position() return. Each handler logs first and then raises one AdsServices event, so the code
 * bound to that event runs inside the handler, after the log line.
 */
#include "game/sdk/AltMediationAds.hpp"

#include "engine/core/Log.hpp"
#include "game/sdk/AdsServices.hpp"
#include "game/sdk/AltMediationConfigureData.hpp"

namespace Quvel::Ads {

IConfigureData* AltMediationAds::ConfigureData() {
    if (!_configureData) _configureData = std::make_unique<AltMediationConfigureData>();
    // The provider keeps ownership: callers must not delete the pointer or use it after the
    // provider is gone.
    return _configureData.get();
}

// Until this runs, UseBanner() returns false and Position() returns Bottom, whatever the record
// says. A later change to the record shows only after another Init.
void AltMediationAds::Init() {
    IConfigureData* conf = ConfigureData();
    _useBanner = ConfigFlag(conf, "UseBanner");
    _position = ConfigPosition(conf, "BannerPosition");
}

void AltMediationAds::LoadRewardedVideo() {
    engine::Log::Debug("[AltMediationAds] Load Rewarded Video");
}

void AltMediationAds::InterstitialAdOpenedEvent() {
    engine::Log::Debug("[AltMediationAds] Interstitial opened");
    AdsServices::Raise(AdsServices::OnInterstitialAdOpenEvent());
}
void AltMediationAds::InterstitialAdClosedEvent() {
    engine::Log::Debug("[AltMediationAds] Interstitial closed");
    AdsServices::Raise(AdsServices::OnInterstitialAdCloseEvent());
}
void AltMediationAds::InterstitialAdReadyEvent() {
    engine::Log::Debug("[AltMediationAds] Interstitial ready");
    AdsServices::Raise(AdsServices::OnInterstitialAdReadyEvent());
}
void AltMediationAds::RewardedVideoAdOpenedEvent() {
    engine::Log::Debug("[AltMediationAds] Rewarded video opened");
    AdsServices::Raise(AdsServices::OnRewardedAdOpenEvent());
}
void AltMediationAds::RewardedVideoAdClosedEvent() {
    engine::Log::Debug("[AltMediationAds] Rewarded video closed");
    AdsServices::Raise(AdsServices::OnRewardedAdCloseEvent());
}
void AltMediationAds::RewardedVideoAdReadyEvent() {
    engine::Log::Debug("[AltMediationAds] Rewarded video ready");
    AdsServices::Raise(AdsServices::OnRewardedAdReadyEvent());
}
// The flag travels through the bool overload of Raise.
void AltMediationAds::RewardedVideoAvailabilityChangedEvent(bool available) {
    engine::Log::Debug("[AltMediationAds] Rewarded video availability changed: {}", available);
    AdsServices::Raise(AdsServices::OnRewardedAdAvailabilityChangedEvent(), available);
}

} // namespace Quvel::Ads
