#pragma once
// A generic player of named sounds: each row of `sounds` gets its own audio source when the player
// is created, `Play(name)` starts one by name, and the looping rows start by themselves in the
// player's first-frame step.
//
// Singleton discipline: the first player created wins and survives scene loads; a later one
// destroys its own scene object in its creation step (and creates no sources).
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/services/KYRSound.hpp"

class KYRSoundManagement : public engine::Component {
public:
    ENGINE_COMPONENT(KYRSoundManagement, engine::Component)

    std::vector<KYRSound> sounds; // set in the scene, before the creation step

    // The live player, or nullptr.
    static KYRSoundManagement* instance();

    // Plays, from its start, the source of the first row named exactly `name` (case-sensitive); a
    // name that matches no row does nothing.
    void Play(const std::string& name);

    // Creation step: the singleton rule, then one new audio source on this object per row, with the
    // row's clip, volume and loop (never playing on its own when enabled).
    void Awake() override;
    // First-frame step: plays every looping row.
    void Start() override;
    void Inspect(engine::Inspector& in) override;

protected:
    // False when this object was a duplicate and is being destroyed.
    bool m_isLive = false;
};
