/*
 * Passes each analytics call to a single replaceable implementation. Every Log method reaches it
 * through A(), which creates the default AttributionLogAnalytic if none is set, so no start-up
 * call is needed. The methods that take a place run it through Where first; all other arguments
 * are passed on unchanged. SetAnalytic can swap the implementation between calls, and later events
 * go to the new one.
 */
#include "game/sdk/LogAnalytic.hpp"

#include "engine/core/Context.hpp"
#include "game/sdk/AttributionLogAnalytic.hpp"
#include "game/sdk/QuvelServices.hpp"

namespace Quvel {

namespace {
// Sole owner of the current implementation; empty until the first event or SetAnalytic.
struct LogAnalyticStatics {
    std::unique_ptr<ILogAnalytic> _analytic;
};
// The reference is meant for immediate use: a later SetAnalytic destroys the object behind it.
ILogAnalytic& A() {
    LogAnalytic::InitAnalyticIfNeeded();
    return *engine::ContextLocal<LogAnalyticStatics>()._analytic;
}
// Keeps the cleaning of place names in one spot, so that implementations receive them in the same
// form.
std::string Where(const std::string& where) {
    return QuvelServices::ValidateEventName(where);
}
} // namespace

// Does nothing once an implementation is set, so repeated calls are harmless and one chosen
// earlier through SetAnalytic is kept.
void LogAnalytic::InitAnalyticIfNeeded() {
    auto& s = engine::ContextLocal<LogAnalyticStatics>();
    if (!s._analytic) s._analytic = std::make_unique<AttributionLogAnalytic>();
}

// Takes ownership and destroys the previous implementation, so a pointer obtained from Analytic()
// must not be kept across this call. After an empty pointer, the next Log call creates the default
// again.
void LogAnalytic::SetAnalytic(std::unique_ptr<ILogAnalytic> analytic) {
    engine::ContextLocal<LogAnalyticStatics>()._analytic = std::move(analytic);
}

// Only looks and creates nothing, unlike A(): the result is null before the first event. The
// facade keeps ownership.
ILogAnalytic* LogAnalytic::Analytic() {
    return engine::ContextLocal<LogAnalyticStatics>()._analytic.get();
}

void LogAnalytic::LogLoginEvent() {
    A().SendLoginEvent();
}
void LogAnalytic::LogCompleteSignUpEvent(const std::string& methodSignUp) {
    A().SendCompleteSignUpEvent(methodSignUp);
}
void LogAnalytic::LogCompleteTutorialEvent(int32_t tutorialID, bool success) {
    A().SendCompleteTutorialEvent(tutorialID, success);
}
void LogAnalytic::LogInterstitialAdCallEvent() {
    A().SendInterstitialAdCallEvent();
}
void LogAnalytic::LogInterstitialAdApiCalledEvent() {
    A().SendInterstitialAdApiCalledEvent();
}
void LogAnalytic::LogInterstitialAdDisplayedEvent() {
    A().SendInterstitialAdDisplayedEvent();
}
void LogAnalytic::LogRewardedAdCallEvent() {
    A().SendRewardedAdCallEvent();
}
void LogAnalytic::LogRewardedAdApiCalledEvent() {
    A().SendRewardedAdApiCalledEvent();
}
void LogAnalytic::LogRewardedAdDisplayedEvent() {
    A().SendRewardedAdDisplayedEvent();
}
void LogAnalytic::LogRewardedAdCompleteEvent() {
    A().SendRewardedAdCompleteEvent();
}
// The controller is passed on by reference, not copied, so it has to stay alive for the length of
// the call.
void LogAnalytic::LogPurchaseEvent(const Platform::StoreController& storeController, const std::string& sku) {
    A().SendPurchaseEventWithStoreController(storeController, sku);
}
void LogAnalytic::LogLevelAchievedEvent(int32_t level, int32_t score) {
    A().SendLevelAchievedEvent(level, score);
}
void LogAnalytic::LogAchievementUnlockedEvent(int32_t contentID, int32_t level) {
    A().SendAchievementUnlockedEvent(contentID, level);
}
void LogAnalytic::LogBonusClaimedEvent(const std::string& bonusType) {
    A().SendBonusClaimedEvent(bonusType);
}
// Only the place is validated; the ad type is sent exactly as the caller wrote it.
void LogAnalytic::LogAdShowMinorCustomEvent(const std::string& adType, const std::string& where) {
    A().SendAdShowMinorCustomEvent(adType, Where(where));
}
void LogAnalytic::LogAdShowCustomEvent(const std::string& adType, int32_t level, LevelDifficulty difficulty,
                                       const std::string& where) {
    A().SendAdShowCustomEvent(adType, level, difficulty, Where(where));
}
void LogAnalytic::LogAdOpenCustomEvent(const std::string& adType) {
    A().SendAdOpenCustomEvent(adType);
}
void LogAnalytic::LogAdCompleteCustomEvent(const std::string& adType) {
    A().SendAdCompleteCustomEvent(adType);
}
void LogAnalytic::LogPurchaseMinorCustomEventWithStoreController(
    const Platform::StoreController& storeController, const std::string& sku, const std::string& where) {
    A().SendPurchaseMinorCustomEventWithStoreController(storeController, sku, Where(where));
}
// The SKU is not validated either, so it reaches the implementation in its original spelling.
void LogAnalytic::LogPurchaseCustomEventWithStoreController(const Platform::StoreController& storeController,
                                                            const std::string& sku, int32_t level,
                                                            LevelDifficulty difficulty,
                                                            const std::string& where) {
    A().SendPurchaseCustomEventWithStoreController(storeController, sku, level, difficulty, Where(where));
}
// The difficulty stays an enumeration value here; turning it into text is left to the
// implementation.
void LogAnalytic::LogLevelPassCustomEvent(int32_t level, LevelDifficulty difficulty) {
    A().SendLevelPassCustomEvent(level, difficulty);
}
void LogAnalytic::LogLevelFailCustomEvent(int32_t level, LevelDifficulty difficulty) {
    A().SendLevelFailCustomEvent(level, difficulty);
}

} // namespace Quvel
