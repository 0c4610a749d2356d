#pragma once
// The look of the ghost's block skill button (see GhostSkillButton).
#include "game/ui/GhostSkillButton.hpp"

class BlockGhostButton : public GhostSkillButton {
public:
    ENGINE_COMPONENT(BlockGhostButton, GhostSkillButton)

    void BlockGhostButtonIsOn() { IsOn(); }
    void BlockGhostButtonIsOff() { IsOff(); }
};
