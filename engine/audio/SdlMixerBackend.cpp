/*
 * Plays clips through SDL_mixer, giving each voice a mixer channel and each clip a decoded chunk.
 * Open claims the process-wide device and the destructor hands it back. Play looks up the channel,
 * halts it, then fetches the chunk and starts it; a voice keeps its channel until Release returns
 * it to the free list.
 */
#include "engine/audio/SdlMixerBackend.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Log.hpp"

namespace engine {

namespace {
// The mixer device is process-wide; this guards against two backends fighting over it.
std::atomic<bool> g_open{false};

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
} // namespace

// A decoded clip, or a null `chunk` to remember that the clip is silent or could not be decoded.
struct SdlMixerBackend::Chunk {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open(std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<SdlMixerBackend> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    bool expected = false;
    // Test and claim are one atomic step, so of two simultaneous calls only one goes on. The
    // failure paths below must reset the flag, or no later Open could succeed.
    if (!g_open.compare_exchange_strong(expected, true)) return fail("the audio device is already open");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        g_open = false;
        return fail(std::string("SDL audio: ") + SDL_GetError());
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The message is copied before the cleanup, which might change SDL's error text.
        std::string why = std::string("mixer: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_open = false;
        return fail(why);
    }
    auto backend = std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
    backend->m_allocated = Mix_AllocateChannels(16);
    // Pushed from high to low because channels are taken from the back: channel 0 goes out first.
    for (int c = backend->m_allocated - 1; c >= 0; --c)
        backend->m_freeChannels.push_back(c);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    // -1 halts all channels, so none still plays a chunk when the chunks are freed.
    Mix_HaltChannel(-1);
    m_chunks.clear(); // chunks are freed while the device is still open
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

int SdlMixerBackend::ChannelFor(uint64_t voice) {
    if (auto it = m_channels.find(voice); it != m_channels.end()) return it->second;
    if (m_freeChannels.empty()) {
        // Growing from 16 to 32 adds channels 31 down to 16, so 16 is handed out next.
        int grown = Mix_AllocateChannels(m_allocated * 2);
        for (int c = grown - 1; c >= m_allocated; --c)
            m_freeChannels.push_back(c);
        m_allocated = grown;
    }
    int channel = m_freeChannels.back();
    m_freeChannels.pop_back();
    m_channels.emplace(voice, channel);
    return channel;
}

SdlMixerBackend::Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip) {
    auto& slot = m_chunks[&clip];
    // The map is keyed by address, which a new clip can reuse after the old one is destroyed. The
    // weak pointer has then expired, so the stale chunk is replaced instead of played.
    if (slot && slot->clip.lock().get() == &clip) return slot->chunk ? slot.get() : nullptr;
    slot = std::make_unique<Chunk>();
    slot->clip = clip.weak_from_this();
    if (clip.silent()) return nullptr;
    const auto& bytes = clip.wavBytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 lets the mixer close `rw` itself, even when loading fails.
    slot->chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!slot->chunk)
        Log::Error("Audio clip '{}' cannot be decoded by the mixer: {}", clip.name(), Mix_GetError());
    return slot->chunk ? slot.get() : nullptr;
}

void SdlMixerBackend::Play(uint64_t voice, const AudioClip& clip, float volume, bool loop, float) {
    int channel = ChannelFor(voice);
    // Halted before the chunk is looked up, so a silent or undecodable clip still cuts the old
    // sound.
    Mix_HaltChannel(channel);
    Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    Mix_Volume(channel, MixVolume(volume));
    // -1 repeats without end; 0 plays once with no repeats.
    if (Mix_PlayChannel(channel, chunk->chunk, loop ? -1 : 0) < 0)
        Log::Warn("Audio clip '{}' could not start: {}", clip.name(), Mix_GetError());
}

void SdlMixerBackend::Stop(uint64_t voice) {
    if (auto it = m_channels.find(voice); it != m_channels.end()) Mix_HaltChannel(it->second);
}

void SdlMixerBackend::SetVolume(uint64_t voice, float volume) {
    if (auto it = m_channels.find(voice); it != m_channels.end()) Mix_Volume(it->second, MixVolume(volume));
}

void SdlMixerBackend::Release(uint64_t voice) {
    auto it = m_channels.find(voice);
    if (it == m_channels.end()) return;
    // Halted before the channel becomes free, so the next voice to get it does not inherit this
    // sound.
    Mix_HaltChannel(it->second);
    m_freeChannels.push_back(it->second);
    m_channels.erase(it);
}

int SdlMixerBackend::ChannelOf(uint64_t voice) const {
    auto it = m_channels.find(voice);
    return it == m_channels.end() ? -1 : it->second;
}

bool SdlMixerBackend::IsChannelPlaying(uint64_t voice) const {
    int c = ChannelOf(voice);
    return c >= 0 && Mix_Playing(c) != 0;
}

} // namespace engine
