#pragma once
// The event hub through which a provider reports to the ad manager, and the placement names of the
// show calls. The event fields are class-wide (one set per running context); the manager assigns
// them when it starts, replacing what they held. Raising an empty event does nothing.
#include <functional>

namespace Quvel::Ads {

class AdsServices {
public:
    static constexpr const char* AdWhereHome = "home";
    static constexpr const char* AdWhereMenu = "menu";
    static constexpr const char* AdWhereShop = "shop";
    static constexpr const char* AdWhereGacha = "gacha";
    static constexpr const char* AdWhereGift = "gift";
    static constexpr const char* AdWhereDailyReward = "daily_reward";
    static constexpr const char* AdWhereLuckyWheel = "lucky_wheel";
    static constexpr const char* AdWhereInGame = "in_game";
    static constexpr const char* AdWhereEndGame = "end_game";
    static constexpr const char* AdWhereRevive = "revive";

    using Event = std::function<void()>;

    static Event& OnInterstitialAdOpenEvent();
    static Event& OnInterstitialAdCloseEvent();
    static Event& OnInterstitialAdReadyEvent();
    static Event& OnRewardedAdOpenEvent();
    static Event& OnRewardedAdCloseEvent();
    static Event& OnRewardedAdReadyEvent();
    static Event& OnRewardedAdLoadFailedEvent();
    static Event& OnRewardedAdRewardedEvent();
    static std::function<void(bool)>& OnRewardedAdAvailabilityChangedEvent();
    // The provider could not display the ad the manager asked it to show; the request ends with its
    // failure callback.
    static Event& OnInterstitialAdDisplayFailedEvent();
    static Event& OnRewardedAdDisplayFailedEvent();

    // Calls a copy of the event, so that a handler may reassign the field while it runs.
    static void Raise(const Event& event);
    static void Raise(const std::function<void(bool)>& event, bool value);
    // Empties every event field.
    static void Clear();
};

} // namespace Quvel::Ads
