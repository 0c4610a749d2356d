#pragma once
// Runs a first-mode match from the first frame to the end: a 1-second settle, a 30-second
// countdown in which the user's sleeper walks to a bed, then up to 99 waves in which the automatic
// ghost comes for the sleeper. Between waves: the outcome, an interstitial advertisement and a
// 10-second rest. When the ghost wins, the match waits on the game-over screen until the user
// revives (ReviveGame), then goes on with the next wave. It also pauses and resumes the whole game
// through the global time scale; every wait here is in scaled time, so a pause freezes the flow.
//
// Singleton discipline: the last one created wins. Its creation step needs KYRItemConfigManager's
// instance (it applies the first mode's level formulas to the records).
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/core/KYRGame1Mission.hpp"
#include "game/services/KYRMono.hpp"

namespace engine {
class Transform;
}
class KYRPlayer;
class KYRAutoGhost;

class KYRGameController : public KYRMono {
public:
    ENGINE_COMPONENT(KYRGameController, KYRMono)

    static constexpr int kWaveCount = 99;

    static KYRGameController* Instance();

    engine::Ref<engine::Transform> GhostHome;  // where the ghost goes back to; set in the scene
    std::vector<KYRGame1Mission> missions;     // the wave table, in play order
    bool needWattingToSleep = true;            // the start countdown may still wait for the sleeper
    bool isCountDownFinish = false;            // the current countdown has run out
    bool isWaitingToConitnueGhostPlay = false; // a revive was granted; cleared as the next wave begins

    // Creation step: Instance, the wave table (appended to what the list holds), the level formulas.
    void Awake() override;
    // First-frame step: StartGame().
    void Start() override;
    // Stops every routine of the controller and starts the match routine.
    void StartGame();
    void PauseGame();
    void ResumeGame();
    // The revive after a lost wave: the ghost goes home, the sleeper's bed and door (layer 0 of
    // each) are revived, and the match routine may go on.
    void ReviveGame();

    // Appends the 99 generated waves to `list`.
    static void BuildMissions(std::vector<KYRGame1Mission>& list);

    void Inspect(engine::Inspector& in) override;

private:
    engine::Routine AttachProcess();
    engine::Routine CountDownToWake(float time, bool isStarting);
    engine::Routine WaitingToSleep(engine::Ref<KYRPlayer> player);
    engine::Routine WaitToFinishCountDown();
    engine::Routine WaitToConfirmToConinue(engine::Ref<KYRAutoGhost> ghost);
    engine::Routine WaitForFullAds();
};
