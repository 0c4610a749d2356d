#pragma once
// Minimal for now: the ghost's upgrade shop. It is not a managed panel: the HUD's upgrade button
// opens it by activating its scene object. Its offers and handlers come with the second mode.
#include "engine/core/Component.hpp"

class GhostUpgradePanel : public engine::Component {
public:
    ENGINE_COMPONENT(GhostUpgradePanel, engine::Component)
};
