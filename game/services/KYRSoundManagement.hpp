#pragma once
// Minimal for now: the player of named sounds, with its singleton discipline (the first instance
// wins and survives scene loads) and `Play(name)`, which only notes the request in the debug log.
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "game/services/KYRSound.hpp"

class KYRSoundManagement : public engine::Component {
public:
    ENGINE_COMPONENT(KYRSoundManagement, engine::Component)

    std::vector<KYRSound> sounds;

    // The live player, or nullptr.
    static KYRSoundManagement* instance();

    // Plays the first sound named exactly `name`; an unknown name does nothing.
    void Play(const std::string& name);

    void Awake() override;
    void Inspect(engine::Inspector& in) override;

protected:
    // False when this object was a duplicate and is being destroyed.
    bool m_isLive = false;
};
