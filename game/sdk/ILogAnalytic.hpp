/*
 * Defines the set of events that an analytics implementation must accept. LogAnalytic owns one
 * implementation through this interface and calls it without knowing its concrete type, so
 * DummyAnalytic and others can be exchanged freely. Since no method returns a value, an
 * implementation has to deal with its own failures.
 */
#pragma once
// One implementation of the analytics facade (LogAnalytic forwards every call to it). Sending is
// fire-and-forget: nothing is reported back.
#include <cstdint>
#include <string>

#include "game/sdk/LevelDifficulty.hpp"

namespace Quvel {

namespace Platform {
// A forward declaration is enough because the controller is passed by reference only; an
// implementation that reads it must include its definition.
class StoreController;
}

class ILogAnalytic {
public:
    // Virtual because LogAnalytic deletes the implementation through a pointer to this type.
    virtual ~ILogAnalytic() = default;
    virtual void SendLoginEvent() = 0;
    virtual void SendCompleteSignUpEvent(const std::string& methodSignUp) = 0;
    virtual void SendCompleteTutorialEvent(int32_t tutorialID, bool success) = 0;
    virtual void SendInterstitialAdCallEvent() = 0;
    virtual void SendInterstitialAdApiCalledEvent() = 0;
    virtual void SendInterstitialAdDisplayedEvent() = 0;
    virtual void SendRewardedAdCallEvent() = 0;
    virtual void SendRewardedAdApiCalledEvent() = 0;
    virtual void SendRewardedAdDisplayedEvent() = 0;
    virtual void SendRewardedAdCompleteEvent() = 0;
    // The controller is const, so an implementation may inspect it but not change it through this
    // reference.
    virtual void SendPurchaseEventWithStoreController(const Platform::StoreController& storeController,
                                                      const std::string& sku) = 0;
    virtual void SendLevelAchievedEvent(int32_t level, int32_t score) = 0;
    virtual void SendAchievementUnlockedEvent(int32_t contentID, int32_t level) = 0;
    virtual void SendBonusClaimedEvent(const std::string& bonusType) = 0;
    // LogAnalytic runs the place through ValidateEventName before calling; code that calls an
    // implementation directly skips that step.
    virtual void SendAdShowMinorCustomEvent(const std::string& adType, const std::string& where) = 0;
    // Carries the same data as the minor event plus the level and its difficulty.
    virtual void SendAdShowCustomEvent(const std::string& adType, int32_t level, LevelDifficulty difficulty,
                                       const std::string& where) = 0;
    virtual void SendAdOpenCustomEvent(const std::string& adType) = 0;
    virtual void SendAdCompleteCustomEvent(const std::string& adType) = 0;
    virtual void
    SendPurchaseMinorCustomEventWithStoreController(const Platform::StoreController& storeController,
                                                    const std::string& sku, const std::string& where) = 0;
    virtual void SendPurchaseCustomEventWithStoreController(const Platform::StoreController& storeController,
                                                            const std::string& sku, int32_t level,
                                                            LevelDifficulty difficulty,
                                                            const std::string& where) = 0;
    virtual void SendLevelPassCustomEvent(int32_t level, LevelDifficulty difficulty) = 0;
    virtual void SendLevelFailCustomEvent(int32_t level, LevelDifficulty difficulty) = 0;
};

} // namespace Quvel
