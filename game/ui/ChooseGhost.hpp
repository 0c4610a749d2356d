#pragma once
// Applies a ghost-look choice of the second mode: exactly the chosen look is active, the ghost
// animates that look, and the game runs again.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
}
class KYRGhostPlayer;

class ChooseGhost : public engine::Component {
public:
    ENGINE_COMPONENT(ChooseGhost, engine::Component)

    std::vector<engine::Ref<engine::GameObject>> ghosts; // one look per choice; set in the scene
    engine::Ref<KYRGhostPlayer> ghostPlayer;             // set in the scene

    // Activates ghosts[index], sets the ghost's ghostIndex, deactivates every other look, then sets
    // the time scale to 1. An index without a look is a scene error: logged, nothing changes.
    void ChooseGhostIndex(int index);

    void Inspect(engine::Inspector& in) override;
};
