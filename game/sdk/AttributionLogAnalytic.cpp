/*
 * Turns each analytics call into an event name plus a list of text pairs and passes both to the
 * process's attribution sink through Send. The constructor makes sure the sink is running before
 * the first event. Standard events use fixed names, while custom events start with
 * QuvelServices::EVENT_PREFIX and may carry the ad type, place, level or difficulty in the name
 * itself. The objects keep no state of their own, so the calls may come in any order once one is
 * constructed.
 */
#include "game/sdk/AttributionLogAnalytic.hpp"

#include <spdlog/fmt/fmt.h>

#include "game/sdk/AttributionConfigureData.hpp"
#include "game/sdk/QuvelServices.hpp"
#include "game/sdk/platform/AttributionEventSink.hpp"

#ifndef SOMNIVORE_VERSION
#error "SOMNIVORE_VERSION must come from the build"
#endif

namespace Quvel {

namespace {

using Platform::EventParams;

// The default empty list lets events without parameters pass just a name.
void Send(const std::string& name, EventParams params = {}) {
    Platform::AttributionEventSink::Instance().SendEvent(name, params);
}

std::string Num(int32_t v) {
    return std::to_string(v);
}

// The format drops trailing zeros and switches to an exponent for large amounts: 10.50 becomes
// "10.5", 1234567.8 becomes "1234568" and 12345678 becomes "1.234568e+07".
std::string Price(const Platform::StoreController& store, const std::string& sku) {
    return fmt::format("{:.7g}", QuvelServices::GetLocalizedPrice(store, sku));
}

// The four keys every purchase event starts with.
EventParams PurchaseParams(const Platform::StoreController& store, const std::string& sku) {
    // The quantity is fixed, so a purchase event stands for one unit. Callers append their own
    // keys after these to keep the shared ones in front.
    return {{"af_revenue", Price(store, sku)},
            {"af_content_id", sku},
            {"af_currency", QuvelServices::GetCurrencyCode(store, sku)},
            {"af_quantity", "1"}};
}

} // namespace

AttributionLogAnalytic::AttributionLogAnalytic() {
    auto& sink = Platform::AttributionEventSink::Instance();
    // Constructing another instance leaves a running sink alone. The settings resource is read
    // only inside this branch, so later instances skip that work too.
    if (!sink.IsInitialized()) {
        AttributionConfigureData conf;
        sink.Init(conf.DevKey, conf.IOSAppID);
    }
}

// The text is fixed at compile time; the #error above stops a build that does not define it.
const char* AttributionLogAnalytic::Version() {
    return SOMNIVORE_VERSION;
}

void AttributionLogAnalytic::SendLoginEvent() {
    Send("af_login");
}

void AttributionLogAnalytic::SendCompleteSignUpEvent(const std::string& methodSignUp) {
    Send("af_login", {{"af_registration_method", methodSignUp}});
}

void AttributionLogAnalytic::SendCompleteTutorialEvent(int32_t tutorialID, bool success) {
    Send("af_tutorial_completion",
         {{"af_tutorial_id", Num(tutorialID)}, {"af_success", success ? "True" : "False"}});
}

// The stages of an ad are told apart by event name alone, without parameters. Interstitials have
// three stages; rewarded ads have a fourth for completion.
void AttributionLogAnalytic::SendInterstitialAdCallEvent() {
    Send("af_inters_ad_eligible");
}
void AttributionLogAnalytic::SendInterstitialAdApiCalledEvent() {
    Send("af_inters_api_called");
}
void AttributionLogAnalytic::SendInterstitialAdDisplayedEvent() {
    Send("af_inters_displayed");
}
void AttributionLogAnalytic::SendRewardedAdCallEvent() {
    Send("af_rewarded_ad_eligible");
}
void AttributionLogAnalytic::SendRewardedAdApiCalledEvent() {
    Send("af_rewarded_api_called");
}
void AttributionLogAnalytic::SendRewardedAdDisplayedEvent() {
    Send("af_rewarded_displayed");
}
void AttributionLogAnalytic::SendRewardedAdCompleteEvent() {
    Send("af_rewarded_ad_completed");
}

void AttributionLogAnalytic::SendPurchaseEventWithStoreController(
    const Platform::StoreController& storeController, const std::string& sku) {
    Send("af_purchase", PurchaseParams(storeController, sku));
}

void AttributionLogAnalytic::SendLevelAchievedEvent(int32_t level, int32_t score) {
    Send("af_level_achieved", {{"af_level", Num(level)}, {"af_score", Num(score)}});
}

void AttributionLogAnalytic::SendAchievementUnlockedEvent(int32_t contentID, int32_t level) {
    Send("af_achievement_unlocked", {{"content_id", Num(contentID)}, {"af_level", Num(level)}});
}

void AttributionLogAnalytic::SendBonusClaimedEvent(const std::string& bonusType) {
    Send("bonus_claimed", {{"bonus_type", bonusType}});
}

// Puts type and place into the name, so each combination is counted as its own event:
// "rewarded_video" at "shop" gives the prefix followed by "ad_show_rewarded_video_shop". Both
// values are repeated as parameters, so a reader need not split the name.
void AttributionLogAnalytic::SendAdShowMinorCustomEvent(const std::string& adType, const std::string& where) {
    Send(std::string(QuvelServices::EVENT_PREFIX) + "ad_show_" + adType + "_" + where,
         {{"af_type", adType}, {"af_where", where}, {"app_version", Version()}});
}

// Uses one name for all types and places, which makes it the total across them; the details are
// only in the parameters.
void AttributionLogAnalytic::SendAdShowCustomEvent(const std::string& adType, int32_t level,
                                                   LevelDifficulty difficulty, const std::string& where) {
    Send(std::string(QuvelServices::EVENT_PREFIX) + "ad_show", {{"af_type", adType},
                                                                {"af_level", Num(level)},
                                                                {"af_difficulty", DifficultyText(difficulty)},
                                                                {"af_where", where},
                                                                {"app_version", Version()}});
}

// Only the ad type goes into the name here; the place is not known to this call.
void AttributionLogAnalytic::SendAdOpenCustomEvent(const std::string& adType) {
    Send(std::string(QuvelServices::EVENT_PREFIX) + "ad_opened_" + adType,
         {{"af_type", adType}, {"app_version", Version()}});
}

void AttributionLogAnalytic::SendAdCompleteCustomEvent(const std::string& adType) {
    Send(std::string(QuvelServices::EVENT_PREFIX) + "ad_complete_" + adType,
         {{"af_type", adType}, {"app_version", Version()}});
}

void AttributionLogAnalytic::SendPurchaseMinorCustomEventWithStoreController(
    const Platform::StoreController& storeController, const std::string& sku, const std::string& where) {
    // Starts from the same list as the standard purchase event, so revenue, product and currency
    // are formed the same way in both.
    EventParams p = PurchaseParams(storeController, sku);
    p.emplace_back("af_where", where);
    p.emplace_back("app_version", Version());
    // The place ends the name, so "shop" gives the prefix plus "purchase_shop". The list is moved
    // because it is not used again.
    Send(std::string(QuvelServices::EVENT_PREFIX) + "purchase_" + where, std::move(p));
}

// The counterpart of the minor event under one fixed name: place, level and difficulty are
// parameters only, so purchases from different places add up under it.
void AttributionLogAnalytic::SendPurchaseCustomEventWithStoreController(
    const Platform::StoreController& storeController, const std::string& sku, int32_t level,
    LevelDifficulty difficulty, const std::string& where) {
    EventParams p = PurchaseParams(storeController, sku);
    p.emplace_back("af_level", Num(level));
    p.emplace_back("af_difficulty", DifficultyText(difficulty));
    p.emplace_back("af_where", where);
    p.emplace_back("app_version", Version());
    Send(std::string(QuvelServices::EVENT_PREFIX) + "purchase", std::move(p));
}

// Every level and difficulty pair gets its own event name: level 12 gives the prefix,
// "level_pass_12_" and then the difficulty text. The number of distinct names therefore grows with
// the number of levels.
void AttributionLogAnalytic::SendLevelPassCustomEvent(int32_t level, LevelDifficulty difficulty) {
    Send(std::string(QuvelServices::EVENT_PREFIX) + "level_pass_" + Num(level) + "_" +
             DifficultyText(difficulty),
         {{"af_level", Num(level)},
          {"af_difficulty", DifficultyText(difficulty)},
          {"app_version", Version()}});
}

// Mirrors the pass event in keys and order, so the two can be compared per level; only the
// "level_fail_" part of the name differs.
void AttributionLogAnalytic::SendLevelFailCustomEvent(int32_t level, LevelDifficulty difficulty) {
    Send(std::string(QuvelServices::EVENT_PREFIX) + "level_fail_" + Num(level) + "_" +
             DifficultyText(difficulty),
         {{"af_level", Num(level)},
          {"af_difficulty", DifficultyText(difficulty)},
          {"app_version", Version()}});
}

} // namespace Quvel
