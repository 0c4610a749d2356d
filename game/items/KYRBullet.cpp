#include "game/items/KYRBullet.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/items/KYRFxDefaultManager.hpp"
#include "game/services/KYRPoolingGameManager.hpp"
#include "game/services/SoundManager.hpp"

void KYRBullet::SetTargetPlayer(KYRPlayer* _player) {
    player = _player;
    target = _player ? &_player->transform() : nullptr;
}

void KYRBullet::UpdateSprite(const engine::Sprite& sprite) {
    if (engine::SpriteRenderer* r = spriteBullet.Get()) r->sprite = sprite;
}

engine::Vec3 KYRBullet::Step(engine::Vec3 position, engine::Vec3 goal, float speed, float frameSeconds) {
    const float limit = std::max(speed, 0.0f);
    const float fraction = std::clamp(speed, 0.0f, 1.0f);
    const engine::Vec3 aim = position + (goal - position) * fraction;
    const float designed = std::min(engine::Vec3::Distance(position, aim), limit);
    // The step is defined per frame at 60 frames per second; other frame lengths scale it, so the
    // flight does not depend on the frame rate and stands still while the game is paused. It never
    // carries the bullet past its target, which a long frame could otherwise do.
    return engine::Vec3::MoveTowards(position, goal, designed * (frameSeconds / kReferenceFrame));
}

float KYRBullet::FacingDegrees(engine::Vec3 from, engine::Vec3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * engine::kRad2Deg - 90.0f;
}

void KYRBullet::Update() {
    const float dt = engine::Time::DeltaTime();
    if (dt <= 0) return; // paused: a bullet neither flies nor hits
    engine::Transform* goal = target.Get();
    if (!player || !goal) return;
    const engine::Vec3 next = Step(transform().position(), goal->position(), speed, dt);
    transform().SetPosition(next);
    transform().SetRotationZ(FacingDegrees(next, goal->position()));
    if (engine::Vec2::Distance(next.xy(), goal->position().xy()) < kHitDistance) Impact();
}

void KYRBullet::Impact() {
    if (KYRPlayer* p = player.Get(); p && !p->playerSetting.isShield) p->BeAttached(damage);
    player.Reset();
    const engine::Vec3 at = transform().position();
    KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance();
    KYRFxDefaultManager* fx = KYRFxDefaultManager::Instance();
    if (pool && fx && fx->bulletExposion && !engine::PresentationSkipped()) { // its look is all it does
        engine::GameObject* effect = pool->GenerateObject(fx->bulletExposion, nullptr);
        effect->transform().SetPosition(at);
        pool->DestroyObject(effect, 1.0f);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayGunshot();
    // Back at once; deactivating the bullet also cancels the return the turret scheduled.
    if (pool)
        pool->DestroyObject(&gameObject());
    else
        engine::Destroy(&gameObject());
}

void KYRBullet::Inspect(engine::Inspector& in) {
    engine::Publish(in, "speed", speed);
    engine::Publish(in, "damage", damage);
    engine::Publish(in, "target", target);
    engine::Publish(in, "spriteBullet", spriteBullet);
    engine::Publish(in, "player", player);
}
