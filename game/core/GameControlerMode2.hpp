#pragma once
// Minimal for now: the second mode's match controller as the HUD and the end screens call it:
// pausing and resuming through the global time scale, and the full-screen advertisement in front of
// the game-over screen, the win screen and the revive. The rewrite of the item level formulas and
// the sleeper markers come with the second mode.
//
// Singleton discipline: the last one enabled wins (`Instance` is set when first enabled).
#include "engine/core/Component.hpp"

class GameControlerMode2 : public engine::Component {
public:
    ENGINE_COMPONENT(GameControlerMode2, engine::Component)

    // The controller of the running scene, or nullptr.
    static GameControlerMode2* Instance();

    void OnEnable() override;

    // Global time scale 0.
    void PauseGame();
    // Global time scale 1.
    void ResumeGame();
    // A full-screen ad; whether it played or failed, the game-over screen opens.
    void GameOver();
    // A full-screen ad; whether it played or failed, the win screen opens.
    void GameWin();
    // A full-screen ad; when it completes the ghost (player "-1") gets one point below its full
    // health and the time scale becomes 1. A failed ad changes nothing.
    void ReviveGame();

    void Inspect(engine::Inspector& in) override;

private:
    bool m_registered = false;
};
