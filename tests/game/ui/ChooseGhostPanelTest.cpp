// Ghost-look selection: the chooser activates exactly the chosen look and the ghost animates it;
// the panel applies a choice through it and shows the HUD half a second later.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Animator.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/ui/ChooseGhost.hpp"
#include "game/ui/ChooseGhostPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/KYRViewManagement.hpp"
#include "support/GhostModeFixture.hpp"

namespace {

class ChooseGhostPanelTest : public test::GhostModeFixture {
protected:
    // Both pointers stay null until BuildSelection runs, so each test calls it first.
    ChooseGhost* chooser = nullptr;
    ChooseGhostPanel* panel = nullptr;
    std::vector<engine::GameObject*> buttons, adButtons;

    // The wiring runs inside BuildGhostScene's callback, where the ghost already exists. The looks
    // are added in the order of ghost->animators, so one index means the same look to the chooser
    // and to the ghost.
    void BuildSelection() {
        BuildGhostScene({0, 0, 0}, [&] {
            chooser = ghost->gameObject().AddComponent<ChooseGhost>();
            chooser->ghostPlayer = ghost;
            for (auto& look : ghost->animators)
                chooser->ghosts.emplace_back(&look->gameObject());
            engine::GameObject* root = Make("ChooseGhostPanel");
            engine::GameObject* content = Make("content", &root->transform());
            for (int i = 0; i < 3; ++i)
                buttons.push_back(Make("chooseButton" + std::to_string(i), &content->transform()));
            // One fewer than the choice buttons, because the first choice is free.
            for (int i = 0; i < 2; ++i)
                adButtons.push_back(Make("chooseButtonAds" + std::to_string(i), &content->transform()));
            panel = root->AddComponentWith<ChooseGhostPanel>([&](ChooseGhostPanel& p) {
                p.chooseGhost = chooser;
                for (auto* b : buttons)
                    p.chooseButtons.emplace_back(b);
                for (auto* b : adButtons)
                    p.chooseButtonsAds.emplace_back(b);
                p.content = content;
            });
            // The HUD starts hidden, so a test that later finds it active knows that the choice
            // brought it up.
            s.hud->gameObject().SetActive(false);
            s.views->_views.emplace_back(s.hud);
        });
    }
};

TEST_F(ChooseGhostPanelTest, ChoosingALookActivatesExactlyItAndResumes) {
    BuildSelection();
    // Stands in for the panel's pause, so that the scale of 1 checked below can only come from the
    // choice.
    engine::Time::SetTimeScale(0);
    chooser->ChooseGhostIndex(2);
    EXPECT_EQ(ghost->ghostIndex, 2);
    for (size_t i = 0; i < chooser->ghosts.size(); ++i)
        EXPECT_EQ(chooser->ghosts[i]->activeSelf(), i == 2) << "look " << i;
    EXPECT_EQ(engine::Time::TimeScale(), 1);

    chooser->ChooseGhostIndex(7); // no such look: nothing changes
    EXPECT_EQ(ghost->ghostIndex, 2);
}

TEST_F(ChooseGhostPanelTest, PanelPausesThenAppliesTheChoiceAndShowsTheHud) {
    BuildSelection();
    EXPECT_TRUE(buttons[0]->activeSelf());
    EXPECT_FALSE(buttons[1]->activeSelf()) << "only the first choice is free";
    Seconds(1.1, kStep);
    EXPECT_EQ(engine::Time::TimeScale(), 0);

    buttons[1]->SetActive(true); // as a paid unlock does
    // Calls the handler directly instead of tapping, since these buttons are plain objects without
    // a Button component.
    panel->ChooseGhostOnClick(1);
    EXPECT_EQ(ghost->ghostIndex, 1);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_FALSE(s.hud->gameObject().activeSelf());
    // Slightly more than the half-second delay. It can elapse because the choice has already set
    // the time scale back to 1.
    Seconds(0.6, kStep);
    EXPECT_TRUE(s.hud->gameObject().activeSelf());
    EXPECT_FALSE(panel->content->activeSelf());
}

} // namespace
