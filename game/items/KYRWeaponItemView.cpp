#include "game/items/KYRWeaponItemView.hpp"

#include <cmath>
#include <string>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/GhostPlayerLevel.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/items/KYRBullet.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRWeaponItemConfig.hpp"
#include "game/services/KYRPoolingGameManager.hpp"

KYRWeaponItemConfig* KYRWeaponItemView::Config() const {
    return ItemConfigAs<KYRWeaponItemConfig>(Core());
}

engine::GameObject* KYRWeaponItemView::SpawnStun() {
    KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance();
    return pool && stunTemplate ? pool->GenerateObject(stunTemplate, &transform()) : nullptr;
}

void KYRWeaponItemView::FillData() {
    KYRItemView::FillData();
    KYRPlayerManager* players = KYRPlayerManager::Instance();
    KYRPlayer* ghost = players ? players->GhostPlayer() : nullptr;
    ghostPlayer = ghost;
    playerTransform = ghost ? &ghost->transform() : nullptr;
    if (ghost && ghost->gameObject().GetComponent<GhostPlayerLevel>()) distance = kGhostModeDistance;
    if (KYRWeaponItemConfig* config = Config()) {
        SetSprite(config->weaponSprite);
        // The level is the number the record's name ends with ("weapon12").
        size_t digits = config->name.find_last_not_of("0123456789") + 1;
        if (engine::Label* l = levelText.Get()) l->text = config->name.substr(digits);
    }
    m_badgeAt = {0.34f, -0.34f, 0};
    KeepBadgeUpright();
    // One small stun object per turret. The pool hands the same view object out again (each
    // upgrade reloads the view), and the object taken at an earlier load is still under it: take a
    // new one only when it is gone, or the turret would gather one more at every load.
    engine::GameObject* stun = m_loadStun.Get();
    if (!stun || stun->IsDestroyed() || stun->transform().parent() != &transform()) {
        stun = SpawnStun();
        m_loadStun = stun;
    }
    if (stun) stun->transform().SetLocalScale({0.05f, 0.05f, 0.05f});
    PlayPutObject();
}

void KYRWeaponItemView::FixedUpdate() {
    // Aiming only turns the sprite: bullets home on the ghost by themselves.
    if (engine::PresentationSkipped()) return Component::FixedUpdate(); // out of the frame for good
    engine::Transform* goal = playerTransform.Get();
    if (!ghostPlayer || !goal) return;
    const engine::Vec3 from = transform().position(), to = goal->position();
    // Facing again what it faced at the last step (neither it nor the ghost moved, nobody turned
    // it) would give the same rotation: skip the trigonometry.
    if (m_aimed && from == m_aimFrom && to == m_aimTo && transform().rotationZ() == m_aimRotation) return;
    transform().SetRotationZ(KYRBullet::FacingDegrees(from, to));
    m_aimed = true;
    m_aimFrom = from;
    m_aimTo = to;
    m_aimRotation = transform().rotationZ();
    KeepBadgeUpright();
}

void KYRWeaponItemView::KeepBadgeUpright() {
    engine::Transform* badge = levelBadge.Get();
    if (!badge) return;
    // The badge's local place and turn undo the turret's, so that it sits still on the screen.
    const float a = -transform().rotationZ() * engine::kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    badge->SetLocalPosition({m_badgeAt.x * c - m_badgeAt.y * s, m_badgeAt.x * s + m_badgeAt.y * c, 0});
    badge->SetLocalRotationZ(-transform().rotationZ());
}

void KYRWeaponItemView::UpdateUI(float deltaTime) {
    KYRPlayer* ghost = ghostPlayer.Get();
    engine::Transform* goal = playerTransform.Get();
    if (!ghost || !goal) return;
    if (ghost->playerSetting.isStuns) {
        if (engine::GameObject* stun = SpawnStun())
            if (KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance())
                pool->DestroyObject(stun, 1.0f);
        return;
    }
    KYRItemView::UpdateUI(deltaTime);
    const engine::Vec2 here = transform().position().xy();
    if (engine::Vec2::Distance(here, goal->position().xy()) > distance) return;
    time += deltaTime;
    // The owner's fire speed; a turret whose room has no registered player fires at the default.
    KYRPlayer* owner = Core() ? Core()->Owner() : nullptr;
    const float fireSpeed = owner ? owner->playerSetting.fireSpeed : 1.0f;
    if (time >= kFireInterval / fireSpeed) {
        ShotBullet();
        time = 0;
    }
}

void KYRWeaponItemView::ShotBullet() {
    KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance();
    KYRWeaponItemConfig* config = Config();
    if (!pool || !bulletTemplate || !config) return;
    engine::GameObject* go = pool->GenerateObject(bulletTemplate, nullptr);
    pool->DestroyObject(go, config->bulletLifeTime);
    go->transform().SetPosition(transform().position());
    if (KYRBullet* bullet = go->GetComponentInChildren<KYRBullet>()) {
        bullet->SetBulletDamage(static_cast<float>(config->damage));
        bullet->UpdateSpeed(config->bulletSpeed);
        bullet->SetTargetPlayer(ghostPlayer.Get());
        bullet->UpdateSprite(config->bulletSprite);
    }
}

void KYRWeaponItemView::Inspect(engine::Inspector& in) {
    KYRItemView::Inspect(in);
    engine::Publish(in, "ghostPlayer", ghostPlayer);
    engine::Publish(in, "playerTransform", playerTransform);
    engine::Publish(in, "levelBadge", levelBadge);
    engine::Publish(in, "levelText", levelText);
    auto name = [](const engine::Template* t) { return t ? t->name : std::string(); };
    engine::PublishComputed(in, "bulletTemplate", [=, this] { return name(bulletTemplate); });
    engine::PublishComputed(in, "stunTemplate", [=, this] { return name(stunTemplate); });
    engine::Publish(in, "distance", distance);
    engine::Publish(in, "time", time);
    engine::PublishAction(in, "ShotBullet", [this] { ShotBullet(); });
}
