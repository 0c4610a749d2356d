#pragma once
// Minimal for now: the holder of the ghost's three skill buttons on the HUD. Its buttons, timers and
// handlers come with the second mode.
//
// Singleton discipline: the last one created wins.
#include "engine/core/Component.hpp"

class GhostButtonContainer : public engine::Component {
public:
    ENGINE_COMPONENT(GhostButtonContainer, engine::Component)

    // The container of the running scene, or nullptr.
    static GhostButtonContainer* Instance();

    void Awake() override;
};
