#pragma once
// Minimal for now: the game's sound player with one operation per game event; the operations only
// note the event in the debug log ("sound: <event>"). The first instance wins and survives scene
// loads.
#include "game/services/KYRSoundManagement.hpp"

class SoundManager : public KYRSoundManagement {
public:
    ENGINE_COMPONENT(SoundManager, KYRSoundManagement)

    float volume = 1;

    // The live player, or nullptr.
    static SoundManager* Instance();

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
    void StopAllSound();

    void Awake() override;
    void Inspect(engine::Inspector& in) override;
};
