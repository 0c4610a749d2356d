// The exit confirmation opened from the HUD: the delayed pause, cancel and exit, in both modes.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/GameControlerMode2.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/ui/ExitPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "support/PanelFixture.hpp"

namespace {

class ExitPanelTest : public test::PanelFixture {
protected:
    // Builds the scene for one mode with the controller that mode uses. Tests call it repeatedly
    // in a loop, so each pass begins with a new scene.
    void Start(bool ghostMode) {
        Setup setup;
        setup.ghost = ghostMode;
        setup.ads = NoAds(); // the home scene is requested at once
        setup.extra = [ghostMode](engine::Scene& s) {
            if (ghostMode) {
                s.CreateGameObject("GameControlerMode2")->AddComponent<GameControlerMode2>();
            } else {
                // The first mode's controller needs its GhostHome reference, so that object is
                // created first and handed over while the component is being added.
                engine::GameObject* home = s.CreateGameObject("GhostHome");
                s.CreateGameObject("GameController")
                    ->AddComponentWith<KYRGameController>(
                        [home](KYRGameController& c) { c.GhostHome = &home->transform(); });
            }
        };
        Begin(setup);
    }
    // Looked up in ui on each call rather than stored, because another Start in the same test sets
    // up the panels again.
    ExitPanel* exit() { return ui.exitPanel; }
    bool BoxShown() { return exit()->exitContainer->activeSelf(); }
    float Scale() { return engine::Time::TimeScale(); }
};

TEST_F(ExitPanelTest, ExitButtonShowsTheBoxAndPausesHalfASecondLater) {
    for (bool ghostMode : {false, true}) {
        SCOPED_TRACE(ghostMode ? "second mode" : "first mode");
        Start(ghostMode);
        EXPECT_EQ(exit()->isGhost, ghostMode) << "copied from the HUD";
        EXPECT_FALSE(BoxShown());
        ASSERT_TRUE(ui.hud->exitButton->Tap());
        EXPECT_TRUE(BoxShown());
        // The two waits bracket the half-second delay: still running at 0.45 seconds, paused by
        // 0.55.
        Seconds(0.45);
        EXPECT_EQ(Scale(), 1);
        Seconds(0.1);
        EXPECT_EQ(Scale(), 0);

        const size_t clicks = Clicks();
        ASSERT_TRUE(exit()->cancelButton->Tap());
        EXPECT_EQ(Clicks(), clicks + 1);
        EXPECT_EQ(Scale(), 1) << "cancel resumes at once";
        EXPECT_TRUE(BoxShown()) << "while it plays Hide";
        // The same bracket around the Hide animation. It can play because cancel has already
        // restored the time scale.
        Seconds(0.45);
        EXPECT_TRUE(BoxShown());
        Seconds(0.1);
        EXPECT_FALSE(BoxShown());
        // Cancelling must leave the match scene loaded.
        EXPECT_EQ(SceneIndex(), 1);
    }
}

TEST_F(ExitPanelTest, ExitResumesBeforeTheHomeSceneIsRequested) {
    for (bool ghostMode : {false, true}) {
        SCOPED_TRACE(ghostMode ? "second mode" : "first mode");
        Start(ghostMode);
        ASSERT_TRUE(ui.hud->exitButton->Tap());
        Seconds(0.6);
        ASSERT_EQ(Scale(), 0);
        ASSERT_TRUE(exit()->exitButton->Tap());
        EXPECT_FALSE(BoxShown());
        // The time scale is global and outlives the scene, so without this reset the home scene
        // would open frozen.
        EXPECT_EQ(Scale(), 1);
        EXPECT_EQ(PendingScene(), 0) << "the failed full-screen ad loads at once";
        // A requested scene is only pending until the next frame, which performs the load.
        Frames(1);
        EXPECT_EQ(SceneIndex(), 0);
        EXPECT_EQ(Scale(), 1);
    }
}

// Closing the box before the delayed pause came must not let the pause freeze the game afterwards.
TEST_F(ExitPanelTest, AClosedBoxCancelsThePendingPause) {
    Start(true);
    ASSERT_TRUE(ui.hud->exitButton->Tap());
    // Cancels well before the pause is due at half a second; the full second that follows covers
    // both that moment and the Hide animation.
    Seconds(0.2);
    ASSERT_TRUE(exit()->cancelButton->Tap());
    Seconds(1);
    EXPECT_EQ(Scale(), 1);
    EXPECT_FALSE(BoxShown());

    // Opening again pauses as usual.
    ASSERT_TRUE(ui.hud->exitButton->Tap());
    Seconds(0.6);
    EXPECT_EQ(Scale(), 0);
}

} // namespace
