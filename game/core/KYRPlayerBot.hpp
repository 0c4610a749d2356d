#pragma once
// A computer-controlled sleeper of the second mode, registered under its room's numeric id. In its
// first frame it hides the upgrade hints over its room's slots (needShowUpdate false), makes its
// room's turrets fire twice as often (fireSpeed 2), takes no income doubler (x2Coin 1) and starts
// with 0 to 49 coins and 0 to 49 energy, drawn from the context's seeded generator. Its walk to
// bed is the scripted walk of its PersonMovement (isBot). It dies when the ghost touches its bed:
// its object is deactivated and its marker turns dead.
#include "engine/core/Object.hpp"
#include "game/core/KYRPlayer.hpp"

class KYRGhostPlayer;

class KYRPlayerBot : public KYRPlayer {
public:
    ENGINE_COMPONENT(KYRPlayerBot, KYRPlayer)

    static constexpr int kStartFundsBound = 50; // opening coins and energy are below this

    engine::Ref<KYRGhostPlayer> ghostPlayer; // the user's ghost; set in the scene

    // Registration first; a refused registration ends the step there.
    void Start() override;

    void Inspect(engine::Inspector& in) override;
};
