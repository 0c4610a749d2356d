/*
 * Plays named sounds through audio sources on one surviving object. Awake settles which player
 * stays and gives each row its source; Start and Play then reach the sounds through those rows,
 * skipping a source that is gone.
 */
#include "game/services/KYRSoundManagement.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"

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
    // Iterates by reference so that the new source is stored in the row itself, where Start and
    // Play look for it.
    for (KYRSound& s : sounds) {
        s.source = gameObject().AddComponentWith<engine::AudioSource>([&s](engine::AudioSource& a) {
            a.playOnAwake = false; // a row sounds when played, or at the first frame when it loops
            a.clip = s.clip;
            a.volume = s.volume;
            a.loop = s.loop;
        });
    }
}

void KYRSoundManagement::Start() {
    // Awake sets m_isLive only after the duplicate check, so a duplicate that still reaches this
    // step plays nothing.
    if (!m_isLive) return;
    for (KYRSound& s : sounds)
        if (s.loop)
            if (engine::AudioSource* source = s.source.Get()) source->Play();
}

void KYRSoundManagement::Play(const std::string& name) {
    for (KYRSound& s : sounds) {
        if (s.name != name) continue;
        if (engine::AudioSource* source = s.source.Get()) source->Play();
        // Stops at the first match even if its source is gone; a second row of the same name is
        // never played.
        return;
    }
}

void KYRSoundManagement::Inspect(engine::Inspector& in) {
    engine::Publish(in, "sounds", sounds);
    engine::PublishAction(in, "Play", [this](std::string name) { Play(name); });
}
