#pragma once
// The look of the ghost's attack skill button (see GhostSkillButton).
#include "game/ui/GhostSkillButton.hpp"

class AttackGhostButton : public GhostSkillButton {
public:
    ENGINE_COMPONENT(AttackGhostButton, GhostSkillButton)

    void AttackGhostButtonIsOn() { IsOn(); }
    void AttackGhostButtonIsOff() { IsOff(); }
};
