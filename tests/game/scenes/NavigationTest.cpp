// Back and focus in the real scenes, through the engine's own events: the application pause that
// the window broadcasts when it loses or regains the focus, and the back press the EventSystem hands
// to the scene.
#include <gtest/gtest.h>

#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/ExitPanel.hpp"
#include "game/ui/FocusPause.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/PauseButton.hpp"
#include "game/ui/QuitPanel.hpp"
#include "support/BuiltScenes.hpp"

namespace {

class Navigation : public ::testing::Test {
protected:
    void Focus(bool lost) { game.context().Scenes().BroadcastApplicationPause(lost); }
    void Back() {
        game.context().InputState().PressBack();
        game.Advance(0.7);
    }
    template <class T> T* Find(engine::Scene& scene) {
        T* found = nullptr;
        scene.ForEachObject([&](engine::GameObject& go) {
            if (!found) found = go.GetComponent<T>();
        });
        return found;
    }
    int PauseLook(engine::Scene& match) { return Find<PauseButton>(match)->spriteIndex; }

    test::BuiltScenes game;
};

TEST_F(Navigation, LosingTheFocusPausesAsThePauseButtonAndItsReturnResumes) {
    engine::Scene& match = game.LoadMatch();
    ASSERT_EQ(engine::Time::TimeScale(), 1);
    Focus(true);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(PauseLook(match), 1) << "the pause button shows the paused look";
    const double before = engine::Time::TimeSinceStart();
    game.Advance(2);
    EXPECT_EQ(engine::Time::TimeSinceStart(), before) << "nothing moves while away";
    Focus(true); // a second loss (minimised after losing the focus) changes nothing
    Focus(false);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(PauseLook(match), 0);
    Focus(false); // a second return changes nothing either
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(Navigation, AMatchThePlayerPausedStaysPausedWhenTheFocusReturns) {
    engine::Scene& match = game.LoadMatch();
    GamePlayPanel* hud = Find<GamePlayPanel>(match);
    ASSERT_TRUE(hud->pauseButton->Tap());
    ASSERT_EQ(engine::Time::TimeScale(), 0);
    Focus(true);
    Focus(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(PauseLook(match), 1);
    EXPECT_FALSE(Find<FocusPause>(match)->PausedByFocus());
}

TEST_F(Navigation, TheFocusDoesNotPauseWhileThePauseButtonIsHidden) {
    engine::Scene& match = game.Load(1); // the character selection: the HUD waits
    const float scale = engine::Time::TimeScale();
    Focus(true);
    EXPECT_EQ(engine::Time::TimeScale(), scale);
    EXPECT_FALSE(Find<FocusPause>(match)->PausedByFocus());
    Focus(false);
    EXPECT_EQ(engine::Time::TimeScale(), scale);
    EXPECT_EQ(PauseLook(match), 0);
}

TEST_F(Navigation, BackClosesTheTopMenuThenOpensTheExitBox) {
    engine::Scene& match = game.LoadMatch();
    ExitPanel* exit = Find<ExitPanel>(match);
    BuildPanel* menu = Find<BuildPanel>(match);
    Back();
    ASSERT_TRUE(exit->exitContainer->activeInHierarchy()) << "nothing open: the exit box";
    EXPECT_EQ(engine::Time::TimeScale(), 0) << "the exit box pauses as from the HUD";
    Back();
    EXPECT_FALSE(exit->exitContainer->activeInHierarchy()) << "back cancels the exit box";
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    engine::GameObject* slot = match.Find("Dormitory/Room1/ItemSlot0/EmptyView/buttonOnClickItemView/Hit");
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(slot->GetComponent<engine::Button>()->Tap());
    game.Advance(0.5);
    ASSERT_TRUE(menu->gameObject().activeInHierarchy());
    Back();
    EXPECT_FALSE(menu->gameObject().activeInHierarchy()) << "back closes the menu";
    EXPECT_FALSE(exit->exitContainer->activeInHierarchy()) << "and only the menu";
}

TEST_F(Navigation, BackAtHomeAsksBeforeQuittingAndQuitEndsTheApplication) {
    engine::Scene& home = game.Load(0);
    QuitPanel* quit = Find<QuitPanel>(home);
    Back();
    ASSERT_TRUE(quit->IsShown());
    Back();
    EXPECT_FALSE(quit->IsShown()) << "back on the question is its cancel";
    EXPECT_FALSE(game.context().QuitRequested());
    Back();
    ASSERT_TRUE(quit->quitButton->Tap());
    EXPECT_TRUE(game.context().QuitRequested());
}

} // namespace
