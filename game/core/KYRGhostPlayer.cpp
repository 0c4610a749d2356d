#include "game/core/KYRGhostPlayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"

void KYRGhostPlayer::GhostAwakeEnableState(bool isActive) {
    if (engine::GameObject* effect = awakeEffect.Get()) effect->SetActive(isActive);
    playerSetting.ghostAttackSpeed = isActive ? 0.5f : 1.0f;
    remainingAttackTime = isActive ? 0.5f : 1.0f;
}

void KYRGhostPlayer::Inspect(engine::Inspector& in) {
    KYRPlayer::Inspect(in);
    engine::Publish(in, "remainingAttackTime", remainingAttackTime);
    engine::Publish(in, "fullhealth", fullhealth);
    engine::Publish(in, "awakeEffect", awakeEffect);
    engine::PublishAction(in, "GhostAwakeEnableState",
                          [this](bool isActive) { GhostAwakeEnableState(isActive); });
}
