#pragma once
// The computer-controlled ghost of the first mode, registered under room id "-1". The match
// controller gives it a wave's health, damage and speed and sends it on an attack mission against
// the sleeper: the ghost plans a grid path to its target (walls and item slots blocking, or walls
// alone when that finds nothing), walks it point by point, breaks every obstacle item standing on
// its next path point, and wins when it breaks the target sleeper's bed or finds a "Player"
// collider on its next path point. A mission ends when the path ends, when its time limit has
// passed or when the ghost's health is gone; `state` then tells how (Win, Fail, or Playing for a
// time-out or a path that ended).
//
// Routines: DoAttackMission runs on the caller's component and waits for AttatchObject on the
// ghost, which waits for MoveFollowPath, which waits for AttachBuilding, which may run a fresh
// AttatchObject inside itself; the mission ends when the last walk of that chain ends. Stopping the
// routines of the ghost and of the caller is the only way to cancel it. Movement, the time limit
// and the waits between hits all use scaled time, so a pause freezes the ghost.
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/core/KYRPlayer.hpp"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class Transform;
} // namespace engine
class HealthSliderParent;
class KYRGridAStarFinding;
class KYRItemMonoLayer;

class KYRAutoGhost : public KYRPlayer {
public:
    ENGINE_COMPONENT(KYRAutoGhost, KYRPlayer)

    // Radius of the probe around the next path point (world units, x-y plane).
    static constexpr float kProbeRadius = 0.1f;

    // One per look, each on that look's scene object (with "walk" and "attack" states); at least
    // one is expected. Set in the scene.
    std::vector<engine::Ref<engine::Animator>> animators;
    engine::Ref<KYRGridAStarFinding> finding;     // the path finder; set in the scene
    float speed = 6;                              // world units per second of scaled game time
    std::vector<engine::Vec3> _paths;             // the path being walked
    engine::Ref<engine::GameObject> abc;          // the last item slot met on the path; nothing reads it
    engine::Ref<engine::Transform> target;        // the current walk target
    float remainingTime = 0;                      // seconds left of the current mission
    float fullhealth = 1;                         // the wave's full health: the health bar's maximum
    engine::Ref<HealthSliderParent> healthSlider; // the health bar above the ghost; set in the scene
    int ghostIndex = 0;                           // the active look
    float oldHealth = 0;                          // the health the bar showed at its last update

    // Creation step: the base step (a fresh PlayerSetting), then look 0.
    void Awake() override;
    // Every frame: the time limit runs down (scaled time) and the health bar follows the health.
    void Update() override;

    // Activates look `_ghostIndex` modulo the number of looks, after deactivating every look.
    void UseGhost(int _ghostIndex);
    // One attack mission against `_target` with a time limit of `time` seconds and `_attackSpeed`
    // seconds between hits. A routine for the caller to run on its own component: it sets
    // `attachSpeed`, `state` = Playing and `remainingTime`, then starts AttatchObject on the ghost
    // and ends when that ends.
    engine::Routine DoAttackMission(engine::Ref<engine::Transform> _target, float time, float _attackSpeed);
    bool IsTimeOutOrDead() const { return remainingTime <= 0 || health <= 0; }
    // Takes a hit. At or below 0 health (on every such hit): state Fail, the ghostDead effect at the
    // ghost's position for 1 second and the named sound "expostion".
    void BeAttached(float damage) override;

    void Inspect(engine::Inspector& in) override;

private:
    // Plans from the ghost's position to `_target` and walks the path.
    engine::Routine AttatchObject(engine::Ref<engine::Transform> _target);
    engine::Routine MoveFollowPath(std::vector<engine::Vec3> paths);
    // Hits the item of `layer` (of the slot `slot`, at `_target`) until it is destroyed or the
    // mission ends; wins when that was the target or the target sleeper's bed, else re-plans
    // towards the walk target when `autoFindPath`.
    engine::Routine AttachBuilding(engine::Ref<engine::Transform> _target, engine::Ref<KYRItemMono> slot,
                                   KYRItemMonoLayer* layer, bool autoFindPath);

    // What the probe at the next path point found, reused from point to point so that a walk
    // allocates nothing once warm. A walk reads them only between the probe and its first wait
    // (an attack ends the walk), so walks that follow one another, or nest, may share them.
    std::vector<engine::Collider2D*> m_probeHits;
    std::vector<engine::Ref<engine::Collider2D>> m_probeFound;

    std::vector<engine::Vec3> Plan(engine::Vec3 to);
    engine::Animator* Look() const;
    void PlayLook(const char* state);
    bool m_warnedNoFinder = false;
};
