/*
 * Checks the character selection that opens over a match: its delayed pause, the choice itself,
 * and unlocking further choices by ad. The fixture builds the room, HUD, error banner and panel,
 * and the tests then act through button taps or the panel's click handler. Two clocks matter:
 * unscaled time carries a test past the pause, while scaled time shows that the match stands still
 * and measures the HUD's delay after it resumes.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/PersonMovement.hpp"
#include "game/scenes/ChoosePlayerPanelBuilder.hpp"
#include "game/ui/ChoosePlayer.hpp"
#include "game/ui/ChoosePlayerPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/KYRViewManagement.hpp"
#include "game/ui/LoadAdsErrorBanner.hpp"
#include "support/SleeperFixture.hpp"

namespace {

// The match scene as the selection meets it: the user's sleeper with its three looks, the HUD
// hidden until a choice, the ad-error banner, and the selection panel built on a screen canvas.
class ChoosePlayerPanelTest : public test::SleeperFixture {
protected:
    void SetUp() override {
        // Order matters inside this callback: the chooser must be fetched before the panel is
        // built, because the builder takes it by reference. The banner's child is likewise created
        // before the component that refers to it, as the fixture never assigns ErrorBanner itself.
        BuildRoom({}, [&] {
            s.views->_views.emplace_back(s.hud);
            s.hud->gameObject().SetActive(false);
            engine::GameObject* bannerRoot = Make("LoadAdsErrorBanner");
            Make("ErrorBanner", &bannerRoot->transform())->SetActive(false);
            banner = bannerRoot->AddComponent<LoadAdsErrorBanner>();
            engine::GameObject* canvas = Make("SelectionCanvas");
            canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
            chooser = sleeper->gameObject().GetComponent<ChoosePlayer>();
            panel = BuildChoosePlayerPanel(canvas->transform(), *chooser);
        });
    }
    // Runs until `t` seconds of unscaled time have passed (scaled time stands still while paused).
    void At(double t) {
        // `t` is an absolute time, not a wait: At(0.9) followed by At(1.0) runs only 0.1 seconds
        // more. The 1e-6 keeps rounding in the summed steps from costing an extra frame. A failed
        // assertion here leaves only this helper, not the calling test.
        ASSERT_TRUE(RunUntil([&] { return engine.context().Time().unscaledTime >= t - 1e-6; }, 10, kStep));
    }
    // Reads each object's own flag in list order, so a button still counts as visible when the
    // content around it is hidden.
    std::vector<bool> Visible(const std::vector<engine::Ref<engine::GameObject>>& objects) const {
        std::vector<bool> out;
        for (const auto& o : objects)
            out.push_back(o->activeSelf());
        return out;
    }
    std::vector<bool> ActiveCharacters() const {
        std::vector<bool> out;
        for (const auto& p : chooser->players)
            out.push_back(p->gameObject().activeSelf());
        return out;
    }
    engine::Button& ChoiceButton(size_t i) {
        return *panel->chooseButtons[i]->GetComponent<engine::Button>();
    }
    // Ad buttons are offset by one from the choices, since the first choice needs no ad: ad button
    // 0 unlocks choice 1.
    engine::Button& AdButton(size_t i) { return *panel->chooseButtonsAds[i]->GetComponent<engine::Button>(); }

    ChoosePlayer* chooser = nullptr;
    ChoosePlayerPanel* panel = nullptr;
    LoadAdsErrorBanner* banner = nullptr;
};

TEST_F(ChoosePlayerPanelTest, OpensWithOnlyTheFirstChoiceAndPausesOneSecondLater) {
    ASSERT_EQ(panel->chooseButtons.size(), 3u);
    ASSERT_EQ(panel->chooseButtonsAds.size(), 2u);
    Frames(1);
    EXPECT_TRUE(panel->content->activeSelf());
    EXPECT_EQ(Visible(panel->chooseButtons), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Visible(panel->chooseButtonsAds), (std::vector<bool>{true, true}));
    At(0.9);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    At(1.0);
    // At may stop on the very step that reaches one second, so one more frame lets the pause take
    // effect.
    Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "the match waits for the choice";
    const double paused = Now();
    Frames(30);
    // Exact equality is right here: with a time scale of 0, thirty frames add nothing to scaled
    // time.
    EXPECT_EQ(Now(), paused);
    EXPECT_FALSE(s.hud->gameObject().activeSelf());
}

// One way of picking a character. Only choice 0 can go through its button from the start, because
// the others are hidden until an ad unlocks them; index 2 therefore calls the panel's handler
// directly.
struct PickCase {
    const char* name;
    int index;
    bool throughTheButton;
};
// GoogleTest finds this by argument type and prints the case's name in its messages instead of the
// raw bytes of the struct.
void PrintTo(const PickCase& c, std::ostream* os) {
    *os << c.name;
}
class PickingACharacter : public ChoosePlayerPanelTest, public ::testing::WithParamInterface<PickCase> {};

TEST_P(PickingACharacter, ShowsExactlyThatCharacterResumesAndShowsTheHudHalfASecondLater) {
    const PickCase& c = GetParam();
    At(1.5);
    ASSERT_EQ(engine::Time::TimeScale(), 0);
    // Counted beforehand so that the check below sees just the click of this pick, whatever was
    // played earlier.
    const size_t clicks = Plays("PlayClick", "clickSound");
    if (c.throughTheButton)
        ASSERT_TRUE(ChoiceButton(static_cast<size_t>(c.index)).Tap());
    else
        panel->ChoosePlayerOnClick(c.index);
    EXPECT_EQ(Plays("PlayClick", "clickSound"), clicks + 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // One flag per character, with the chosen one set: index 2 gives false, false, true.
    std::vector<bool> expected(3, false);
    expected[static_cast<size_t>(c.index)] = true;
    EXPECT_EQ(ActiveCharacters(), expected);
    EXPECT_EQ(Walker(), chooser->players[static_cast<size_t>(c.index)].Get()) << "the one that walks";
    if (c.throughTheButton) {
        EXPECT_EQ(panel->chooseButtons[0]->GetComponent<engine::Animator>()->CurrentState(),
                  "ButtonClickAnim");
    }
    EXPECT_EQ(panel->content->GetComponent<engine::Animator>()->CurrentState(), "Hide");

    const double chosen = Now();
    ASSERT_TRUE(RunUntil([&] { return s.hud->gameObject().activeSelf(); }, 2, kStep));
    // The HUD's state is sampled once per step, so the measured delay may be off by up to one step
    // from half a second.
    EXPECT_NEAR(Now() - chosen, 0.5, kStep + 1e-6);
    EXPECT_FALSE(panel->content->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(ChoosePlayerPanel, PickingACharacter,
                         ::testing::Values(PickCase{"FreeChoiceThroughItsButton", 0, true},
                                           PickCase{"ThirdCharacter", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChoosePlayerPanelTest, RewardedAdUnlocksTheNextChoiceWithoutPickingIt) {
    At(1.5);
    ads->ready = true; // served by an interstitial, which counts once it closes
    ASSERT_TRUE(AdButton(0).Tap());
    // Confirms that the tap really opened an ad before the test goes on to close it.
    ASSERT_EQ(ads->shown, 1);
    Frames(2);
    CloseInterstitial();
    Frames(2);
    EXPECT_EQ(Visible(panel->chooseButtons), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(Visible(panel->chooseButtonsAds), (std::vector<bool>{false, true}));
    EXPECT_EQ(ActiveCharacters(), (std::vector<bool>{true, false, false})) << "not picked yet";
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_TRUE(panel->content->activeSelf());
    EXPECT_FALSE(banner->ErrorBanner->activeSelf());

    // The unlocked button must now work like the free one, even though the match is still paused.
    ASSERT_TRUE(ChoiceButton(1).Tap());
    EXPECT_EQ(ActiveCharacters(), (std::vector<bool>{false, true, false}));
}

TEST_F(ChoosePlayerPanelTest, FailedAdShowsTheErrorBannerAndUnlocksNothing) {
    At(1.5);
    ads->ready = false;
    ASSERT_TRUE(AdButton(1).Tap());
    EXPECT_TRUE(banner->ErrorBanner->activeSelf());
    // The banner shows at once, but an unlock could arrive later, so a few frames pass before the
    // buttons are checked.
    Frames(3);
    EXPECT_EQ(Visible(panel->chooseButtons), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Visible(panel->chooseButtonsAds), (std::vector<bool>{true, true}));
}

// A choice made before the opening pause must not be followed by it: the panel is already gone and
// nothing would resume the match.
TEST_F(ChoosePlayerPanelTest, ChoiceWithinTheFirstSecondIsNotFollowedByThePause) {
    At(0.5);
    ASSERT_TRUE(ChoiceButton(0).Tap());
    // Late enough for both events: the pause would have come at 1.0, and the HUD is due at about
    // 0.5 + 0.5 = 1.0 as well.
    At(2.0);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(s.hud->gameObject().activeSelf());
    EXPECT_FALSE(panel->content->activeSelf());
    EXPECT_TRUE(panel->HasChosen());
}

} // namespace
