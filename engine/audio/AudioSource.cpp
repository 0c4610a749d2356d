/*
 * Plays and stops one clip for a component and judges from its own clock, not the backend, whether
 * the sound still runs. Play stores what was started, then tells the backend and the journal;
 * Stop, which OnDisable also uses, ends it, and Update passes volume changes on. The instance id
 * names the voice until OnDestroy releases it.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/audio/AudioJournal.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

void AudioSource::Journal(AudioEvent event, const std::string& clipName) {
    AudioJournal& journal = AudioJournal::Current();
    // Testing Enabled first saves building the object path for an entry that would be dropped.
    if (journal.Enabled()) journal.Add({clipName, gameObject().Path(), event, Time::FrameCount()});
}

// m_playing stays set after a one-shot clip runs out, so the time decides: 0.5 seconds started at
// 10.0 count as playing at 10.4 but not at 10.5. A clip of length 0 is never playing, looped or
// not.
bool AudioSource::isPlaying() const {
    if (!m_playing || !m_playingClip) return false;
    if (m_playingLoop) return m_playingClip->length() > 0;
    return Time::UnscaledTimeSinceStart() - m_startedAt < m_playingClip->length();
}

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warn("AudioSource on {} cannot play '{}': the source is not active and enabled",
                  gameObject().Path(), clip->name());
        return;
    }
    AudioBackend& backend = AudioSystem::Backend();
    // This must precede the assignments below, which overwrite the clip name that the stop entry
    // needs.
    if (isPlaying()) {
        backend.Stop(InstanceId());
        Journal(AudioEvent::Stop, m_playingClip->name());
    }
    m_playingClip = clip;
    m_playing = true;
    m_playingLoop = loop;
    m_startedAt = Time::UnscaledTimeSinceStart();
    m_appliedVolume = volume;
    backend.Play(InstanceId(), *clip, volume, loop, pitch);
    Journal(AudioEvent::Play, clip->name());
}

void AudioSource::Stop() {
    if (isPlaying()) {
        AudioSystem::Backend().Stop(InstanceId());
        Journal(AudioEvent::Stop, m_playingClip->name());
    }
    m_playing = false;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    AudioSystem::Backend().Release(InstanceId());
}

void AudioSource::Update() {
    // The new volume is noted even when the sound has run out, so the comparison does not succeed
    // again on later frames.
    if (m_playing && volume != m_appliedVolume) {
        m_appliedVolume = volume;
        if (isPlaying()) AudioSystem::Backend().SetVolume(InstanceId(), volume);
    }
}

void AudioSource::Inspect(Inspector& in) {
    // The clip travels by name; writing a name loads that clip.
    std::string name = clip ? clip->name() : std::string();
    const std::string before = name;
    in.Value("clip", name, true);
    // Only a changed name loads, so merely reading the value keeps the current clip object.
    if (name != before) clip = name.empty() ? nullptr : AudioClip::Load(name);
    Publish(in, "volume", volume);
    Publish(in, "loop", loop);
    Publish(in, "pitch", pitch);
    Publish(in, "playOnAwake", playOnAwake);
    PublishComputed(in, "isPlaying", [this] { return isPlaying(); });
    PublishAction(in, "Play", [this] { Play(); });
    PublishAction(in, "Stop", [this] { Stop(); });
}

} // namespace engine
