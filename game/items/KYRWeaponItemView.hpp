#pragma once
// A weapon turret. Its logic has no behaviour of its own: everything the turret does lives in this
// view, so it only aims and fires while its slot is near the camera. The turret fires in UpdateUI,
// the item tick's call on the view, not in a per-frame hook. The target is always the ghost
// player (room id "-1"), found on every load.
//
// - Aiming, every fixed step: the turret turns so that its sprite's up direction points at the
//   ghost. Only the sprite turns (bullets home by themselves), so an unwatched run
//   (engine::PresentationSkipped) does not aim.
// - Firing, on every item tick: while the ghost is stunned the turret shows its stun effect and
//   holds fire; otherwise, with the ghost within `distance` (x-y plane, inclusive), `time` gathers
//   the tick's seconds and the turret fires once it reaches 0.5 / F (F: the owner's fire speed),
//   at most once per tick. Out of range, `time` stands still.
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/items/KYRItemView.hpp"

namespace engine {
struct Template;
class Label;
class Transform;
} // namespace engine
class KYRPlayer;
class KYRWeaponItemConfig;

class KYRWeaponItemView : public KYRItemView {
public:
    ENGINE_COMPONENT(KYRWeaponItemView, KYRItemView)

    // Seconds between shots at a fire speed of 1.
    static constexpr float kFireInterval = 0.5f;
    // The firing range against the second mode's ghost (world units).
    static constexpr float kGhostModeDistance = 5.0f;

    engine::Ref<KYRPlayer> ghostPlayer;             // the target, found on every load
    engine::Ref<engine::Transform> playerTransform; // the target's transform, for aiming
    // The level badge (set by the template): its label shows the record's level, and the badge
    // stays upright at its place while the turret turns.
    engine::Ref<engine::Transform> levelBadge;
    engine::Ref<engine::Label> levelText;
    const engine::Template* bulletTemplate = nullptr; // set in the template; carries a KYRBullet
    const engine::Template* stunTemplate = nullptr;   // set in the template
    float distance = 2; // firing range in world units; 5 once loaded against the second mode's ghost
    float time = 0;     // seconds gathered towards the next shot; kept by the view object across loads

    // The target, the range, the record's weapon sprite, a small stun object under the turret, the
    // put-object sound.
    void FillData() override;
    // One item tick of firing (see the class comment).
    void UpdateUI(float deltaTime) override;
    // Fires one bullet from the turret's position at the ghost; it returns to the pool after the
    // record's bullet lifetime unless it hits first.
    void ShotBullet();
    // Aiming.
    void FixedUpdate() override;

    void Inspect(engine::Inspector& in) override;

private:
    void KeepBadgeUpright();
    KYRWeaponItemConfig* Config() const;
    // Takes a stun effect from the pool under the turret.
    engine::GameObject* SpawnStun();

    engine::Vec3 m_badgeAt;                     // the badge's place on the unturned turret
    engine::Ref<engine::GameObject> m_loadStun; // the small stun object FillData keeps under the turret
    // The last aim: from where, at what, and the rotation it left.
    bool m_aimed = false;
    engine::Vec3 m_aimFrom, m_aimTo;
    float m_aimRotation = 0;
};
