/*
 * Stands in for an ad provider by logging each operation and doing nothing else. No call leads to
 * another: preparing interstitials or rewarded videos does not call the matching load method, and
 * showing one changes no state, so the calls can come in any order.
 */
#include "game/sdk/DummyAds.hpp"

#include "engine/core/Log.hpp"

namespace Quvel::Ads {

void DummyAds::Init() {
    engine::Log::Debug("[Dummy] Init");
}
void DummyAds::InitBanner() {
    engine::Log::Debug("[Dummy] Init Banner");
}
void DummyAds::ShowBanner() {
    engine::Log::Debug("[Dummy] Show Banner");
}
void DummyAds::HideBanner() {
    engine::Log::Debug("[Dummy] Hide Banner");
}
void DummyAds::InitInterstitial() {
    engine::Log::Debug("[Dummy] Init Interstitial");
}
void DummyAds::LoadInterstitial() {
    engine::Log::Debug("[Dummy] Load Interstitial");
}
void DummyAds::ShowInterstitial() {
    engine::Log::Debug("[Dummy] Show Interstitial");
}
void DummyAds::InitRewardedVideo() {
    engine::Log::Debug("[Dummy] Init Rewarded Video");
}
void DummyAds::LoadRewardedVideo() {
    engine::Log::Debug("[Dummy] Load Rewarded Video");
}
void DummyAds::ShowRewardedVideo() {
    engine::Log::Debug("[Dummy] Show Rewarded Video");
}
// The flag is left out of the message, so pausing and resuming log the same line.
void DummyAds::OnPause(bool) {
    engine::Log::Debug("[Dummy] OnPause");
}
void DummyAds::OnDestroy() {
    engine::Log::Debug("[Dummy] OnDestroy");
}

} // namespace Quvel::Ads
