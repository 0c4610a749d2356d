/*
 * Keeps the ad event handlers in one struct per running context and hands out references to its
 * fields, so assigning through an accessor replaces the handler for that context. Each field holds
 * a single handler, so a second assignment drops the first. Raise runs the handler synchronously,
 * before it returns to the provider code that reported the event.
 */
#include "game/sdk/AdsServices.hpp"

#include "engine/core/Context.hpp"

namespace Quvel::Ads {

namespace {
struct AdsServicesStatics {
    AdsServices::Event interOpen, interClose, interReady, interDisplayFailed;
    AdsServices::Event rewardOpen, rewardClose, rewardReady, rewardLoadFailed, rewardRewarded,
        rewardDisplayFailed;
    std::function<void(bool)> rewardAvailability;
};
AdsServicesStatics& S() {
    return engine::ContextLocal<AdsServicesStatics>();
}
} // namespace

AdsServices::Event& AdsServices::OnInterstitialAdOpenEvent() {
    return S().interOpen;
}
AdsServices::Event& AdsServices::OnInterstitialAdCloseEvent() {
    return S().interClose;
}
AdsServices::Event& AdsServices::OnInterstitialAdReadyEvent() {
    return S().interReady;
}
AdsServices::Event& AdsServices::OnRewardedAdOpenEvent() {
    return S().rewardOpen;
}
AdsServices::Event& AdsServices::OnRewardedAdCloseEvent() {
    return S().rewardClose;
}
AdsServices::Event& AdsServices::OnRewardedAdReadyEvent() {
    return S().rewardReady;
}
AdsServices::Event& AdsServices::OnRewardedAdLoadFailedEvent() {
    return S().rewardLoadFailed;
}
AdsServices::Event& AdsServices::OnRewardedAdRewardedEvent() {
    return S().rewardRewarded;
}
std::function<void(bool)>& AdsServices::OnRewardedAdAvailabilityChangedEvent() {
    return S().rewardAvailability;
}
AdsServices::Event& AdsServices::OnInterstitialAdDisplayFailedEvent() {
    return S().interDisplayFailed;
}
AdsServices::Event& AdsServices::OnRewardedAdDisplayFailedEvent() {
    return S().rewardDisplayFailed;
}

void AdsServices::Raise(const Event& event) {
    // Replacing a std::function during its own call would destroy captures the handler still uses;
    // the local copy keeps them alive until the call returns.
    Event copy = event;
    if (copy) copy();
}

void AdsServices::Raise(const std::function<void(bool)>& event, bool value) {
    auto copy = event;
    if (copy) copy(value);
}

void AdsServices::Clear() {
    // Assigns a fresh struct over the old one, so references obtained from the accessors stay
    // valid and read as empty.
    S() = AdsServicesStatics{};
}

} // namespace Quvel::Ads
