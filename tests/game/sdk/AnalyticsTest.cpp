// The analytics facade: the events the attribution implementation sends, placement validation,
// the dummy implementation's lines, and the event sink.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "game/sdk/AttributionLogAnalytic.hpp"
#include "game/sdk/DummyAnalytic.hpp"
#include "game/sdk/LogAnalytic.hpp"
#include "game/sdk/QuvelServices.hpp"
#include "game/sdk/platform/AttributionEventSink.hpp"
#include "game/sdk/platform/StoreController.hpp"
#include "support/SdkFixture.hpp"

namespace {

using namespace Quvel;
using Platform::AttributionEventSink;
using Platform::EventParams;
using Platform::StoreController;

// Every test here starts with the same two products in the store, so the purchase cases can look
// up real prices. A test that needs the store in its first state must use a fixture without this
// constructor.
class AnalyticsTest : public test::SdkFixture {
protected:
    // The prices cover a fraction and a whole number: 1.99 must be sent as "1.99" and 10 as "10",
    // with no decimals added. The different currencies show that the currency is taken from the
    // product asked for.
    AnalyticsTest() {
        StoreController::Instance().SetProducts({{"gem.pack", 1.99, "EUR"}, {"coin.pack", 10, "USD"}});
    }
    // The newest event in the sink. Calling back() on an empty list is undefined behaviour, so a
    // test calls this after at least one event has been sent, and reads the result before it sends
    // another.
    const Platform::AttributionEvent& Last() { return AttributionEventSink::Instance().Events().back(); }
    // The build's version text, expected as app_version in the events whose names start with
    // morvix_game. The af_ events and bonus_claimed carry no version.
    const std::string v = SOMNIVORE_VERSION;
};

// Runs each facade operation once and compares the event it sends with a table row. The parameter
// list is compared as a whole, so a missing, extra or changed parameter fails the row just as a
// wrong name does.
TEST_F(AnalyticsTest, EveryOperationSendsItsEventWithParametersInOrder) {
    const StoreController& store = StoreController::Instance();
    // One facade call with the single event it must produce.
    struct Case {
        std::function<void()> call;
        std::string name;
        EventParams params;
    };
    // Values reach the sink as text: the tutorial id 3 becomes "3", true becomes "True", and a
    // difficulty becomes its lower-case name. The calls wait in lambdas, so no event is sent while
    // the table is being built. Rows that need the store capture it by reference.
    const std::vector<Case> cases = {
        {[] { LogAnalytic::LogLoginEvent(); }, "af_login", {}},
        {[] { LogAnalytic::LogCompleteSignUpEvent("mail"); },
         "af_login",
         {{"af_registration_method", "mail"}}},
        {[] { LogAnalytic::LogCompleteTutorialEvent(3, true); },
         "af_tutorial_completion",
         {{"af_tutorial_id", "3"}, {"af_success", "True"}}},
        {[] { LogAnalytic::LogCompleteTutorialEvent(-1, false); },
         "af_tutorial_completion",
         {{"af_tutorial_id", "-1"}, {"af_success", "False"}}},
        {[] { LogAnalytic::LogInterstitialAdCallEvent(); }, "af_inters_ad_eligible", {}},
        {[] { LogAnalytic::LogInterstitialAdApiCalledEvent(); }, "af_inters_api_called", {}},
        {[] { LogAnalytic::LogInterstitialAdDisplayedEvent(); }, "af_inters_displayed", {}},
        {[] { LogAnalytic::LogRewardedAdCallEvent(); }, "af_rewarded_ad_eligible", {}},
        {[] { LogAnalytic::LogRewardedAdApiCalledEvent(); }, "af_rewarded_api_called", {}},
        {[] { LogAnalytic::LogRewardedAdDisplayedEvent(); }, "af_rewarded_displayed", {}},
        {[] { LogAnalytic::LogRewardedAdCompleteEvent(); }, "af_rewarded_ad_completed", {}},
        {[&] { LogAnalytic::LogPurchaseEvent(store, "gem.pack"); },
         "af_purchase",
         {{"af_revenue", "1.99"},
          {"af_content_id", "gem.pack"},
          {"af_currency", "EUR"},
          {"af_quantity", "1"}}},
        {[] { LogAnalytic::LogLevelAchievedEvent(7, 1200); },
         "af_level_achieved",
         {{"af_level", "7"}, {"af_score", "1200"}}},
        {[] { LogAnalytic::LogAchievementUnlockedEvent(42, 2); },
         "af_achievement_unlocked",
         {{"content_id", "42"}, {"af_level", "2"}}},
        {[] { LogAnalytic::LogBonusClaimedEvent("daily"); }, "bonus_claimed", {{"bonus_type", "daily"}}},
        {[] { LogAnalytic::LogAdShowMinorCustomEvent("interstitial", ""); },
         "morvix_game_ad_show_interstitial_not_specified",
         {{"af_type", "interstitial"}, {"af_where", "not_specified"}, {"app_version", v}}},
        {[] { LogAnalytic::LogAdShowCustomEvent("rewarded_video", 0, LevelDifficulty::Normal, "home"); },
         "morvix_game_ad_show",
         {{"af_type", "rewarded_video"},
          {"af_level", "0"},
          {"af_difficulty", "normal"},
          {"af_where", "home"},
          {"app_version", v}}},
        {[] { LogAnalytic::LogAdOpenCustomEvent("interstitial"); },
         "morvix_game_ad_opened_interstitial",
         {{"af_type", "interstitial"}, {"app_version", v}}},
        {[] { LogAnalytic::LogAdCompleteCustomEvent("rewarded_video"); },
         "morvix_game_ad_complete_rewarded_video",
         {{"af_type", "rewarded_video"}, {"app_version", v}}},
        {[&] {
             // The placement is trimmed, lower-cased and joined with an underscore, so " Main Menu
             // " becomes "main_menu". The minor form of the event puts that text both at the end
             // of the event name and in af_where, so the two must agree.
             LogAnalytic::LogPurchaseMinorCustomEventWithStoreController(store, "coin.pack", " Main Menu ");
         },
         "morvix_game_purchase_main_menu",
         {{"af_revenue", "10"},
          {"af_content_id", "coin.pack"},
          {"af_currency", "USD"},
          {"af_quantity", "1"},
          {"af_where", "main_menu"},
          {"app_version", v}}},
        {[&] {
             // A hyphen is not allowed in a placement, yet the purchase is still sent: af_where
             // becomes "invalid_name" and the price, level and difficulty stay intact. Unlike the
             // minor form, the event name has no placement in it.
             LogAnalytic::LogPurchaseCustomEventWithStoreController(store, "gem.pack", 5,
                                                                    LevelDifficulty::Hard, "sh-op");
         },
         "morvix_game_purchase",
         {{"af_revenue", "1.99"},
          {"af_content_id", "gem.pack"},
          {"af_currency", "EUR"},
          {"af_quantity", "1"},
          {"af_level", "5"},
          {"af_difficulty", "hard"},
          {"af_where", "invalid_name"},
          {"app_version", v}}},
        {[] { LogAnalytic::LogLevelPassCustomEvent(12, LevelDifficulty::Easy); },
         "morvix_game_level_pass_12_easy",
         {{"af_level", "12"}, {"af_difficulty", "easy"}, {"app_version", v}}},
        {[] { LogAnalytic::LogLevelFailCustomEvent(3, LevelDifficulty::Hard); },
         "morvix_game_level_fail_3_hard",
         {{"af_level", "3"}, {"af_difficulty", "hard"}, {"app_version", v}}},
    };
    for (const Case& c : cases) {
        // Taken before the call, so that the next check shows this row added exactly one event.
        const size_t before = AttributionEventSink::Instance().Events().size();
        c.call();
        // The assertion ends the test on a mismatch. With an expectation, the lines below could
        // read the event of the previous row, or the back of an empty list for the first row.
        ASSERT_EQ(AttributionEventSink::Instance().Events().size(), before + 1) << c.name;
        EXPECT_EQ(Last().name, c.name);
        EXPECT_EQ(Last().params, c.params) << c.name;
    }
    // All these calls use known products and valid levels, so even the refused placement "sh-op"
    // must not log an error.
    EXPECT_EQ(Errors(), 0u);
}

// A lookup that finds nothing does not stop the event. It goes out with revenue "0", an empty
// currency and quantity "1", and keeps the requested id so the mistake can be traced.
TEST_F(AnalyticsTest, ThePurchaseOfAnUnknownProductSendsZeroAndWarns) {
    LogAnalytic::LogPurchaseEvent(StoreController::Instance(), "missing.sku");
    EXPECT_EQ(Last().params, (EventParams{{"af_revenue", "0"},
                                          {"af_content_id", "missing.sku"},
                                          {"af_currency", ""},
                                          {"af_quantity", "1"}}));
    // At least one warning is asked for, not exactly one, which leaves open how many times a
    // single purchase looks the product up.
    EXPECT_GE(LogCount("\"missing.sku\" is not in the store catalogue", 0, engine::LogLevel::Warning), 1u);
}

TEST(QuvelServicesTest, ValidateEventName) {
    // White space at both ends is dropped, letters are lower-cased and inner spaces become
    // underscores: "  Main Menu  " gives "Main Menu", then "main_menu". After that, letters,
    // digits and underscores pass, and another character turns the whole name into "invalid_name".
    // A tab is trimmed at the ends but refused inside. Three spaces give an empty name and not
    // "not_specified", because that answer is for input that was absent or empty before trimming.
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {std::nullopt, "not_specified"},
        {"", "not_specified"},
        {"home", "home"},
        {"  Main Menu  ", "main_menu"},
        {"End Game Screen", "end_game_screen"},
        {"LUCKY_wheel2", "lucky_wheel2"},
        {"sh-op", "invalid_name"},
        {"a.b", "invalid_name"},
        {"tab\tinside", "invalid_name"},
        {"\t padded\n", "padded"},
        {"caf\xc3\xa9", "invalid_name"},
        {"   ", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(QuvelServices::ValidateEventName(in), out) << in.value_or("<none>");
    // The check looks for the space character alone. A tab does not count, which agrees with
    // "tab\tinside" being refused above and not joined with an underscore.
    EXPECT_TRUE(QuvelServices::IsContainWhiteSpace("a b"));
    EXPECT_FALSE(QuvelServices::IsContainWhiteSpace("a\tb"));
}

// Three conditions decide together: the platform is a mobile one, the long side has at least 800
// pixels, and the diagonal is long enough in inches.
TEST(QuvelServicesTest, IsTablet) {
    using P = RuntimePlatform;
    struct Case {
        DeviceInfo device;
        bool tablet;
    };
    // The diagonal in inches is the square root of width squared plus height squared, divided by
    // the density. For 800x600 that is 1000 pixels: at 150 dpi 6.67 inches, a tablet, and at 160
    // dpi 6.25 inches, not one, so the limit lies between them. The 799x700 row measures about 21
    // inches at 50 dpi, so the pixel rule alone refuses it.
    const Case cases[] = {
        {{2048, 1536, 264, P::IOS}, true},      // 9.7 inches
        {{1536, 2048, 264, P::Android}, true},  // either orientation
        {{1080, 1920, 440, P::Android}, false}, // a phone: 5 inches
        {{799, 700, 50, P::Android}, false},    // long side under 800 pixels
        {{800, 600, 150, P::Android}, true},    // 6.67 inches, exactly 800
        {{800, 600, 160, P::Android}, false},   // 6.25 inches
        {{2560, 1600, 100, P::Desktop}, false}, // never on a desktop
        {{1920, 1080, 0, P::Android}, true},    // an unknown density divides to an infinite diagonal
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuvelServices::IsTablet(c.device), c.tablet)
            << c.device.screenWidth << "x" << c.device.screenHeight << " @" << c.device.dpi;
}

// The result keeps the length of the input, so a log reader can tell a cut-off key from a whole
// one.
TEST(QuvelServicesTest, MaskSecretShowsOnlyTheLastFourCharacters) {
    // Sixteen characters give twelve stars and the last four characters.
    EXPECT_EQ(QuvelServices::MaskSecret("0000000000000c01"), "************0c01");
    EXPECT_EQ(QuvelServices::MaskSecret("abcde"), "*bcde");
    // A text of four characters would be shown in full if the last four were kept, so it is
    // starred completely.
    EXPECT_EQ(QuvelServices::MaskSecret("abcd"), "****");
    EXPECT_EQ(QuvelServices::MaskSecret(""), "");
}

// The same facade calls as above, now answered by an implementation that writes a log line and
// sends nothing.
TEST_F(AnalyticsTest, TheDummyImplementationWritesOneLinePerCall) {
    // The facade takes ownership of the new implementation, and the calls below go to it. This has
    // to come before the first call, or an event would reach the sink and fail the last check.
    LogAnalytic::SetAnalytic(std::make_unique<DummyAnalytic>());
    const StoreController& store = StoreController::Instance();
    // The lines are compared character for character, including the two spaces before "Where" in
    // the minor ad line. Placements arrive normalised here as well: "Home" is written as "home"
    // and an empty one as "not_specified".
    const std::pair<std::function<void()>, const char*> cases[] = {
        {[] { LogAnalytic::LogLoginEvent(); }, "[Dummy] SendLoginEvent"},
        {[] { LogAnalytic::LogCompleteSignUpEvent("mail"); },
         "[Dummy] SendCompleteSignUpEvent - SignUpMethod: mail"},
        {[] { LogAnalytic::LogCompleteTutorialEvent(2, true); },
         "[Dummy] SendCompleteTutorialEvent - TutorialID: 2, Success: True"},
        {[] { LogAnalytic::LogRewardedAdCompleteEvent(); }, "[Dummy] SendRewardedAdCompleteEvent"},
        {[&] { LogAnalytic::LogPurchaseEvent(store, "gem.pack"); },
         "[Dummy] SendPurchaseEventWithStoreController - SKU: gem.pack"},
        {[] { LogAnalytic::LogLevelAchievedEvent(4, 99); },
         "[Dummy] SendLevelAchievedEvent - Level: 4, Score: 99"},
        {[] { LogAnalytic::LogAchievementUnlockedEvent(8, 1); },
         "[Dummy] SendAchievementUnlockedEvent - ContentID: 8, Level: 1"},
        {[] { LogAnalytic::LogBonusClaimedEvent("x"); }, "[Dummy] SendBonusClaimedEvent - BonusType: x"},
        {[] { LogAnalytic::LogAdShowMinorCustomEvent("interstitial", "Home"); },
         "[Dummy] SendAdShowMinorCustomEvent - AdType: interstitial,  Where: home"},
        {[] { LogAnalytic::LogAdShowCustomEvent("interstitial", 1, LevelDifficulty::Normal, ""); },
         "[Dummy] SendAdShowCustomEvent - AdType: interstitial, Level: 1, Difficulty: normal, Where: "
         "not_specified"},
        {[] { LogAnalytic::LogAdOpenCustomEvent("rewarded_video"); },
         "[Dummy] SendAdOpenCustomEvent - AdType: rewarded_video"},
        {[] { LogAnalytic::LogAdCompleteCustomEvent("interstitial"); },
         "[Dummy] SendAdCompleteCustomEvent - AdType: interstitial"},
        {[&] { LogAnalytic::LogPurchaseMinorCustomEventWithStoreController(store, "gem.pack", "shop"); },
         "[Dummy] SendPurchaseMinorCustomEventWithStoreController - SKU: gem.pack, Where: shop"},
        {[&] {
             // The level and the difficulty appear between the product and the placement, in the
             // order in which they are passed.
             LogAnalytic::LogPurchaseCustomEventWithStoreController(store, "gem.pack", 3,
                                                                    LevelDifficulty::Hard, "shop");
         },
         "[Dummy] SendPurchaseCustomEventWithStoreController - SKU: gem.pack, Level: 3, Difficulty: hard, "
         "Where: shop"},
        {[] { LogAnalytic::LogLevelPassCustomEvent(5, LevelDifficulty::Easy); },
         "[Dummy] SendLevelPassCustomEvent - Level 5, Difficulty: easy"},
        {[] { LogAnalytic::LogLevelFailCustomEvent(6, LevelDifficulty::Normal); },
         "[Dummy] SendLevelFailCustomEvent - Level 6, Difficulty: normal"},
    };
    for (const auto& [call, line] : cases) {
        // The journal holds every log line, so a difference of one also rules out extra warnings,
        // such as one about an unknown product.
        const size_t before = journal().Entries().size();
        call();
        // Stops the test before back() can compare a line that belongs to an earlier row.
        ASSERT_EQ(journal().Entries().size(), before + 1) << line;
        EXPECT_EQ(journal().Entries().back().text, line);
    }
    EXPECT_TRUE(AttributionEventSink::Instance().Events().empty()) << "the dummy sends nothing";
}

// Covers the sink without the facade: what it counts in memory and what it writes to its file.
TEST_F(AnalyticsTest, TheSinkAppendsJsonLinesAndCountsByNameAndParameterSubset) {
    auto& sink = AttributionEventSink::Instance();
    // The first and second events share k=1 and differ in name, while the first and third share
    // the name and differ in k. A count that ignored either the name or the parameters would give
    // a wrong number below.
    sink.SendEvent("a", {{"k", "1"}, {"t", "x"}});
    sink.SendEvent("b", {{"k", "1"}});
    // The byte \xff cannot occur in UTF-8, and a JSON writer may refuse such text. The event must
    // still be stored and written.
    sink.SendEvent("a", {{"k", "2"}, {"t", "\xff not utf-8"}});
    EXPECT_EQ(sink.Count("a"), 2u);
    // An event matches when it has the name and all the given parameters; it may have others. The
    // first event matches k=1 although it also carries t.
    EXPECT_EQ(sink.Count("a", {{"k", "1"}}), 1u);
    EXPECT_EQ(sink.Count("a", {{"k", "1"}, {"t", "x"}}), 1u);
    // One matching parameter is not enough: k fits the first event but t does not.
    EXPECT_EQ(sink.Count("a", {{"k", "1"}, {"t", "y"}}), 0u);
    // The third argument is the index at which counting starts. The events are a, b, a, so
    // starting at 1 skips the first and leaves one "a".
    EXPECT_EQ(sink.Count("a", {}, 1), 1u);
    EXPECT_EQ(sink.Count("c"), 0u);

    // The file is read while the sink is still in use, so each line must have reached it by the
    // time SendEvent returns.
    std::ifstream in(sink.FilePath());
    ASSERT_TRUE(in) << sink.FilePath();
    // ordered_json keeps keys as they stand in the file. The library's plain json type sorts them,
    // which would hide a change of order.
    std::vector<nlohmann::ordered_json> lines;
    // Each line is parsed by itself. A line that is not valid JSON throws, which fails the test.
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::ordered_json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "a");
    EXPECT_EQ(lines[0]["params"].dump(), R"({"k":"1","t":"x"})") << "parameters keep their order";
    // The event carries the time of the fixture's clock, a fixed value the test can compare with.
    EXPECT_EQ(lines[0]["clock"], kClock);
    EXPECT_EQ(lines[2]["params"]["k"], "2") << "a malformed text still makes a valid line";
}

TEST_F(AnalyticsTest, AnUnwritableEventFileIsReportedOnceAndEventsStayInMemory) {
    auto& sink = AttributionEventSink::Instance();
    // The temporary stream is destroyed at the end of this statement, which closes the file, so
    // the blocker exists before the sink gets its folder.
    std::ofstream(tempDir / "blocker") << "a file where the folder should be";
    // A folder cannot be created beneath a plain file, so opening the event file fails without any
    // need to change permissions.
    sink.SetFolder((tempDir / "blocker" / "sub").string());
    sink.SendEvent("a");
    sink.SendEvent("a");
    EXPECT_EQ(sink.Count("a"), 2u);
    // Two events fail to be written but one warning is logged, so a long session with a full or
    // missing disk does not flood the log. The events can still be counted in memory.
    EXPECT_EQ(LogCount("cannot append", 0, engine::LogLevel::Warning), 1u);
    EXPECT_EQ(Errors(), 0u);
}

// Sends an event, then looks at the start-up state and at how the key appears in the log.
TEST_F(AnalyticsTest, TheAttributionSdkStartsWithTheConfiguredKeyMasked) {
    LogAnalytic::LogLoginEvent();
    EXPECT_TRUE(AttributionEventSink::Instance().IsInitialized());
    EXPECT_EQ(LogCount("PLACEHOLDERDEVKEY00000"), 0u) << "never the whole key";
    // The key has 22 characters, so the mask is 18 stars followed by the last four.
    EXPECT_EQ(LogCount("******************0000"), 1u);
}

} // namespace

namespace {

// Derives from the shared fixture directly, because AnalyticsTest fills the store in its
// constructor and the test below must see it empty first.
class StoreControllerTest : public test::SdkFixture {};

// The steps build on each other: an empty store, a valid catalogue, then the broken ones. The
// first broken catalogue follows a valid one, so it also shows that a refused load drops the
// products loaded before it.
TEST_F(StoreControllerTest, ACatalogueLoadsAndABrokenOneIsRefusedWithTheField) {
    // No catalogue is shipped (the game sells nothing): the store starts empty and says so.
    auto& store = StoreController::Instance();
    EXPECT_TRUE(store.Products().empty());
    EXPECT_EQ(LogCount("[StoreController] products: no product catalogue", 0, engine::LogLevel::Warning), 1u);
    UseResources({{"products.json", R"({"products": [{"sku": "coins.small", "price": 0.99, "currency": "USD"},
                                                    {"sku": "unlimited.day", "price": 1.99, "currency": "EUR"}]})"}});
    // Changing the resources is followed by an explicit load each time, so the checks below see
    // the new content.
    store.LoadCatalogue();
    // Ends the test if the load failed, since the next line dereferences the lookup result without
    // a check.
    ASSERT_EQ(store.Products().size(), 2u);
    EXPECT_EQ(store.FindProduct("unlimited.day")->currency, "EUR");
    EXPECT_EQ(Errors(), 0u);

    // Each reason is the part of the message that tells where the fault is. A bad value is named
    // by its path, with array entries counted from 0. Text that cannot be parsed is named by line
    // and column: the unclosed array has 14 characters, so the error is at column 15.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"products": [{"sku": "a", "price": -1, "currency": "USD"}]})", "/products/0/price"},
        {R"({"products": [{"sku": "", "price": 1, "currency": "USD"}]})", "/products/0/sku"},
        {R"({"products": [{"sku": "a", "price": 1, "currency": "US"}]})", "/products/0/currency"},
        {R"({"items": []})", "/products: required field is missing"},
        {R"({"products": [)", "products.json:1:15: syntax error"},
        {R"({"products": {}})", "/products: expected an array, got an object"},
        // These once stopped the program (an exception of the JSON library) or were let through.
        {R"({"products": [{"sku": "a", "price": 1e999, "currency": "USD"}]})",
         "products.json:1:41: number out of range: 1e999"},
        {R"({"products": [{"sku": "a", "price": 1, "price": 2, "currency": "USD"}]})",
         "/products/0/price: duplicate key"},
        {R"({"products": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]})",
         "nested deeper than 64 levels"},
    };
    for (const auto& [content, reason] : cases) {
        UseResources({{"products.json", content}});
        // Marks the end of the log before the load, so a message from an earlier row cannot
        // satisfy this one.
        const size_t from = journal().Entries().size();
        store.LoadCatalogue();
        EXPECT_TRUE(store.Products().empty()) << content;
        // Exactly one error per refused catalogue, with the place of the fault in it.
        EXPECT_EQ(LogCount(reason, from, engine::LogLevel::Error), 1u) << content;
    }
    // A repeated sku is not a reason to refuse the catalogue, unlike a repeated key inside one
    // product.
    UseResources({{"products.json", R"({"products": [{"sku": "a", "price": 1, "currency": "USD"},
                                                    {"sku": "a", "price": 2, "currency": "EUR"}]})"}});
    store.LoadCatalogue();
    ASSERT_EQ(store.Products().size(), 1u);
    EXPECT_EQ(store.FindProduct("a")->price, 1) << "the first entry of a duplicate sku wins";
}

} // namespace
