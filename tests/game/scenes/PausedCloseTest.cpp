// Panels the player shuts while the match clock stands still (the pause button, the exit box's
// delayed pause) close all the same, playing their "Hide" on the player's clock; while the game
// runs they close as they always did.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/GhostUpgradePanel.hpp"
#include "game/ui/UnlimitedPanel.hpp"
#include "support/BuiltScenes.hpp"

namespace {

// Opens real panels, taps their close buttons and watches the Hide animation and the moment the
// panel goes inactive, once with the clock frozen and once with it running. Panels supplies the
// cases as data, and both tests run the same steps on each: open, find the close button, tap, then
// advance to either side of the expected end. The object returned by `open` is the one handed to
// `closeButton` and watched afterwards. The time scale is static state, so it is set to 0 only
// after the panel has opened.
template <class T> T* Find(engine::Scene& scene) {
    T* found = nullptr;
    scene.ForEachObject([&](engine::GameObject& go) {
        if (!found) found = go.GetComponent<T>();
    });
    return found;
}

// One closable panel of a real scene: how to open it, its close button and how long its close lasts.
struct Closable {
    std::string name;
    // Returns null when a step on the way fails, which the tests turn into a failure carrying the
    // panel's name.
    std::function<engine::GameObject*(test::BuiltScenes&)> open; // opens it at time scale 1
    std::function<engine::Button*(engine::GameObject&)> closeButton;
    double seconds;
};

// The lambdas capture nothing and get the game or panel as an argument, so one list can serve a
// new BuiltScenes for each case.
std::vector<Closable> Panels() {
    return {
        {"the build menu",
         [](test::BuiltScenes& game) -> engine::GameObject* {
             engine::Scene& match = game.LoadMatch();
             engine::GameObject* slot =
                 match.Find("Dormitory/Room1/ItemSlot0/EmptyView/buttonOnClickItemView/Hit");
             if (!slot || !slot->GetComponent<engine::Button>()->Tap()) return nullptr;
             game.Advance(0.5);
             BuildPanel* menu = Find<BuildPanel>(match);
             return menu && menu->gameObject().activeInHierarchy() ? &menu->gameObject() : nullptr;
         },
         [](engine::GameObject& menu) {
             return menu.transform().Find("Sheet/CloseButton")->gameObject().GetComponent<engine::Button>();
         },
         BuildPanel::kHideSeconds},
        {"the ghost's upgrade panel",
         [](test::BuiltScenes& game) -> engine::GameObject* {
             engine::Scene& match = game.LoadMatch(scenes::kSecondModeScene);
             GhostUpgradePanel* shop = Find<GhostUpgradePanel>(match);
             if (!shop) return nullptr;
             shop->gameObject().SetActive(true); // as the HUD's upgrade button does
             game.Advance(0.5);
             return &shop->gameObject();
         },
         [](engine::GameObject& shop) { return shop.GetComponent<GhostUpgradePanel>()->exitButton.Get(); },
         0.5},
        {"the unlimited offer",
         [](test::BuiltScenes& game) -> engine::GameObject* {
             engine::Scene& home = game.Load(0);
             UnlimitedPanel* offer = Find<UnlimitedPanel>(home);
             if (!offer) return nullptr;
             offer->ShowUnlimitedContainer();
             game.Advance(0.5);
             // Returns the container that appears and disappears, not the object holding
             // UnlimitedPanel.
             return offer->UnlimitedContainer.Get();
         },
         [](engine::GameObject& box) {
             engine::Button* close = nullptr;
             // The container does not lead back to its UnlimitedPanel, so the whole scene is
             // searched for the component that owns the button.
             box.scene().ForEachObject([&](engine::GameObject& go) {
                 if (auto* offer = go.GetComponent<UnlimitedPanel>()) close = offer->closeButton.Get();
             });
             return close;
         },
         1.0},
    };
}

float Alpha(engine::GameObject& panel) {
    auto* group = panel.GetComponent<engine::CanvasGroup>();
    // A panel without a CanvasGroup counts as fully opaque, so it fails the fade check instead of
    // slipping through.
    return group ? group->alpha : 1.0f;
}

TEST(PausedClose, APanelShutWhileTheClockStandsStillHidesAndCloses) {
    for (const Closable& c : Panels()) {
        SCOPED_TRACE(c.name);
        test::BuiltScenes game;
        engine::GameObject* panel = c.open(game);
        ASSERT_NE(panel, nullptr) << "opens";
        ASSERT_TRUE(panel->activeInHierarchy());
        engine::Time::SetTimeScale(0);
        engine::Button* close = c.closeButton(*panel);
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(close->Tap());
        // Stops halfway, at 0.25 seconds for a close of 0.5, when the Hide must be under way but
        // not finished.
        game.Advance(c.seconds / 2);
        auto* animator = panel->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->CurrentState(), "Hide");
        EXPECT_LT(Alpha(*panel), 1.0f) << "the Hide fades while paused";
        EXPECT_TRUE(panel->activeInHierarchy()) << "not before its time";
        // The second half plus a margin of 0.1 brings the total to 0.6 seconds for a close of 0.5.
        game.Advance(c.seconds / 2 + 0.1);
        EXPECT_FALSE(panel->activeInHierarchy()) << "closed although the time scale is 0";
        EXPECT_EQ(engine::Time::TimeScale(), 0) << "closing a panel does not resume the match";
    }
}

TEST(PausedClose, WhileTheGameRunsTheCloseKeepsItsLength) {
    for (const Closable& c : Panels()) {
        SCOPED_TRACE(c.name);
        test::BuiltScenes game;
        engine::GameObject* panel = c.open(game);
        ASSERT_NE(panel, nullptr) << "opens";
        ASSERT_TRUE(c.closeButton(*panel)->Tap());
        // Brackets the end of the close: for a length of 0.5 the panel is still active at 0.45
        // seconds and gone at 0.55, so a close that is too short or too long fails.
        game.Advance(c.seconds - 0.05);
        EXPECT_TRUE(panel->activeInHierarchy());
        EXPECT_EQ(panel->GetComponent<engine::Animator>()->CurrentState(), "Hide");
        game.Advance(0.1);
        EXPECT_FALSE(panel->activeInHierarchy());
    }
}

} // namespace
