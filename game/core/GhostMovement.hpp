#pragma once
// Moves the user's ghost in the second mode from the on-screen joystick, one fixed step at a time,
// and turns contact into action. Each moving step sweeps the ghost's box along the vertical axis
// and then the horizontal one, five casts per axis in the order wall, door, bed, item, recovery:
//
// - walls, doors and beds block that axis (so the ghost slides along a wall on the other axis);
// - a door or a bed in the way is attacked only in the fixed step in which the ghost's attack
//   cooldown has run out; while it runs, a door or bed met on the vertical pass ends the whole step
//   (no horizontal move either);
// - touching a bed kills its room's sleeper (its marker's kill, the sleeper set to Fail and its
//   object deactivated), then the ghost attacks the bed;
// - items with a visual (turret, energy machine, coin stone, service, fridge, booster) are attacked
//   at every fixed step of contact, each with a new routine; an item object without a child starts
//   nothing;
// - a recovery station starts a recovery routine (at most one per station runs at once).
//
// The routines are the ghost's, run on this component. The ghost is player "-1", looked up when this
// component is first enabled and, while not found (a ghost built in the same scene batch registers
// in its first frame), again at each fixed step.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/RaycastHit2D.hpp"

namespace engine {
class Animator;
class BoxCollider2D;
class Joystick;
class Rigidbody2D;
class Transform;
} // namespace engine
class KYRGhostPlayer;
class KYRPlayerBot;
class PersonKill;

class GhostMovement : public engine::Component {
public:
    ENGINE_COMPONENT(GhostMovement, engine::Component)

    engine::Ref<engine::Joystick> variableJoystick;
    float speed = 2; // world units per second at full deflection
    engine::LayerMask wallLayer, doorLayer, emptyBedLayer, itemViewLayer, itemRecoveryLayer;
    engine::Ref<engine::BoxCollider2D> boxCollider; // found when first enabled
    engine::Ref<engine::Rigidbody2D> rb;            // found when first enabled
    engine::Ref<engine::Animator> m_anim;           // found when first enabled; not used
    engine::RaycastHit2D hitWall, hitDoor, hitEmptyBed, hitItemView, hitItemRecovery;
    std::vector<engine::RaycastHit2D> m_hits; // the last sweep's hits on all five layers
    float timeToPlayStepSound = 0.3f;         // seconds of moving between footsteps
    float timeToPlayStepTemp = 0;
    engine::Ref<KYRGhostPlayer> ghostPlayer; // player "-1", looked up when first enabled
    std::vector<engine::Ref<KYRPlayerBot>> playerBots;
    std::vector<engine::Ref<PersonKill>> personKillsArray;

    void OnEnable() override;
    void FixedUpdate() override;

    void Inspect(engine::Inspector& in) override;

private:
    // One axis pass; false when the whole fixed step ends here.
    bool Pass(bool vertical, float value);
    void FindGhost();
    void CastAll(engine::Vec2 direction, float distance);
    void AttackDoor(engine::Transform& hit);
    void AttackBed(engine::Transform& hit);
    void AttackItem(engine::Transform& hit);
    void StartRecovery(engine::Transform& hit);
    void StopBody();
    engine::Vec2 Axes() const;

    bool m_enabledOnce = false;
};
