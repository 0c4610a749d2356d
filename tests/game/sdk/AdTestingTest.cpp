/*
 * Drives the ad testing screen by tapping its buttons by name and reading the status text, with
 * the local ad network standing behind the ads manager. The fixture creates the manager, builds
 * the screen and lets a little time pass before each test. Ads take simulated time to finish, so
 * the tests read the status once right after a tap and again 2.5 seconds later.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/sdk/AdTesting.hpp"
#include "game/sdk/AdsManager.hpp"
#include "game/sdk/platform/AttributionEventSink.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"
#include "support/SdkFixture.hpp"

namespace {

using Quvel::Example::AdTesting;
using Quvel::Platform::LocalAdNetwork;

class AdTestingTest : public test::SdkFixture {
protected:
    AdTestingTest() {
        Quvel::Ads::AdsManager::Instance();
        screen = AdTesting::Build();
        Seconds(0.2);
    }
    // Returns false when the button is missing as well as when the tap is refused, so asserting on
    // it covers both.
    bool Tap(const std::string& button) {
        engine::GameObject* g = scene().Find("AdTesting/" + button);
        return g && g->GetComponent<engine::Button>()->Tap();
    }
    std::string Status() { return screen->text->text; }

    AdTesting* screen = nullptr;
};

TEST_F(AdTestingTest, EachButtonReportsWhatItStartedAndHowItEnded) {
    struct Case {
        const char* button;
        const char* begin;
        const char* end;
    };
    const Case cases[] = {
        {"ShowInterButton", "Begin Inter", "Success Inter"},
        {"ShowRewardButton", "Begin Reward", "Success Reward"},
    };
    // The cases share one screen, so each end text must be replaced by the next begin text. No
    // time passes between the tap and the first status check.
    for (const Case& c : cases) {
        ASSERT_TRUE(Tap(c.button)) << c.button;
        EXPECT_EQ(Status(), c.begin);
        Seconds(2.5);
        EXPECT_EQ(Status(), c.end);
    }
    // Expects exactly one match because one rewarded ad has been shown so far. This has to stay
    // ahead of the second rewarded tap below.
    EXPECT_EQ(Quvel::Platform::AttributionEventSink::Instance().Count("morvix_game_ad_show",
                                                                      {{"af_type", "rewarded_video"},
                                                                       {"af_level", "10"},
                                                                       {"af_difficulty", "hard"},
                                                                       {"af_where", "home"}}),
              1u);

    Quvel::Platform::LocalAdSettings skip;
    skip.rewardedOutcome = Quvel::Platform::RewardedOutcome::Skip;
    LocalAdNetwork::Instance().ApplySettings(skip);
    // Time passes after the new settings and before the tap, so the next ad runs under the skip
    // outcome and ends in failure.
    Seconds(0.2);
    ASSERT_TRUE(Tap("ShowRewardButton"));
    Seconds(2.5);
    EXPECT_EQ(Status(), "Failed Reward");
}

TEST_F(AdTestingTest, BannerButtonsAndClose) {
    ASSERT_TRUE(Tap("HideBannerButton"));
    EXPECT_EQ(Status(), "Hide Banner");
    // The status text alone would not prove that the banner changed, so the network is asked too.
    // Hiding comes first, which makes the later non-null banner the result of the show button.
    EXPECT_EQ(LocalAdNetwork::Instance().VisibleBanner(), nullptr);
    ASSERT_TRUE(Tap("ShowBannerButton"));
    EXPECT_EQ(Status(), "Show Banner");
    EXPECT_NE(LocalAdNetwork::Instance().VisibleBanner(), nullptr);
    ASSERT_TRUE(Tap("CloseButton"));
    EXPECT_FALSE(screen->gameObject().activeSelf());
}

} // namespace
