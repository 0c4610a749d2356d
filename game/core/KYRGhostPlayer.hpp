#pragma once
// Minimal for now: the ghost the user plays in the second mode (a KYRPlayer registered under "-1"),
// as far as the match HUD and the end screens reach it. Its attacks, gains, levels and the other
// skill switches come with the second mode.
#include "engine/core/Object.hpp"
#include "game/core/KYRPlayer.hpp"

namespace engine {
class GameObject;
}

class KYRGhostPlayer : public KYRPlayer {
public:
    ENGINE_COMPONENT(KYRGhostPlayer, KYRPlayer)

    float remainingAttackTime = 1;               // seconds: the attack cooldown period (0.5 while awake)
    float fullhealth = 1;                        // full health of the current level
    engine::Ref<engine::GameObject> awakeEffect; // shown while the awake skill is on

    // The awake skill on (effect shown, ghostAttackSpeed and remainingAttackTime 0.5) or off
    // (hidden, 1 and 1). Every call writes the values again: the HUD calls it every frame while a
    // state lasts. The level's damage boost joins when the level table does.
    void GhostAwakeEnableState(bool isActive);

    void Inspect(engine::Inspector& in) override;
};
