#pragma once
// Applies a character choice of the first mode: exactly the chosen sleeper character is active,
// and the game runs again.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class PersonMovement;

class ChoosePlayer : public engine::Component {
public:
    ENGINE_COMPONENT(ChoosePlayer, engine::Component)

    // The sleeper characters, one per choice, in the order of the selection's choice buttons; set
    // in the scene.
    std::vector<engine::Ref<PersonMovement>> players;

    // Activates the object of players[index], deactivates every other one, then sets the time scale
    // to 1. An index without a character is a scene error: logged, nothing changes.
    void ChoosePlayerIndex(int index);

    void Inspect(engine::Inspector& in) override;
};
