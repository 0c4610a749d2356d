/*
 * Declares an analytics implementation that needs no setup: it has no fields and no constructor of
 * its own. An instance handed to LogAnalytic::SetAnalytic receives the facade's later calls, in
 * place of the AttributionLogAnalytic that the facade would otherwise create.
 */
#pragma once
// An analytics implementation that sends nothing: one debug log line per call, "[Dummy] " and the
// operation's name, with a description of its arguments where it has any.
#include "game/sdk/ILogAnalytic.hpp"

namespace Quvel {

// Overrides every pure virtual method of ILogAnalytic, which is what allows it to be instantiated.
// A pure virtual method added to the interface needs an override here as well.
class DummyAnalytic : public ILogAnalytic {
public:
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
    // The controller is here only to match the interface; the implementation ignores it and logs
    // the SKU.
    void SendPurchaseEventWithStoreController(const Platform::StoreController& storeController,
                                              const std::string& sku) override;
    void SendLevelAchievedEvent(int32_t level, int32_t score) override;
    void SendAchievementUnlockedEvent(int32_t contentID, int32_t level) override;
    void SendBonusClaimedEvent(const std::string& bonusType) override;
    void SendAdShowMinorCustomEvent(const std::string& adType, const std::string& where) override;
    // The difficulty is logged as a word, not as the number the enumeration stores.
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
