#pragma once
// One named sound of the sound player: a row of KYRSoundManagement::sounds, set in the scene. The
// player gives each row its own audio source on creation.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/Object.hpp"

struct KYRSound {
    std::string name;                              // key used by KYRSoundManagement::Play (exact)
    std::shared_ptr<const engine::AudioClip> clip; // the sound; none plays nothing
    float volume = 1;       // given to the source at creation; SoundManager then sets its own volume
    float pitch = 1;        // carried, not applied
    bool loop = false;      // the source loops and starts in the player's first-frame step
    bool playAwake = false; // carried, not applied
    engine::Ref<engine::AudioSource> source; // created for the row by the player's creation step

    void Inspect(engine::Inspector& in) {
        engine::Publish(in, "name", name);
        std::string clipName = clip ? clip->name() : std::string();
        engine::Publish(in, "clip", clipName, false);
        engine::Publish(in, "volume", volume);
        engine::Publish(in, "pitch", pitch);
        engine::Publish(in, "loop", loop);
        engine::Publish(in, "playAwake", playAwake);
        engine::Publish(in, "source", source);
    }
};
