#include "game/services/SoundManager.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"

namespace {
struct SoundManagerStatics {
    engine::Ref<SoundManager> Instance;
};
void Note(const char* event) {
    engine::Log::Debug("sound: {}", event);
}
} // namespace

SoundManager* SoundManager::Instance() {
    return engine::ContextLocal<SoundManagerStatics>().Instance.Get();
}

void SoundManager::Awake() {
    KYRSoundManagement::Awake();
    if (!m_isLive) return;
    auto& slot = engine::ContextLocal<SoundManagerStatics>().Instance;
    if (!slot || slot.Get()->IsDestroyed()) slot = this;
}

void SoundManager::PlayMusic() {
    Note("PlayMusic");
}
void SoundManager::PlayGhostLaugh() {
    Note("PlayGhostLaugh");
}
void SoundManager::PlayClick() {
    Note("PlayClick");
}
void SoundManager::PlayAttack() {
    Note("PlayAttack");
}
void SoundManager::PlayPutObject() {
    Note("PlayPutObject");
}
void SoundManager::PlayGunshot() {
    Note("PlayGunshot");
}
void SoundManager::PlayDoor() {
    Note("PlayDoor");
}
void SoundManager::PlayPlayerStep() {
    Note("PlayPlayerStep");
}
void SoundManager::PlayGhostNotiSound() {
    Note("PlayGhostNotiSound");
}
void SoundManager::GoToBedSound() {
    Note("GoToBedSound");
}
void SoundManager::StopAllSound() {}

void SoundManager::Inspect(engine::Inspector& in) {
    KYRSoundManagement::Inspect(in);
    engine::Publish(in, "volume", volume);
}
