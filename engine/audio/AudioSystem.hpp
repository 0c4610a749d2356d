#pragma once
// The running context's audio backend. Every context starts with a NullAudioBackend; the window
// build swaps in the SDL_mixer one for as long as the window is open.
#include <memory>

#include "engine/audio/AudioBackend.hpp"

namespace engine {

class AudioSystem {
public:
    // The backend of the running context (created as a NullAudioBackend on first use).
    static AudioBackend& Backend();
    // Installs `backend` (nullptr: a fresh NullAudioBackend) and returns the previous one. Sources
    // that are playing at that moment restart their clip on the new backend, without journal
    // entries (nothing new was asked of them).
    static std::unique_ptr<AudioBackend> SetBackend(std::unique_ptr<AudioBackend> backend);
};

} // namespace engine
