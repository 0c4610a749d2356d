#include "game/services/KYRSoundManagement.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"

namespace {
struct SoundManagementStatics {
    engine::Ref<KYRSoundManagement> instance;
};
} // namespace

KYRSoundManagement* KYRSoundManagement::instance() {
    return engine::ContextLocal<SoundManagementStatics>().instance.Get();
}

void KYRSoundManagement::Awake() {
    auto& slot = engine::ContextLocal<SoundManagementStatics>().instance;
    if (KYRSoundManagement* live = slot.Get(); live && live != this && !live->IsDestroyed()) {
        engine::Destroy(&gameObject());
        return;
    }
    slot = this;
    m_isLive = true;
    engine::DontDestroyOnLoad(&gameObject());
}

void KYRSoundManagement::Play(const std::string& name) {
    for (const KYRSound& s : sounds)
        if (s.name == name) {
            engine::Log::Debug("sound: {}", name);
            return;
        }
}

void KYRSoundManagement::Inspect(engine::Inspector& in) {
    engine::Publish(in, "sounds", sounds);
    engine::PublishAction(in, "Play", [this](std::string name) { Play(name); });
}
