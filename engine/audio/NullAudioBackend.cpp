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
    Voice& v = m_voices[voice];
    if (v.clip != clip.name()) v.clip = clip.name();
    v.start = Now();
    v.length = clip.length();
    v.volume = volume;
    v.loop = loop;
    v.playing = true;
}

void NullAudioBackend::Stop(uint64_t voice) {
    if (Recording()) m_calls.push_back({voice, {}, AudioEvent::Stop, Now()});
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.playing = false;
}

void NullAudioBackend::SetVolume(uint64_t voice, float volume) {
    if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.volume = volume;
}

void NullAudioBackend::Release(uint64_t voice) {
    m_voices.erase(voice);
}

bool NullAudioBackend::IsSounding(uint64_t voice) const {
    auto it = m_voices.find(voice);
    if (it == m_voices.end() || !it->second.playing) return false;
    return it->second.loop ? it->second.length > 0 : Now() - it->second.start < it->second.length;
}

std::string NullAudioBackend::SoundingClip(uint64_t voice) const {
    return IsSounding(voice) ? m_voices.at(voice).clip : std::string();
}

float NullAudioBackend::Volume(uint64_t voice) const {
    auto it = m_voices.find(voice);
    return it == m_voices.end() ? 0.0f : it->second.volume;
}

size_t NullAudioBackend::SoundingCount() const {
    size_t n = 0;
    for (auto& [id, v] : m_voices)
        if (IsSounding(id)) ++n;
    return n;
}

} // namespace engine
