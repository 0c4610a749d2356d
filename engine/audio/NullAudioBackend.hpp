#pragma once
// The headless backend: sounds nothing and records every call (except in a context that leaves out
// presentation, such as the simulator's), and tracks which voices would be sounding (a non-looping
// clip ends after its length in unscaled time), so tests can see cuts.
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.hpp"
#include "engine/audio/AudioJournal.hpp"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    struct Call {
        uint64_t voice;
        std::string clip; // empty for a stop
        AudioEvent event;
        double unscaledTime;
    };

    NullAudioBackend() { m_voices.reserve(64); }
    const char* Name() const override { return "null"; }
    void Play(uint64_t voice, const AudioClip& clip, float volume, bool loop, float pitch) override;
    void Stop(uint64_t voice) override;
    void SetVolume(uint64_t voice, float volume) override;
    void Release(uint64_t voice) override;

    const std::vector<Call>& Calls() const { return m_calls; }
    // Whether `voice` would be sounding now, and what.
    bool IsSounding(uint64_t voice) const;
    std::string SoundingClip(uint64_t voice) const;
    float Volume(uint64_t voice) const;
    size_t SoundingCount() const;

private:
    struct Voice {
        uint64_t id = 0;
        std::string clip;
        double start = 0;
        double length = 0;
        float volume = 1;
        bool loop = false;
        bool playing = false;
    };
    Voice* Find(uint64_t voice);
    const Voice* Find(uint64_t voice) const;
    // A flat list (a match has a few dozen voices): a voice released and a new one played reuse its
    // room, so a headless frame that plays a sound allocates nothing.
    std::vector<Voice> m_voices;
    std::vector<Call> m_calls;
};

} // namespace engine
