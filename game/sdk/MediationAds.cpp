/*
 * Connects the game's ad calls to the local ad network and turns the network's notifications into
 * AdsServices events. Init must run first, because it reads the unit ids that the later calls pass
 * on; the three format setups then subscribe their handlers and start the first load or banner.
 * From there an interstitial or rewarded ad runs in a cycle of load, show and a hidden or
 * display-failed notification, which requests the next load. Several handlers capture the provider
 * itself, so the stored subscriptions must be released before it goes away.
 */
#include "game/sdk/MediationAds.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/Log.hpp"
#include "game/sdk/AdsServices.hpp"
#include "game/sdk/MediationConfigureData.hpp"
#include "game/sdk/QuvelServices.hpp"

namespace Quvel::Ads {

using Platform::AdNotification;
using Platform::AdNotificationInfo;
using Platform::LocalAdNetwork;

namespace {
LocalAdNetwork& Net() {
    return LocalAdNetwork::Instance();
}
// The unit id is masked to its last four characters, and an error code of 0 means no error, so
// nothing is appended. With id "unit-1234", code 2 and message "no fill" the text is "*****1234
// (error 2: no fill)".
std::string Describe(const AdNotificationInfo& info) {
    std::string s = QuvelServices::MaskSecret(info.adUnitId);
    if (info.errorCode != 0)
        s += " (error " + std::to_string(info.errorCode) + ": " + info.errorMessage + ")";
    return s;
}
} // namespace

MediationAds::~MediationAds() {
    // Only while the context still runs; its teardown discards the network with its subscribers.
    if (engine::Context::CurrentOrNull()) Unsubscribe();
}

IConfigureData* MediationAds::ConfigureData() {
    if (!_configureData) _configureData = std::make_unique<MediationConfigureData>();
    return _configureData.get();
}

// Until this has run the three unit ids are empty, and the network answers an empty id with a
// failed load.
void MediationAds::Init() {
    IConfigureData* conf = ConfigureData();
    _useBanner = ConfigFlag(conf, "UseBanner");
    _position = ConfigPosition(conf, "BannerPosition");
    _bannerAdId = ConfigText(conf, "BannerAdUnitId");
    _interstitialAdId = ConfigText(conf, "InterstitialAdUnitId");
    _rewardedAdId = ConfigText(conf, "RewardedAdUnitId");
    Net().SetSdkKey(ConfigText(conf, "SDKKey"));
    Net().InitializeSdk();
    engine::Log::Debug("[MediationAds] Init: banner {} ({}), interstitial {}, rewarded {}",
                       _useBanner ? QuvelServices::MaskSecret(_bannerAdId) : std::string("off"),
                       _position == BannerPosition::Top ? "top" : "bottom",
                       QuvelServices::MaskSecret(_interstitialAdId),
                       QuvelServices::MaskSecret(_rewardedAdId));
}

// Creating a banner resets its width and colour in the network, and both setters ignore an id that
// has no banner, so they have to follow the creation each time, including on a retry.
void MediationAds::CreateBanner() {
    Net().CreateBanner(_bannerAdId, _position == BannerPosition::Bottom ? Platform::BannerAnchor::BottomCenter
                                                                        : Platform::BannerAnchor::TopCenter);
    Net().SetBannerWidth(_bannerAdId, QuvelServices::IsTablet() ? kTabletBannerWidth : kPhoneBannerWidth);
    Net().SetBannerBackgroundColor(_bannerAdId, engine::Color::Clear());
}

void MediationAds::InitBanner() {
    CreateBanner();
    // Subscribing after the creation loses nothing, as the network queues its failure and delivers
    // it in a later frame. For the same reason the retry does not recurse.
    Subscribe(AdNotification::BannerLoadFailed, [this](const AdNotificationInfo& info) {
        engine::Log::Debug("[MediationAds] Banner load failed: {}", Describe(info));
        CreateBanner();
    });
    ShowBanner();
}

void MediationAds::ShowBanner() {
    Net().ShowBanner(_bannerAdId);
}
void MediationAds::HideBanner() {
    Net().HideBanner(_bannerAdId);
}

// Run this once per provider: a second call would add a second set of handlers, and each event
// would then be raised twice.
void MediationAds::InitInterstitial() {
    Subscribe(AdNotification::InterstitialDisplayed, [](const AdNotificationInfo& info) {
        engine::Log::Debug("[MediationAds] Interstitial displayed: {}", Describe(info));
        AdsServices::Raise(AdsServices::OnInterstitialAdOpenEvent());
    });
    Subscribe(AdNotification::InterstitialLoaded, [](const AdNotificationInfo& info) {
        engine::Log::Debug("[MediationAds] Interstitial loaded: {}", Describe(info));
        AdsServices::Raise(AdsServices::OnInterstitialAdReadyEvent());
    });
    Subscribe(AdNotification::InterstitialLoadFailed, [this](const AdNotificationInfo& info) {
        engine::Log::Debug("[MediationAds] Interstitial load failed: {}", Describe(info));
        LoadInterstitial();
    });
    Subscribe(AdNotification::InterstitialDisplayFailed, [this](const AdNotificationInfo& info) {
        engine::Log::Debug("[MediationAds] Interstitial display failed: {}", Describe(info));
        // The reload comes first, so a replacement is already requested when listeners react. If
        // the unit still holds a ready ad, the network ignores the request.
        LoadInterstitial();
        AdsServices::Raise(AdsServices::OnInterstitialAdDisplayFailedEvent());
    });
    Subscribe(AdNotification::InterstitialHidden, [this](const AdNotificationInfo& info) {
        engine::Log::Debug("[MediationAds] Interstitial hidden: {}", Describe(info));
        LoadInterstitial();
        AdsServices::Raise(AdsServices::OnInterstitialAdCloseEvent());
    });
    LoadInterstitial();
}

bool MediationAds::IsInterstitialReady() {
    return Net().IsInterstitialReady(_interstitialAdId);
}
void MediationAds::LoadInterstitial() {
    Net().LoadInterstitial(_interstitialAdId);
}
void MediationAds::ShowInterstitial() {
    Net().ShowInterstitial(_interstitialAdId);
}

void MediationAds::InitRewardedVideo() {
    Subscribe(AdNotification::RewardedDisplayed, [](const AdNotificationInfo& info) {
        engine::Log::Debug("[MediationAds] Rewarded displayed: {}", Describe(info));
        AdsServices::Raise(AdsServices::OnRewardedAdOpenEvent());
    });
    Subscribe(AdNotification::RewardedLoadFailed, [](const AdNotificationInfo& info) {
        engine::Log::Debug("[MediationAds] Rewarded load failed: {}", Describe(info));
        AdsServices::Raise(AdsServices::OnRewardedAdLoadFailedEvent());
    });
    Subscribe(AdNotification::RewardedLoaded, [](const AdNotificationInfo& info) {
        engine::Log::Debug("[MediationAds] Rewarded loaded: {}", Describe(info));
        AdsServices::Raise(AdsServices::OnRewardedAdReadyEvent());
    });
    Subscribe(AdNotification::RewardedDisplayFailed, [this](const AdNotificationInfo& info) {
        engine::Log::Debug("[MediationAds] Rewarded display failed: {}", Describe(info));
        LoadRewardedVideo();
        AdsServices::Raise(AdsServices::OnRewardedAdDisplayFailedEvent());
    });
    Subscribe(AdNotification::RewardedHidden, [this](const AdNotificationInfo& info) {
        engine::Log::Debug("[MediationAds] Rewarded hidden: {}", Describe(info));
        LoadRewardedVideo();
        AdsServices::Raise(AdsServices::OnRewardedAdCloseEvent());
    });
    // A fully watched ad queues this notification ahead of the hidden one, so the reward event is
    // raised before the close event. An ad closed early gets only the hidden one.
    Subscribe(AdNotification::RewardedRewardReceived, [](const AdNotificationInfo& info) {
        engine::Log::Debug("[MediationAds] Rewarded reward received: {}", Describe(info));
        AdsServices::Raise(AdsServices::OnRewardedAdRewardedEvent());
    });
    LoadRewardedVideo();
}

bool MediationAds::IsRewardedVideoReady() {
    return Net().IsRewardedAdReady(_rewardedAdId);
}
void MediationAds::LoadRewardedVideo() {
    Net().LoadRewardedAd(_rewardedAdId);
}
void MediationAds::ShowRewardedVideo() {
    Net().ShowRewardedAd(_rewardedAdId);
}

void MediationAds::OnDestroy() {
    Unsubscribe();
}

// The id is kept for Unsubscribe, since handlers that capture this must not outlive the provider.
void MediationAds::Subscribe(AdNotification n, std::function<void(const AdNotificationInfo&)> h) {
    m_subscriptions.push_back(Net().Subscribe(n, std::move(h)));
}

void MediationAds::Unsubscribe() {
    // Avoids asking the context for the network when nothing was subscribed. As the list is
    // cleared below, OnDestroy and the destructor can both call this and the second call does
    // nothing.
    if (m_subscriptions.empty()) return;
    for (auto id : m_subscriptions)
        Net().Unsubscribe(id);
    m_subscriptions.clear();
}

} // namespace Quvel::Ads
