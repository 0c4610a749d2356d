#pragma once
// Minimal for now: one named sound of the sound player, without its clip and audio source.
#include <string>

#include "engine/core/Inspect.hpp"

struct KYRSound {
    std::string name; // key used by KYRSoundManagement::Play
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playAwake = false;

    void Inspect(engine::Inspector& in) {
        engine::Publish(in, "name", name);
        engine::Publish(in, "volume", volume);
        engine::Publish(in, "pitch", pitch);
        engine::Publish(in, "loop", loop);
        engine::Publish(in, "playAwake", playAwake);
    }
};
