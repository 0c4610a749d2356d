#pragma once
// The look of the ghost's stuns skill button (see GhostSkillButton).
#include "game/ui/GhostSkillButton.hpp"

class StunsGhostButton : public GhostSkillButton {
public:
    ENGINE_COMPONENT(StunsGhostButton, GhostSkillButton)

    void StunsGhostButtonIsOn() { IsOn(); }
    void StunsGhostButtonIsOff() { IsOff(); }
};
