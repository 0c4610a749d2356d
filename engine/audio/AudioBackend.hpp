#pragma once
// Where sound goes. The running context has exactly one backend (AudioSystem); AudioSource talks
// to it through voices: one voice per AudioSource (its instance id), playing at most one clip at a
// time. The null backend is the default everywhere; the window build installs the SDL_mixer one.
#include <cstdint>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // Starts `clip` on `voice` from its beginning, cutting whatever the voice was playing.
    // `volume` is 0..1; `loop` repeats the clip until stopped. `pitch` is a playback-rate factor
    // that a backend may ignore (the SDL_mixer one does).
    virtual void Play(uint64_t voice, const AudioClip& clip, float volume, bool loop, float pitch) = 0;
    virtual void Stop(uint64_t voice) = 0;
    virtual void SetVolume(uint64_t voice, float volume) = 0;
    // The voice's source is gone; its resources may be reused.
    virtual void Release(uint64_t voice) = 0;
};

} // namespace engine
