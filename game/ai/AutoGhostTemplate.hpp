#pragma once
// The first mode's ghost as shipped: a KYRAutoGhost under room id "-1" with six looks (child
// objects with a ghost picture and an animator whose "walk" and "attack" states bob and shake it)
// and a red health bar above it. The scene sets its path finder (`finding`).
namespace engine {
class GameObject;
}
class KYRAutoGhost;

namespace AutoGhostTemplate {
inline constexpr const char* kPath = "Characters/AutoGhost";
inline constexpr int kLooks = 6;
} // namespace AutoGhostTemplate

// Builds the ghost on `root` (a fresh object, or the root of a template being built).
KYRAutoGhost* BuildAutoGhost(engine::GameObject& root);
// Registers BuildAutoGhost as the template AutoGhostTemplate::kPath of the running context.
void RegisterAutoGhostTemplate();
