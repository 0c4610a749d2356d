// Back and focus in the real scenes, through the engine's own events: the application pause that
// the window broadcasts when it loses or regains the focus, and the back press the EventSystem hands
// to the scene.
#include <gtest/gtest.h>

#include "engine/core/Input.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Joystick.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/ChoosePlayerPanel.hpp"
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

TEST_F(Navigation, TheFocusPausePlaysNoClickThePlayerDidNotMake) {
    engine::Scene& match = game.LoadMatch();
    SoundManager* sound = SoundManager::Instance();
    ASSERT_TRUE(sound && sound->UISource.Get());
    sound->UISource->Stop();
    Focus(true);
    ASSERT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_FALSE(sound->UISource->isPlaying()) << "losing the focus is not a tap";
    Focus(false);
    ASSERT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(sound->UISource->isPlaying()) << "nor is its return";
    ASSERT_TRUE(Find<GamePlayPanel>(match)->pauseButton->Tap());
    EXPECT_TRUE(sound->UISource->isPlaying()) << "the player's own tap still clicks";
}

// The on-screen stick has nothing to steer while a character is being chosen; in the second mode
// the HUD's opening holds it back instead, and it must be there when that opening ends.
TEST_F(Navigation, TheJoystickShowsOnceTheCharacterIsChosen) {
    for (int index : {scenes::kFirstModeScene, scenes::kSecondModeScene}) {
        SCOPED_TRACE(index);
        engine::Scene& match = game.Load(index);
        engine::Joystick* stick = nullptr;
        match.ForEachObject([&](engine::GameObject& go) {
            if (!stick) stick = go.GetComponent<engine::Joystick>();
        });
        ASSERT_TRUE(stick);
        if (index == scenes::kFirstModeScene) {
            EXPECT_FALSE(stick->gameObject().activeInHierarchy()) << "hidden under the choice";
        }
        auto* panel = Find<ChoosePlayerPanel>(match);
        ASSERT_TRUE(panel && !panel->chooseButtons.empty());
        ASSERT_TRUE(panel->chooseButtons[0]->GetComponent<engine::Button>()->Tap());
        game.Advance(8); // past the ghost's opening countdown and its message
        EXPECT_TRUE(stick->gameObject().activeInHierarchy());
    }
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

// Over the "Paused" overlay: back resumes, and the exit box opened from the HUD is seen at once
// (its fade-in would wait for the frozen clock) and back on it cancels it.
TEST_F(Navigation, WhilePausedBackResumesAndTheExitBoxShows) {
    engine::Scene& match = game.LoadMatch();
    GamePlayPanel* hud = Find<GamePlayPanel>(match);
    ExitPanel* exit = Find<ExitPanel>(match);
    ASSERT_TRUE(hud->pauseButton->Tap());
    ASSERT_TRUE(hud->pausePanel->activeInHierarchy());
    Back();
    EXPECT_FALSE(hud->pausePanel->activeInHierarchy()) << "back is the overlay's Resume";
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(exit->exitContainer->activeInHierarchy());

    ASSERT_TRUE(hud->pauseButton->Tap());
    ASSERT_TRUE(hud->exitButton->Tap());
    game.Advance(0.7);
    engine::GameObject* box = exit->exitContainer.Get();
    ASSERT_TRUE(box->activeInHierarchy());
    auto* fade = box->GetComponent<engine::CanvasGroup>();
    EXPECT_TRUE(fade == nullptr || fade->alpha == 1) << "the exit box is drawn at alpha " << fade->alpha;
    EXPECT_EQ(box->transform().localScale().x, 1);
    Back();
    EXPECT_FALSE(box->activeInHierarchy()) << "back cancels the exit box first";
    EXPECT_EQ(engine::Time::TimeScale(), 1);
}

// The exit box pauses the match without the "Paused" overlay, and the pause button then resumes
// under the box: while the clock stands still for any reason a tap on a slot opens no menu (it
// could never close), and leaving for home starts the home screen running.
TEST_F(Navigation, AFrozenMatchOpensNoMenuAndHomeStartsRunning) {
    engine::Scene& match = game.LoadMatch();
    GamePlayPanel* hud = Find<GamePlayPanel>(match);
    ExitPanel* exit = Find<ExitPanel>(match);
    BuildPanel* menu = Find<BuildPanel>(match);
    engine::GameObject* slot = match.Find("Dormitory/Room1/ItemSlot0/EmptyView/buttonOnClickItemView/Hit");
    ASSERT_NE(slot, nullptr);
    ASSERT_TRUE(hud->exitButton->Tap());
    game.Advance(0.7);
    ASSERT_EQ(engine::Time::TimeScale(), 0) << "the exit box paused the match";
    ASSERT_FALSE(hud->pausePanel->activeInHierarchy());
    slot->GetComponent<engine::Button>()->Tap();
    game.Advance(0.5);
    EXPECT_FALSE(menu->gameObject().activeInHierarchy()) << "no menu over a frozen match";

    ASSERT_TRUE(exit->exitButton->Tap());
    game.Advance(3);
    ASSERT_EQ(game.context().Scenes().CurrentBuildIndex(), 0);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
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

TEST_F(Navigation, BackClosesTheDevelopersAdTestScreenBeforeAskingToQuit) {
    engine::Scene& home = game.Load(0);
    engine::GameObject* screen = home.Find("AdTesting");
    engine::GameObject* gear = home.Find("Canvas/DeveloperButton");
    ASSERT_TRUE(screen && gear);
    ASSERT_TRUE(gear->GetComponent<engine::Button>()->Tap());
    ASSERT_TRUE(screen->activeInHierarchy());
    Back();
    EXPECT_FALSE(screen->activeInHierarchy()) << "back is the screen's close";
    EXPECT_FALSE(Find<QuitPanel>(home)->IsShown());
    Back();
    EXPECT_TRUE(Find<QuitPanel>(home)->IsShown());
}

} // namespace
