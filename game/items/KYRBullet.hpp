#pragma once
// A turret's homing bullet, on the bullet template. Every frame it closes in on its target player:
// with s = `speed` clamped to [0, 1] it aims at the point the fraction s of the way to the target
// and moves towards it by at most `speed` world units per sixtieth of a second of scaled game time,
// never past the target; it turns to face the target; and once within 0.3 world units (in the x-y
// plane) it hits: the target's BeAttached(damage) unless the target is shielded, an explosion
// effect (left out when the run is unwatched), the gunshot sound, and back to the pool at once. A
// bullet that never gets that close goes back to the pool when the turret's scheduled return fires.
#include "engine/core/Component.hpp"
#include "engine/core/DrawList.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Transform;
class SpriteRenderer;
} // namespace engine
class KYRPlayer;

class KYRBullet : public engine::Component {
public:
    ENGINE_COMPONENT(KYRBullet, engine::Component)

    // Distance in the x-y plane below which the bullet hits (world units).
    static constexpr float kHitDistance = 0.3f;
    // Seconds of the frame that the designed per-frame step stands for.
    static constexpr float kReferenceFrame = 1.0f / 60.0f;

    float speed = 0;  // both the step limit per reference frame (world units) and the homing fraction
    float damage = 0; // health taken from the target on a hit
    engine::Ref<engine::Transform> target;            // followed as it moves
    engine::Ref<engine::SpriteRenderer> spriteBullet; // set in the template
    engine::Ref<KYRPlayer> player;                    // the target player; cleared at impact

    void UpdateSpeed(float _speed) { speed = _speed; }
    void SetBulletDamage(float _damage) { damage = _damage; }
    // Sets `player` and `target` (its transform).
    void SetTargetPlayer(KYRPlayer* _player);
    void UpdateSprite(const engine::Sprite& sprite);

    // One frame of flight; see the class comment. Does nothing while the game is paused.
    void Update() override;
    void Inspect(engine::Inspector& in) override;

    // Where a bullet at `position` homing on `goal` is after a frame of `frameSeconds` (scaled).
    static engine::Vec3 Step(engine::Vec3 position, engine::Vec3 goal, float speed, float frameSeconds);
    // The z-rotation (degrees) that points a sprite's up direction from `from` towards `to`.
    static float FacingDegrees(engine::Vec3 from, engine::Vec3 to);

private:
    void Impact();
};
