// The game-over screen as the panel manager opens it: the revive countdown with and without a
// ready rewarded ad, Back, the revive through the mode's controller, and the restart panel's
// bindings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/GameControlerMode2.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/services/LoadScene.hpp"
#include "game/services/SaveTimePlay.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/KYRViewManagement.hpp"
#include "game/ui/RestartPanel.hpp"
#include "game/ui/UnlimitedPanel.hpp"
#include "support/PanelFixture.hpp"

namespace {

// Shortcuts for the game-over tests. They read through ui, so Begin must have run before any of
// them is used.
class GameOverPanelTest : public test::PanelFixture {
protected:
    GameOverPanel* over() { return ui.gameOverPanel; }
    void Open() { KYRViewManagement::Show<GameOverPanel>(false); }
    bool ResumeShown() { return over()->resumeButton->gameObject().activeSelf(); }
    bool RestartShown() { return over()->restartPanel->activeSelf(); }
    std::string CountText() { return over()->countText->text; }
};

TEST_F(GameOverPanelTest, WithAReadyRewardedAdTheReviveIsOfferedForTenSeconds) {
    Begin();
    ASSERT_TRUE(KYRAds::IsHasReward());
    Open();
    EXPECT_TRUE(over()->gameObject().activeSelf());
    EXPECT_EQ(over()->count, 10);
    std::vector<std::string> shown;
    double offerEnded = -1;
    // The condition also serves as a probe on every step. It records the text only when it
    // changes, so many frames showing "10" leave a single entry. The limit of 11 seconds gives the
    // ten-second offer one second of slack.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (shown.empty() || shown.back() != CountText()) shown.push_back(CountText());
            // The starting value of -1 means that the offer still stands, since game time is not
            // negative.
            if (offerEnded < 0 && !ResumeShown()) offerEnded = engine.context().Time().time;
            // Exactly one of the two is shown at each step: the restart panel appears in the same
            // frame that takes the revive away.
            EXPECT_EQ(ResumeShown(), !RestartShown());
            return offerEnded >= 0;
        },
        11));
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1", "0"}));
    EXPECT_TRUE(RestartShown());
    Frames(5);
    EXPECT_FALSE(ResumeShown()) << "and so on every frame";
    EXPECT_TRUE(RestartShown());
}

TEST_F(GameOverPanelTest, WithoutARewardedAdTheRestartPanelShowsOnTheFirstFrame) {
    Setup setup;
    setup.ads = NoAds();
    Begin(setup);
    Open();
    // With no ad to offer, the countdown opens already finished, and the first frame then swaps
    // the button for the restart panel.
    EXPECT_EQ(over()->count, 0);
    Frames(1);
    EXPECT_FALSE(ResumeShown());
    EXPECT_TRUE(RestartShown());
}

TEST_F(GameOverPanelTest, ThePausedCountdownStandsStill) {
    Begin();
    Open();
    Seconds(3);
    engine::Time::SetTimeScale(0);
    const float left = over()->count;
    // About seven seconds are left, so twenty would use them up if the countdown ran on unscaled
    // time.
    Seconds(20);
    EXPECT_EQ(over()->count, left);
    EXPECT_TRUE(ResumeShown());
}

TEST_F(GameOverPanelTest, BackShowsTheRestartPanelWhileTheCountdownGoesOn) {
    Begin();
    Open();
    Seconds(2);
    ASSERT_TRUE(over()->backButton->Tap());
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_TRUE(RestartShown());
    // Back is the case where both show together: it opens the restart panel without ending the
    // offer.
    EXPECT_TRUE(ResumeShown());
    Seconds(3);
    // Two seconds before Back and three after it leave 10 - 5 = 5; the tolerance allows for whole
    // frame steps.
    EXPECT_NEAR(over()->count, 5, 0.05);
    EXPECT_TRUE(ResumeShown()) << "the revive is still offered";
}

TEST_F(GameOverPanelTest, ReopeningStartsTheOfferOver) {
    Setup setup;
    setup.ads = NoAds();
    Begin(setup);
    Open();
    Frames(1);
    ASSERT_FALSE(ResumeShown());
    // Closes the screen in its lapsed state, with the revive button hidden, so that reopening has
    // something to reset.
    over()->Hide();

    SetAds(FastAds());
    Seconds(5); // the ad manager retries its loads
    ASSERT_TRUE(KYRAds::IsHasReward());
    Open();
    EXPECT_EQ(over()->count, 10);
    EXPECT_TRUE(ResumeShown()) << "a revive lapsed earlier does not take the button away";
    EXPECT_FALSE(RestartShown());
    // The button is checked again after a second because its visibility is updated every frame,
    // and a leftover lapsed state could hide it only then.
    Seconds(1);
    EXPECT_TRUE(ResumeShown());
}

TEST_F(GameOverPanelTest, ResumeRevivesTheGhostAfterAFullScreenAdAndClosesTheScreen) {
    Setup setup;
    setup.ghost = true;
    setup.extra = [](engine::Scene& s) {
        s.CreateGameObject("GameControlerMode2")->AddComponent<GameControlerMode2>();
    };
    Begin(setup);
    ASSERT_TRUE(over()->GhostMode);
    Open();
    Seconds(0.5);
    engine::Time::SetTimeScale(0.25f); // the revive restores it
    ASSERT_TRUE(over()->resumeButton->Tap());
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(over()->gameObject().GetComponent<engine::Animator>()->CurrentState(), "Hide");
    // Waits for any change from 175 rather than for 174 itself, so a wrong result fails at the
    // next line with its value instead of running into the time limit.
    ASSERT_TRUE(RunUntil([&] { return ghost->health != 175; }, 2));
    EXPECT_EQ(ghost->health, 174);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    // The screen stays active while Hide plays, so its closing is awaited rather than checked at
    // once.
    ASSERT_TRUE(RunUntil([&] { return !over()->gameObject().activeSelf(); }, 1.1));
    EXPECT_EQ(KYRViewManagement::Instance()->_currentView.Get(), over()) << "hiding itself keeps it current";
}

TEST_F(GameOverPanelTest, TheRestartPanelsButtonsRunTheScenesBindings) {
    int restarts = 0, closes = 0;
    Setup setup;
    // The bindings are part of the setup and have to be set before Begin, which builds the buttons
    // from it.
    setup.ui.onRestart = [&] { ++restarts; };
    setup.ui.onClose = [&] { ++closes; };
    Begin(setup);
    Open();
    // Back brings up the restart panel without waiting out the countdown, and the frame after it
    // lets the panel start before its buttons are tapped.
    ASSERT_TRUE(over()->backButton->Tap());
    Frames(1);
    auto* restart = over()->restartPanel->GetComponent<RestartPanel>();
    ASSERT_NE(restart, nullptr);
    // Taken after Back, whose own click would otherwise be counted.
    const size_t clicks = Clicks();
    ASSERT_TRUE(restart->restartButton->Tap());
    ASSERT_TRUE(restart->closeButton->Tap());
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Clicks(), clicks) << "the restart panel plays no click";
    EXPECT_EQ(restart->restartButton->onClick.ListenerCount(), 2u) << "the binding and Restart()";
}

// Restart as the first mode binds it (a match load through the scene loader) with no heart left:
// the unlimited offer opens over the game-over screen, and nothing loads.
TEST_F(GameOverPanelTest, RestartWithoutAHeartOffersUnlimitedPlay) {
    Setup setup;
    // Empty until Begin builds the scene. Both lambdas capture it by reference, so the restart
    // binding finds the loader created by then.
    engine::Ref<LoadScene> loader;
    setup.extra = [&](engine::Scene& s) { loader = s.CreateGameObject("Loader")->AddComponent<LoadScene>(); };
    setup.ui.onRestart = [&] {
        if (LoadScene* l = loader.Get()) l->LoadSceneInBuildSetup(1);
    };
    Begin(setup);
    // Written straight to the prefs, so ShowPlayerPrefs has to follow for SaveTimePlay to take up
    // the new count.
    prefs().SetInt("currentTimePlay", 0);
    SaveTimePlay::Instance()->ShowPlayerPrefs();
    Open();
    ASSERT_TRUE(over()->backButton->Tap());
    Frames(1);
    ASSERT_NE(ui.unlimitedPanel, nullptr);
    EXPECT_FALSE(ui.unlimitedPanel->UnlimitedContainer->activeSelf());
    ASSERT_TRUE(over()->restartPanel->GetComponent<RestartPanel>()->restartButton->Tap());
    Frames(1);
    // Looks at the parents too, so the offer is really on screen and not merely switched on inside
    // a hidden object.
    EXPECT_TRUE(ui.unlimitedPanel->UnlimitedContainer->activeInHierarchy());
    // Just the fixed part of the text is matched, because the time after it keeps changing.
    EXPECT_NE(ui.unlimitedPanel->nextHeartText->text.find("Next heart in "), std::string::npos);
    EXPECT_EQ(PendingScene(), std::nullopt);
}

} // namespace
