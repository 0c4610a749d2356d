/*
 * Writes each analytics event to the debug log as one line of text. Every Send method is
 * independent: it formats its own arguments, keeps nothing between calls and returns nothing, so
 * events may come in any order. Flags and difficulties are turned into words first, by BoolText
 * and DifficultyText, while numbers and strings go in as they are.
 */
#include "game/sdk/DummyAnalytic.hpp"

#include "engine/core/Log.hpp"

namespace Quvel {

namespace {
// Fixes how flags are spelled in the log, independently of how the formatter would print a bool.
const char* BoolText(bool b) {
    return b ? "True" : "False";
}
} // namespace

void DummyAnalytic::SendLoginEvent() {
    engine::Log::Debug("[Dummy] SendLoginEvent");
}

void DummyAnalytic::SendCompleteSignUpEvent(const std::string& methodSignUp) {
    engine::Log::Debug("[Dummy] SendCompleteSignUpEvent - SignUpMethod: {}", methodSignUp);
}

// Tutorial 3 with success set gives "[Dummy] SendCompleteTutorialEvent - TutorialID: 3, Success:
// True".
void DummyAnalytic::SendCompleteTutorialEvent(int32_t tutorialID, bool success) {
    engine::Log::Debug("[Dummy] SendCompleteTutorialEvent - TutorialID: {}, Success: {}", tutorialID,
                       BoolText(success));
}

// The call, API called and displayed events are separate lines; nothing here checks that they
// arrive in that order or that one follows another.
void DummyAnalytic::SendInterstitialAdCallEvent() {
    engine::Log::Debug("[Dummy] SendInterstitialAdCallEvent");
}
void DummyAnalytic::SendInterstitialAdApiCalledEvent() {
    engine::Log::Debug("[Dummy] SendInterstitialAdApiCalledEvent");
}
void DummyAnalytic::SendInterstitialAdDisplayedEvent() {
    engine::Log::Debug("[Dummy] SendInterstitialAdDisplayedEvent");
}
void DummyAnalytic::SendRewardedAdCallEvent() {
    engine::Log::Debug("[Dummy] SendRewardedAdCallEvent");
}
void DummyAnalytic::SendRewardedAdApiCalledEvent() {
    engine::Log::Debug("[Dummy] SendRewardedAdApiCalledEvent");
}
void DummyAnalytic::SendRewardedAdDisplayedEvent() {
    engine::Log::Debug("[Dummy] SendRewardedAdDisplayedEvent");
}
void DummyAnalytic::SendRewardedAdCompleteEvent() {
    engine::Log::Debug("[Dummy] SendRewardedAdCompleteEvent");
}

// The controller parameter has no name because it is not read; only the SKU reaches the log. The
// class can therefore stay an incomplete type here.
void DummyAnalytic::SendPurchaseEventWithStoreController(const Platform::StoreController&,
                                                         const std::string& sku) {
    engine::Log::Debug("[Dummy] SendPurchaseEventWithStoreController - SKU: {}", sku);
}

void DummyAnalytic::SendLevelAchievedEvent(int32_t level, int32_t score) {
    engine::Log::Debug("[Dummy] SendLevelAchievedEvent - Level: {}, Score: {}", level, score);
}

void DummyAnalytic::SendAchievementUnlockedEvent(int32_t contentID, int32_t level) {
    engine::Log::Debug("[Dummy] SendAchievementUnlockedEvent - ContentID: {}, Level: {}", contentID, level);
}

void DummyAnalytic::SendBonusClaimedEvent(const std::string& bonusType) {
    engine::Log::Debug("[Dummy] SendBonusClaimedEvent - BonusType: {}", bonusType);
}

// The place is logged as received. A call that came through LogAnalytic has already had it passed
// through ValidateEventName.
void DummyAnalytic::SendAdShowMinorCustomEvent(const std::string& adType, const std::string& where) {
    engine::Log::Debug("[Dummy] SendAdShowMinorCustomEvent - AdType: {},  Where: {}", adType, where);
}

// DifficultyText supplies the word, so Hard is logged as hard and a value outside the enumeration
// as its number.
void DummyAnalytic::SendAdShowCustomEvent(const std::string& adType, int32_t level,
                                          LevelDifficulty difficulty, const std::string& where) {
    engine::Log::Debug("[Dummy] SendAdShowCustomEvent - AdType: {}, Level: {}, Difficulty: {}, Where: {}",
                       adType, level, DifficultyText(difficulty), where);
}

void DummyAnalytic::SendAdOpenCustomEvent(const std::string& adType) {
    engine::Log::Debug("[Dummy] SendAdOpenCustomEvent - AdType: {}", adType);
}

void DummyAnalytic::SendAdCompleteCustomEvent(const std::string& adType) {
    engine::Log::Debug("[Dummy] SendAdCompleteCustomEvent - AdType: {}", adType);
}

void DummyAnalytic::SendPurchaseMinorCustomEventWithStoreController(const Platform::StoreController&,
                                                                    const std::string& sku,
                                                                    const std::string& where) {
    engine::Log::Debug("[Dummy] SendPurchaseMinorCustomEventWithStoreController - SKU: {}, Where: {}", sku,
                       where);
}

// The adjacent literals join into one format string. Its four placeholders are filled in argument
// order, so a change to the text must be matched in the list below it.
void DummyAnalytic::SendPurchaseCustomEventWithStoreController(const Platform::StoreController&,
                                                               const std::string& sku, int32_t level,
                                                               LevelDifficulty difficulty,
                                                               const std::string& where) {
    engine::Log::Debug(
        "[Dummy] SendPurchaseCustomEventWithStoreController - SKU: {}, Level: {}, Difficulty: {}, "
        "Where: {}",
        sku, level, DifficultyText(difficulty), where);
}

// Level 12 on Hard ends in "Level 12, Difficulty: hard". There is no colon after Level here or in
// the fail event, which matters when searching the log.
void DummyAnalytic::SendLevelPassCustomEvent(int32_t level, LevelDifficulty difficulty) {
    engine::Log::Debug("[Dummy] SendLevelPassCustomEvent - Level {}, Difficulty: {}", level,
                       DifficultyText(difficulty));
}

void DummyAnalytic::SendLevelFailCustomEvent(int32_t level, LevelDifficulty difficulty) {
    engine::Log::Debug("[Dummy] SendLevelFailCustomEvent - Level {}, Difficulty: {}", level,
                       DifficultyText(difficulty));
}

} // namespace Quvel
