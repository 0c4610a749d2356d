#pragma once
// The backend that plays through SDL_mixer: one mixer channel per voice (so one sound at a time
// per AudioSource), clips decoded into mixer chunks on first play and kept while the backend
// lives. Pitch is not applied (the mixer has no per-channel rate control).
//
// Opening initialises SDL's audio subsystem and the mixer device; the backend closes both when
// destroyed. Only one may be open in the process at a time.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.hpp"

namespace engine {

class SdlMixerBackend final : public AudioBackend {
public:
    // Opens the default output device; nullptr with `error` set when audio cannot be opened (no
    // device, or another mixer backend is already open).
    static std::unique_ptr<SdlMixerBackend> Open(std::string* error = nullptr);
    ~SdlMixerBackend() override;

    const char* Name() const override { return "sdl-mixer"; }
    void Play(uint64_t voice, const AudioClip& clip, float volume, bool loop, float pitch) override;
    void Stop(uint64_t voice) override;
    void SetVolume(uint64_t voice, float volume) override;
    void Release(uint64_t voice) override;

    // The mixer channel serving `voice`, or -1; and whether that channel is sounding now.
    int ChannelOf(uint64_t voice) const;
    bool IsChannelPlaying(uint64_t voice) const;
    int AllocatedChannels() const { return m_allocated; }

private:
    SdlMixerBackend() = default;
    struct Chunk;
    int ChannelFor(uint64_t voice);
    Chunk* ChunkFor(const AudioClip& clip);

    std::unordered_map<uint64_t, int> m_channels;
    std::vector<int> m_freeChannels;
    int m_allocated = 0;
    // Keyed by the clip's address; each chunk remembers its clip weakly, so an address reused by
    // a later clip is noticed and decoded afresh.
    std::unordered_map<const AudioClip*, std::unique_ptr<Chunk>> m_chunks;
};

} // namespace engine
