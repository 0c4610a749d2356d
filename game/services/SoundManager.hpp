#pragma once
// The game's sound player: the named sounds of KYRSoundManagement plus six fixed audio sources, one
// per kind of sound, and ten fixed clips, played by one operation per game event. Each operation
// puts its clip on its source and plays it from the start, cutting whatever that source was playing:
// a source plays one sound at a time. Everything plays at once, on the main thread.
//
// Singleton discipline: the first player created wins and survives scene loads (`Instance`); a
// player in a later scene removes itself in its creation step. Sources and clips are set in the
// scene (BuildStandard sets up the shipped ones); an operation whose source or clip is missing
// does nothing.
#include <memory>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Object.hpp"
#include "game/services/KYRSoundManagement.hpp"

namespace engine {
class GameObject;
}

class SoundManager : public KYRSoundManagement {
public:
    ENGINE_COMPONENT(SoundManager, KYRSoundManagement)

    using Clip = std::shared_ptr<const engine::AudioClip>;

    float volume = 1; // 0..1: given to every audio source of the player in its creation step

    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> itenSource;
    engine::Ref<engine::AudioSource> UISource;
    engine::Ref<engine::AudioSource> ghostSource;
    engine::Ref<engine::AudioSource> personSource;
    engine::Ref<engine::AudioSource> vFXSource;

    Clip backgroundMusic; // musicSource
    Clip attackSound;     // ghostSource
    Clip clickSound;      // UISource
    Clip putObjectSound;  // itenSource
    Clip gunshotSound;    // vFXSource
    Clip doorSound;       // vFXSource
    Clip footStepSound;   // personSource
    Clip ghostNotiSound;  // ghostSource
    Clip bedSound;        // itenSource
    Clip ghostLaughSound; // ghostSource

    // The live player, or nullptr.
    static SoundManager* Instance();

    // Builds the shipped player on `root`: the six sources on child objects named after their
    // fields (the music loops; none plays when enabled), the ten clips loaded from
    // resources/sounds/ by their field names, and the named sound "expostion". Call it on a fresh
    // object (or from a template); the SoundManager component is added last, so its creation step
    // finds every source.
    static SoundManager* BuildStandard(engine::GameObject& root);

    void PlayMusic();
    void PlayGhostLaugh();
    void PlayClick();
    void PlayAttack();
    void PlayPutObject();
    void PlayGunshot();
    void PlayDoor();
    void PlayPlayerStep();
    void PlayGhostNotiSound();
    void GoToBedSound();
    // Stops every audio source on the player's object and its children.
    void StopAllSound();

    // While one lives, PlayClick plays nothing: for a tap the game makes on the player's behalf
    // (the pause taken when the window loses the focus), which the player did not make and should
    // not hear. Nested scopes are fine.
    class QuietClicks {
    public:
        QuietClicks();
        ~QuietClicks();
        QuietClicks(const QuietClicks&) = delete;
        QuietClicks& operator=(const QuietClicks&) = delete;

    private:
        engine::Ref<SoundManager> m_sound;
    };

    // Creation step: the base step, then `Instance` (a duplicate destroys its object), then every
    // audio source of the object and its children, the named sounds' too, takes `volume`.
    void Awake() override;
    // First-frame step: the base step (looping named sounds), then the music and the ghost's laugh.
    void Start() override;
    void Inspect(engine::Inspector& in) override;

private:
    void PlayOn(const engine::Ref<engine::AudioSource>& source, const Clip& clip);

    int m_quietClicks = 0;
};
