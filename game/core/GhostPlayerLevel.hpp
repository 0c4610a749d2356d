#pragma once
// The second mode's level keeper of the user's ghost, so far only as the type other components
// look for: a turret whose target carries one fires from farther away. Singleton discipline: the
// last one created wins.
#include "engine/core/Component.hpp"

class GhostPlayerLevel : public engine::Component {
public:
    ENGINE_COMPONENT(GhostPlayerLevel, engine::Component)

    // The level keeper of the running scene, or nullptr.
    static GhostPlayerLevel* Instance();

    void Awake() override;
};
