// The local ad network on its own: load and show timing, fill, display failures, presentation,
// banners, the driver, and the scenario form of its settings.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"
#include "game/sdk/platform/LocalAdNetworkDriver.hpp"
#include "support/SdkFixture.hpp"

namespace {

using namespace Quvel::Platform;

// Step handed to Seconds throughout, so a wait can be read as a number of frames: 0.1 s is 6 of
// them and 2.1 s is 126. The upper bound on the load delay is also counted in these steps.
constexpr double kDt = 1.0 / 60;

// One delivered notification, stamped by the recorder with the frame and clock of its delivery.
// That lets a test check when a notification came, not just that it came.
struct Heard {
    AdNotification what;
    uint64_t frame;
    double time; // unscaled
    AdNotificationInfo info;
};

// Subscribes a recorder to the whole notification range before each test body runs, so the tests
// drive the network and then compare what arrived and in which order.
class LocalAdNetworkTest : public test::SdkFixture {
protected:
    LocalAdNetworkTest() {
        // Walks the enumerators by number from 0 to RewardedRewardReceived. This relies on the
        // values being contiguous and on that one being the last; a notification numbered after it
        // would go unrecorded.
        for (int n = 0; n <= static_cast<int>(AdNotification::RewardedRewardReceived); ++n) {
            auto what = static_cast<AdNotification>(n);
            // `what` is captured by value because each pass registers its own handler, which must
            // remember the kind it was registered for; the info passed in is stored beside it.
            net().Subscribe(what, [this, what](const AdNotificationInfo& info) {
                heard.push_back(
                    {what, engine::Time::FrameCount(), engine::Time::UnscaledTimeSinceStart(), info});
            });
        }
    }
    LocalAdNetwork& net() { return LocalAdNetwork::Instance(); }
    // Reduces the record to its kinds in order of arrival. Comparing the whole list catches extra,
    // missing and reordered notifications in one expectation.
    std::vector<AdNotification> Heard() const {
        std::vector<AdNotification> out;
        for (const auto& h : heard)
            out.push_back(h.what);
        return out;
    }
    // Loads one ad of each kind and waits until both answered.
    void LoadBoth() {
        // The tests later show and query these same two ids. A unit that still holds a ready ad
        // starts no second load, so a loop can call this on each pass and only the consumed ad is
        // fetched again.
        net().LoadInterstitial("inter");
        net().LoadRewardedAd("reward");
        // The margin of 0.1 s is needed even when loadSeconds is 0, because the answer never comes
        // inside the call but on a later frame.
        Seconds(net().Settings().loadSeconds + 0.1, kDt);
        // Drops the load answers, so the sequences the tests expect start with what happens after
        // loading.
        heard.clear();
    }

    // The leading :: is required: inside the class the name Heard means the method, which hides
    // the struct.
    std::vector<::Heard> heard;
};

TEST_F(LocalAdNetworkTest, ALoadAnswersAfterLoadSecondsOnALaterFrame) {
    struct Case {
        bool interstitial;
        bool fills;
        double loadSeconds;
    };
    // Covers both kinds, filled and unfilled, with and without a delay. The rows with 0 seconds
    // are the edge: they too must answer on a later frame.
    const Case cases[] = {{true, true, 0}, {true, false, 0}, {false, true, 0.5}, {false, false, 1.25}};
    for (const Case& c : cases) {
        // The pointer difference gives the row's index, which works because `c` is a reference
        // into the array. The ids run from unit-0 to unit-3, so an ad left ready by one case
        // cannot swallow the load of another.
        const std::string unit = "unit-" + std::to_string(&c - cases);
        LocalAdSettings s;
        (c.interstitial ? s.interstitial : s.rewarded) = c.fills;
        s.loadSeconds = c.loadSeconds;
        net().ApplySettings(s);
        heard.clear();
        const uint64_t frame = engine::Time::FrameCount();
        const double start = engine::Time::UnscaledTimeSinceStart();
        c.interstitial ? net().LoadInterstitial(unit) : net().LoadRewardedAd(unit);
        EXPECT_TRUE(heard.empty()) << unit << ": never inside the call";
        // Waits 12 frames beyond the due time, so a second answer to the same load would show up
        // in the size check that follows.
        Seconds(c.loadSeconds + 0.2, kDt);
        ASSERT_EQ(heard.size(), 1u) << unit;
        const AdNotification expected =
            c.interstitial
                ? (c.fills ? AdNotification::InterstitialLoaded : AdNotification::InterstitialLoadFailed)
                : (c.fills ? AdNotification::RewardedLoaded : AdNotification::RewardedLoadFailed);
        EXPECT_EQ(heard[0].what, expected) << unit;
        EXPECT_GT(heard[0].frame, frame) << unit;
        // The 1e-6 absorbs the rounding that builds up when the clock is summed from steps of
        // 1/60.
        EXPECT_GE(heard[0].time + 1e-6, start + c.loadSeconds) << unit << ": not before loadSeconds";
        // Together with the check before it this forms a window: for loadSeconds 0.5 the answer
        // must fall from 0.5 s to just under 0.533 s after the call.
        EXPECT_LT(heard[0].time, start + c.loadSeconds + 2 * kDt) << unit << ": within a frame after";
        EXPECT_EQ(c.interstitial ? net().IsInterstitialReady(unit) : net().IsRewardedAdReady(unit), c.fills)
            << unit;
        if (!c.fills) {
            EXPECT_EQ(heard[0].info.errorCode, LocalAdNetwork::kErrorNoFill) << unit;
        }
    }
}

TEST_F(LocalAdNetworkTest, ALoadWhileLoadingOrReadyAndAnEmptyUnitId) {
    net().LoadInterstitial("inter");
    // Comes in the same frame as the first call, so it meets a load still pending. The third call
    // comes two frames later and meets a ready ad. Neither may cause a second answer.
    net().LoadInterstitial("inter");
    Frames(2);
    net().LoadInterstitial("inter");
    Frames(2);
    EXPECT_EQ(Heard(), std::vector<AdNotification>{AdNotification::InterstitialLoaded});
    // The statistic counts loads that were started, not calls: three calls give 1.
    EXPECT_EQ(net().GetStats().interstitialLoads, 1);
    EXPECT_FALSE(net().IsRewardedAdReady("inter")) << "a unit holds one kind";

    heard.clear();
    // An empty id is not ignored. It is answered like any other load, by a notification on a later
    // frame, and its own error code tells it apart from a missing fill.
    net().LoadRewardedAd("");
    Frames(2);
    ASSERT_EQ(Heard(), std::vector<AdNotification>{AdNotification::RewardedLoadFailed});
    EXPECT_EQ(heard[0].info.errorCode, LocalAdNetwork::kErrorInvalidUnit);
}

// Headless, a shown ad closes by itself after showSeconds; a rewarded one grants its reward first
// unless the outcome is skip.
TEST_F(LocalAdNetworkTest, AShownAdClosesByItselfAfterShowSeconds) {
    struct Case {
        const char* name;
        bool rewarded;
        RewardedOutcome outcome;
        std::vector<AdNotification> expected;
    };
    const Case cases[] = {
        {"interstitial",
         false,
         RewardedOutcome::Reward,
         {AdNotification::InterstitialDisplayed, AdNotification::InterstitialHidden}},
        {"rewarded watched",
         true,
         RewardedOutcome::Reward,
         {AdNotification::RewardedDisplayed, AdNotification::RewardedRewardReceived,
          AdNotification::RewardedHidden}},
        {"rewarded skipped",
         true,
         RewardedOutcome::Skip,
         {AdNotification::RewardedDisplayed, AdNotification::RewardedHidden}},
    };
    for (const Case& c : cases) {
        LocalAdSettings s;
        s.rewardedOutcome = c.outcome;
        // The checks at 1.9 s and 2.1 s bracket this value, so an ad that closes too early or too
        // late fails the case.
        s.showSeconds = 2;
        net().ApplySettings(s);
        LoadBoth();
        const double start = engine::Time::UnscaledTimeSinceStart();
        c.rewarded ? net().ShowRewardedAd("reward") : net().ShowInterstitial("inter");
        // No frame has run since the show call, so the network must mark the ad as showing within
        // the call itself.
        ASSERT_TRUE(net().Showing().has_value()) << c.name;
        EXPECT_FALSE(c.rewarded ? net().IsRewardedAdReady("reward") : net().IsInterstitialReady("inter"))
            << c.name << ": the shown ad is consumed";
        Seconds(1.9, kDt);
        EXPECT_EQ(heard.size(), 1u) << c.name << ": only displayed before showSeconds";
        Seconds(0.2, kDt);
        EXPECT_EQ(Heard(), c.expected) << c.name;
        EXPECT_FALSE(net().Showing().has_value()) << c.name;
        EXPECT_GE(heard.back().time + 1e-6, start + 2) << c.name;
    }
}

// Three refusals with different effects on the ad: nothing loaded, another ad on screen (the ad is
// kept), and a forced display failure (the ad is used up).
TEST_F(LocalAdNetworkTest, ShowsThatCannotDisplayReportDisplayFailed) {
    LoadBoth();
    net().ShowInterstitial("nothing-loaded");
    Frames(1);
    ASSERT_EQ(Heard(), std::vector<AdNotification>{AdNotification::InterstitialDisplayFailed});
    EXPECT_EQ(heard[0].info.errorCode, LocalAdNetwork::kErrorNotReady);

    heard.clear();
    net().ShowInterstitial("inter");
    net().ShowRewardedAd("reward"); // while the interstitial is on screen
    Frames(1);
    EXPECT_EQ(Heard(), (std::vector<AdNotification>{AdNotification::InterstitialDisplayed,
                                                    AdNotification::RewardedDisplayFailed}));
    EXPECT_TRUE(net().IsRewardedAdReady("reward")) << "the refused show keeps its ad";
    // Long enough for the interstitial to close by itself. Otherwise the next refusal could come
    // from the occupied screen instead of the forced failure.
    Seconds(2.1, kDt);

    heard.clear();
    net().SetDisplayFailure(LocalAdKind::Rewarded, true);
    net().ShowRewardedAd("reward");
    Frames(1);
    ASSERT_EQ(Heard(), std::vector<AdNotification>{AdNotification::RewardedDisplayFailed});
    EXPECT_EQ(heard[0].info.errorCode, LocalAdNetwork::kErrorDisplay);
    EXPECT_FALSE(net().IsRewardedAdReady("reward")) << "a display failure consumes the ad";
    // A show that failed must not occupy the screen, or later shows would be refused because of
    // it.
    EXPECT_FALSE(net().Showing().has_value());
}

TEST_F(LocalAdNetworkTest, InteractivePresentationWaitsForTheViewerAndRewardsOnlyAWatchedAd) {
    net().SetPresentation(AdPresentation::Interactive);
    for (bool watched : {false, true}) {
        LoadBoth();
        net().ShowRewardedAd("reward");
        // Far beyond the time after which a headless ad closes, which shows that no timer ends an
        // interactive one.
        Seconds(10, kDt);
        ASSERT_TRUE(net().Showing().has_value()) << "nobody closed it";
        // Plays the part of the viewer. The ad leaves the screen within the call, while the reward
        // and hidden notifications wait for the next frame.
        net().CloseShowingAd(watched);
        EXPECT_FALSE(net().Showing().has_value());
        EXPECT_EQ(heard.size(), 1u) << "the close is heard on a later frame";
        Frames(1);
        // Unwatched gives displayed, hidden; watched gives displayed, reward, hidden. The reward
        // has to come before the hidden notification.
        std::vector<AdNotification> expected = {AdNotification::RewardedDisplayed};
        if (watched) expected.push_back(AdNotification::RewardedRewardReceived);
        expected.push_back(AdNotification::RewardedHidden);
        EXPECT_EQ(Heard(), expected) << "watched " << watched;
    }
}

TEST_F(LocalAdNetworkTest, TheDriverSurvivesSceneLoadsAndRunsWhileTheGameIsPaused) {
    net().LoadInterstitial("inter");
    Frames(1);
    heard.clear();
    // The scene's setup function adds nothing, so a driver found after the switch cannot have come
    // from the new scene.
    engine.context().Scenes().Register(1, "Other", [](engine::Scene&) {});
    engine.context().Scenes().LoadScene(1);
    Frames(1);
    ASSERT_EQ(engine.context().Scenes().CurrentBuildIndex(), 1);
    EXPECT_NE(engine::FindObjectOfType<LocalAdNetworkDriver>(), nullptr);
    // Scaled time now stands still. A show timed on it would never reach its hidden notification,
    // however many frames run.
    engine::Time::SetTimeScale(0);
    net().ShowInterstitial("inter");
    Seconds(2.1, kDt);
    EXPECT_EQ(Heard(), (std::vector<AdNotification>{AdNotification::InterstitialDisplayed,
                                                    AdNotification::InterstitialHidden}))
        << "ads run in unscaled time";
    // Neither the scene switch nor the later show may add a second driver.
    EXPECT_EQ(engine::FindObjectsOfType<LocalAdNetworkDriver>().size(), 1u);
}

TEST_F(LocalAdNetworkTest, BannersKeepTheirPlacementAndVisibility) {
    net().CreateBanner("banner", BannerAnchor::TopCenter);
    net().SetBannerWidth("banner", 728);
    net().SetBannerBackgroundColor("banner", engine::Color::Black());
    // The pointer is held across the calls below and compared with what VisibleBanner returns, so
    // both lookups must give the same stored state, updated in place.
    const BannerState* b = net().Banner("banner");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->anchor, BannerAnchor::TopCenter);
    EXPECT_EQ(b->width, 728);
    // Creating a banner does not show it; that takes a separate ShowBanner call.
    EXPECT_FALSE(b->visible);
    EXPECT_EQ(net().VisibleBanner(), nullptr);
    net().ShowBanner("banner");
    EXPECT_EQ(net().VisibleBanner(), b);
    net().HideBanner("banner");
    EXPECT_EQ(net().VisibleBanner(), nullptr);

    net().CreateBanner("", BannerAnchor::BottomCenter);
    Frames(1);
    // The full list is compared, so creating, showing and hiding the valid banner must not have
    // raised a recorded notification either.
    EXPECT_EQ(Heard(), std::vector<AdNotification>{AdNotification::BannerLoadFailed});
}

TEST_F(LocalAdNetworkTest, AnUnsubscribedHandlerHearsNothing) {
    int calls = 0;
    auto id =
        net().Subscribe(AdNotification::InterstitialLoaded, [&](const AdNotificationInfo&) { ++calls; });
    net().Unsubscribe(id);
    net().LoadInterstitial("inter");
    // Elsewhere in these tests a load is answered within this time, so a count of zero means the
    // handler was removed, not that the answer is still to come.
    Frames(2);
    EXPECT_EQ(calls, 0);
}

TEST(LocalAdSettingsTest, TheScenarioFormIsReadOrRefusedWithTheKeyAndReason) {
    struct Case {
        const char* json;
        const char* error; // substring; nullptr: accepted
    };
    // Each refusal names the path of the bad key, such as ads.loadSeconds, before its reason. A
    // wrong type, a value out of range, an unknown key and a form that is not an object each have
    // their own wording.
    const Case cases[] = {
        {R"({})", nullptr},
        {R"({"interstitial": false, "rewarded": true, "rewardedOutcome": "skip", "loadSeconds": 1.5,
             "showSeconds": 0})",
         nullptr},
        {R"({"interstitial": "no"})", "ads.interstitial: expected true or false"},
        {R"({"rewardedOutcome": "maybe"})", "ads.rewardedOutcome: expected \"reward\" or \"skip\""},
        {R"({"loadSeconds": -1})", "ads.loadSeconds: must be 0 or more"},
        {R"({"showSeconds": "2"})", "ads.showSeconds: expected a number"},
        {R"({"fill": true})", "ads: unknown key \"fill\""},
        {R"([1])", "ads: expected an object"},
    };
    for (const Case& c : cases) {
        LocalAdSettings s;
        auto error = ParseLocalAdSettings(nlohmann::json::parse(c.json), s);
        if (!c.error) {
            EXPECT_FALSE(error.has_value()) << c.json << ": " << error.value_or("");
        } else {
            ASSERT_TRUE(error.has_value()) << c.json;
            EXPECT_NE(error->find(c.error), std::string::npos) << *error;
            const LocalAdSettings defaults;
            // Matters most for the row with loadSeconds -1: a parser that stored the value before
            // checking it would leave -1 here.
            EXPECT_EQ(s.loadSeconds, defaults.loadSeconds) << c.json << ": a refused form changes nothing";
        }
    }
    LocalAdSettings s;
    // The parser returns the error, if there is one, so a false result means the form was accepted
    // and `s` was filled.
    ASSERT_FALSE(
        ParseLocalAdSettings(nlohmann::json::parse(R"({"interstitial": false, "rewardedOutcome": "skip",
                                                                "loadSeconds": 1.5, "showSeconds": 0})"),
                             s));
    EXPECT_FALSE(s.interstitial);
    EXPECT_TRUE(s.rewarded) << "an absent key keeps its default";
    EXPECT_EQ(s.rewardedOutcome, RewardedOutcome::Skip);
    EXPECT_EQ(s.loadSeconds, 1.5);
    EXPECT_EQ(s.showSeconds, 0);
}

} // namespace
