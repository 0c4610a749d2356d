#pragma once
// Character selection of the first mode. When the panel is first enabled it shows `content` with
// only the first choice button and, one second later, pauses the game (time scale 0) until a
// choice. The first choice is free; ad button i unlocks choice button i + 1 for the rest of the
// scene once a rewarded advertisement pays out (it does not pick the character). A choice applies
// through `choosePlayer`, plays "Hide" on `content`, hides it 0.5 s later and shows the match HUD.
// Nothing is stored: a new scene starts with only the first choice. The on-screen `joystick`, when
// set (the first mode's), is hidden while the panel is open and shown again with the HUD. The
// second mode leaves it unset: its HUD finds the stick among the active objects and holds it back
// through its own opening countdown.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class GameObject;
}
class ChoosePlayer;

class ChoosePlayerPanel : public engine::Component {
public:
    ENGINE_COMPONENT(ChoosePlayerPanel, engine::Component)

    static constexpr float kPauseAfter = 1.0f; // seconds from opening to the pause
    static constexpr float kHideTime = 0.5f;   // seconds from a choice to the HUD

    // Set in the scene.
    engine::Ref<ChoosePlayer> choosePlayer;
    std::vector<engine::Ref<engine::GameObject>> chooseButtons;    // entry i picks character i
    std::vector<engine::Ref<engine::GameObject>> chooseButtonsAds; // entry i unlocks chooseButtons[i + 1]
    engine::Ref<engine::GameObject> content;  // the visible panel; its Animator has a "Hide" state
    engine::Ref<engine::GameObject> joystick; // the match's on-screen stick, or unset

    // The first enable starts the opening routine.
    void OnEnable() override;

    // Handlers bound to the buttons with their index. Both play the click sound.
    void ChoosePlayerOnClick(int index);
    void ChooseAdsOnClick(int index);

    // A choice has been made in this scene.
    bool HasChosen() const { return m_hasChosen; }

    void Inspect(engine::Inspector& in) override;

protected:
    // Applies choice `index` (the sleeper panel: choosePlayer's ChoosePlayerIndex).
    virtual void ApplyChoice(int index);

private:
    engine::Routine Opening();
    engine::Routine Closing();

    bool m_opened = false;
    bool m_hasChosen = false;
};
