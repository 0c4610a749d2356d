#pragma once
// Plays one clip at a time on its own voice of the context's audio backend.
//
// - Play() starts `clip` from its beginning; when the source is still playing, the old sound is
//   cut first (a stop, then the play). Two plays in one frame therefore journal two plays and leave
//   one sound, started by the second. Play without a clip does nothing; on a source that is not
//   active and enabled it logs a warning and does nothing.
// - isPlaying() stays true for a looping clip until Stop(), and for a non-looping clip until its
//   length has passed in unscaled time (a pause of the game does not stretch a sound), whatever
//   the backend. `loop` and `pitch` are read when Play starts; `volume` also follows changes while
//   playing (applied in Update).
// - Disabling the source, or deactivating or destroying its object, stops it.
// - With `playOnAwake`, the source plays its clip each time it becomes enabled and active (a clip
//   assigned after that does not play until Play()).
// Every play and every stop of a sounding source is appended to the context's AudioJournal.
#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioJournal.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class AudioSource : public Component {
public:
    ENGINE_COMPONENT(AudioSource, Component)

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f; // 0..1
    bool loop = false;
    float pitch = 1.0f; // playback-rate factor; the SDL_mixer backend ignores it
    bool playOnAwake = true;

    void Play();
    void Stop();
    bool isPlaying() const;
    // The clip started by the last Play (may differ from `clip` once that was reassigned).
    const std::shared_ptr<const AudioClip>& playingClip() const { return m_playingClip; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    void Inspect(Inspector& in) override;

private:
    friend class AudioSystem;
    void Journal(AudioEvent event, const std::string& clipName);
    std::shared_ptr<const AudioClip> m_playingClip;
    double m_startedAt = 0; // unscaled seconds
    float m_appliedVolume = 1.0f;
    bool m_playing = false;
    bool m_playingLoop = false;
};

} // namespace engine
