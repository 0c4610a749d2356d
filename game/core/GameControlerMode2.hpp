#pragma once
// The second mode's match controller. When first enabled it rewrites the item records with the
// second mode's level formulas (the records stay so for the rest of the process); it pauses and
// resumes through the global time scale, and ends the match (game over, win) or revives the ghost,
// each through a full-screen advertisement. It never pauses a lost match: the game-over screen lies
// over a running match.
//
// Singleton discipline: the last one enabled wins (`Instance` is set when first enabled).
#include "engine/core/Component.hpp"

class GameControlerMode2 : public engine::Component {
public:
    ENGINE_COMPONENT(GameControlerMode2, engine::Component)

    // The controller of the running scene, or nullptr.
    static GameControlerMode2* Instance();

    // First enable: publishes Instance and applies the second mode's level formulas.
    void OnEnable() override;

    // Global time scale 0.
    void PauseGame();
    // Global time scale 1.
    void ResumeGame();
    // A full-screen ad; whether it played or failed, the game-over screen opens.
    void GameOver();
    // A full-screen ad; whether it played or failed, the win screen opens. Only the first call of a
    // match does anything.
    void GameWin();
    // A full-screen ad; when it completes the ghost (player "-1") gets one point below its full
    // health and the time scale becomes 1. A failed ad changes nothing.
    void ReviveGame();

    void Inspect(engine::Inspector& in) override;

private:
    bool m_registered = false;
    bool m_won = false;
};
