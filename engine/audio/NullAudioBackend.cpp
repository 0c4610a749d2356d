#include "engine/audio/NullAudioBackend.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {
double Now() {
    return Context::CurrentOrNull() ? Time::UnscaledTimeSinceStart() : 0.0;
}

// The record of calls is for whoever inspects the backend afterwards (tests, scenarios); a context
// that leaves out presentation (the simulator) keeps none, so a long match does not grow it.
bool Recording() {
    const Context* ctx = Context::CurrentOrNull();
    return !(ctx && ctx->SkipsPresentation());
}
} // namespace

void NullAudioBackend::Play(uint64_t voice, const AudioClip& clip, float volume, bool loop, float) {
    if (Recording()) m_calls.push_back({voice, clip.name(), AudioEvent::Play, Now()});
    Voice* found = Find(voice);
    Voice& v = found ? *found : m_voices.emplace_back();
    v.id = voice;
    if (v.clip != clip.name()) v.clip = clip.name();
    v.start = Now();
    v.length = clip.length();
    v.volume = volume;
    v.loop = loop;
    v.playing = true;
}

void NullAudioBackend::Stop(uint64_t voice) {
    if (Recording()) m_calls.push_back({voice, {}, AudioEvent::Stop, Now()});
    if (Voice* v = Find(voice)) v->playing = false;
}

void NullAudioBackend::SetVolume(uint64_t voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void NullAudioBackend::Release(uint64_t voice) {
    if (Voice* v = Find(voice)) {
        // Swapped with the last one, so both keep their strings' storage for later voices.
        std::swap(*v, m_voices.back());
        m_voices.pop_back();
    }
}

NullAudioBackend::Voice* NullAudioBackend::Find(uint64_t voice) {
    for (Voice& v : m_voices)
        if (v.id == voice) return &v;
    return nullptr;
}

const NullAudioBackend::Voice* NullAudioBackend::Find(uint64_t voice) const {
    for (const Voice& v : m_voices)
        if (v.id == voice) return &v;
    return nullptr;
}

bool NullAudioBackend::IsSounding(uint64_t voice) const {
    const Voice* v = Find(voice);
    if (!v || !v->playing) return false;
    return v->loop ? v->length > 0 : Now() - v->start < v->length;
}

std::string NullAudioBackend::SoundingClip(uint64_t voice) const {
    return IsSounding(voice) ? Find(voice)->clip : std::string();
}

float NullAudioBackend::Volume(uint64_t voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

size_t NullAudioBackend::SoundingCount() const {
    size_t n = 0;
    for (const Voice& v : m_voices)
        if (IsSounding(v.id)) ++n;
    return n;
}

} // namespace engine
