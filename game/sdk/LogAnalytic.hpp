#pragma once
// The SDK layer's analytics facade (class-wide only). Each call creates the implementation on first
// use (an AttributionLogAnalytic unless one was set), replaces a `where` placement by
// QuvelServices::ValidateEventName of it, and forwards the call. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "game/sdk/ILogAnalytic.hpp"

namespace Quvel {

class LogAnalytic {
public:
    static void LogLoginEvent();
    static void LogCompleteSignUpEvent(const std::string& methodSignUp);
    static void LogCompleteTutorialEvent(int32_t tutorialID, bool success);
    static void LogInterstitialAdCallEvent();
    static void LogInterstitialAdApiCalledEvent();
    static void LogInterstitialAdDisplayedEvent();
    static void LogRewardedAdCallEvent();
    static void LogRewardedAdApiCalledEvent();
    static void LogRewardedAdDisplayedEvent();
    static void LogRewardedAdCompleteEvent();
    static void LogPurchaseEvent(const Platform::StoreController& storeController, const std::string& sku);
    static void LogLevelAchievedEvent(int32_t level, int32_t score);
    static void LogAchievementUnlockedEvent(int32_t contentID, int32_t level);
    static void LogBonusClaimedEvent(const std::string& bonusType);
    static void LogAdShowMinorCustomEvent(const std::string& adType, const std::string& where);
    static void LogAdShowCustomEvent(const std::string& adType, int32_t level, LevelDifficulty difficulty,
                                     const std::string& where);
    static void LogAdOpenCustomEvent(const std::string& adType);
    static void LogAdCompleteCustomEvent(const std::string& adType);
    static void
    LogPurchaseMinorCustomEventWithStoreController(const Platform::StoreController& storeController,
                                                   const std::string& sku, const std::string& where);
    static void LogPurchaseCustomEventWithStoreController(const Platform::StoreController& storeController,
                                                          const std::string& sku, int32_t level,
                                                          LevelDifficulty difficulty,
                                                          const std::string& where);
    static void LogLevelPassCustomEvent(int32_t level, LevelDifficulty difficulty);
    static void LogLevelFailCustomEvent(int32_t level, LevelDifficulty difficulty);

    // Creates the default implementation when none is set.
    static void InitAnalyticIfNeeded();
    // Replaces the implementation for the running context (nullptr: the default on next use).
    static void SetAnalytic(std::unique_ptr<ILogAnalytic> analytic);
    static ILogAnalytic* Analytic();
};

} // namespace Quvel
