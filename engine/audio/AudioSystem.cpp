/*
 * Keeps one backend per context, creating the null one on demand, and moves playing sources over
 * when it is swapped.
 */
#include "engine/audio/AudioSystem.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/NullAudioBackend.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

namespace {
struct BackendSlot {
    std::unique_ptr<AudioBackend> backend;
};
} // namespace

AudioBackend& AudioSystem::Backend() {
    BackendSlot& slot = ContextLocal<BackendSlot>();
    if (!slot.backend) slot.backend = std::make_unique<NullAudioBackend>();
    return *slot.backend;
}

std::unique_ptr<AudioBackend> AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    BackendSlot& slot = ContextLocal<BackendSlot>();
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    std::unique_ptr<AudioBackend> previous = std::move(slot.backend);
    slot.backend = std::move(backend);
    // `previous` is null if no backend was ever used here. Restarted clips begin again from the
    // start, with the loop flag of their Play but the current volume and pitch; m_startedAt stays,
    // so isPlaying() still ends at the original time.
    for (AudioSource* s : FindObjectsOfType<AudioSource>(true)) {
        if (previous) previous->Stop(s->InstanceId());
        if (s->isPlaying())
            slot.backend->Play(s->InstanceId(), *s->m_playingClip, s->volume, s->m_playingLoop, s->pitch);
    }
    return previous;
}

} // namespace engine
