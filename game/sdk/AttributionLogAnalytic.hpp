#pragma once
// Sends the facade's events to the attribution SDK (Platform::AttributionEventSink) with text
// parameters, in the order the event table lists them. Integers are written in decimal,
// difficulties in lower case, flags as "True"/"False", prices in general format (at most 7
// significant digits). Every custom event carries "app_version", the build's version.
#include "game/sdk/ILogAnalytic.hpp"

namespace Quvel {

class AttributionLogAnalytic : public ILogAnalytic {
public:
    // Starts the attribution SDK with the settings of `attribution_conf` when it is not running yet.
    AttributionLogAnalytic();

    static const char* Version();

    void SendLoginEvent() override;
    void SendCompleteSignUpEvent(const std::string& methodSignUp) override;
    void SendCompleteTutorialEvent(int32_t tutorialID, bool success) override;
    void SendInterstitialAdCallEvent() override;
    void SendInterstitialAdApiCalledEvent() override;
    void SendInterstitialAdDisplayedEvent() override;
    void SendRewardedAdCallEvent() override;
    void SendRewardedAdApiCalledEvent() override;
    void SendRewardedAdDisplayedEvent() override;
    void SendRewardedAdCompleteEvent() override;
    void SendPurchaseEventWithStoreController(const Platform::StoreController& storeController,
                                              const std::string& sku) override;
    void SendLevelAchievedEvent(int32_t level, int32_t score) override;
    void SendAchievementUnlockedEvent(int32_t contentID, int32_t level) override;
    void SendBonusClaimedEvent(const std::string& bonusType) override;
    void SendAdShowMinorCustomEvent(const std::string& adType, const std::string& where) override;
    void SendAdShowCustomEvent(const std::string& adType, int32_t level, LevelDifficulty difficulty,
                               const std::string& where) override;
    void SendAdOpenCustomEvent(const std::string& adType) override;
    void SendAdCompleteCustomEvent(const std::string& adType) override;
    void SendPurchaseMinorCustomEventWithStoreController(const Platform::StoreController& storeController,
                                                         const std::string& sku,
                                                         const std::string& where) override;
    void SendPurchaseCustomEventWithStoreController(const Platform::StoreController& storeController,
                                                    const std::string& sku, int32_t level,
                                                    LevelDifficulty difficulty,
                                                    const std::string& where) override;
    void SendLevelPassCustomEvent(int32_t level, LevelDifficulty difficulty) override;
    void SendLevelFailCustomEvent(int32_t level, LevelDifficulty difficulty) override;
};

} // namespace Quvel
