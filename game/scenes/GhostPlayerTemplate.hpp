#pragma once
// The second mode's ghost as shipped, built on a fresh object: a KYRGhostPlayer under "-1" with
// kLooks looks (child objects "ghost0"… with a ghost picture and an animator whose "walk" and
// "attack" states bob and shake it; only the first active), the awake, attack and shield effects
// (hidden), a red health bar and a blue experience bar with the level number over it, the pooled
// floating coin text; its GhostPlayerLevel; a box collider, a kinematic rigid body and its
// GhostMovement casting against the layers named in GhostLayers (whichever the scene has named).
// The scene sets the joystick, the sleepers and markers, and the values of GhostTuning.
namespace engine {
class GameObject;
}
class KYRGhostPlayer;

namespace GhostPlayerTemplate {
inline constexpr int kLooks = 3;
} // namespace GhostPlayerTemplate

// The physics layer names the ghost's movement casts against.
struct GhostLayers {
    static constexpr const char* kWall = "Wall";
    static constexpr const char* kDoor = "Door";
    static constexpr const char* kBed = "Bed";
    static constexpr const char* kItem = "Item";
    static constexpr const char* kRecovery = "Recovery";
};

// The values left to the scene.
struct GhostTuning {
    float gainPeriod = 1;           // seconds between two periodic gains (remainingTime)
    float attackCooldown = 1;       // seconds between door or bed attacks (remainingAttackTime)
    float attachSpeed = 0.5f;       // seconds between two hits of one attack
    float speed = 3;                // world units per second at full joystick deflection
    float stepSoundInterval = 0.3f; // seconds of moving between footsteps
    float boxSize = 0.6f;           // the ghost's square box, world units
};

KYRGhostPlayer* BuildGhostPlayer(engine::GameObject& root, const GhostTuning& tuning = {});
