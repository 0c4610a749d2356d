#pragma once
// The second mode's panel directory: the base's references plus the simpler second-mode display.
// Its creation step registers it as GameGUIMode2's Instance only, not as GameGUIManager's, so a
// scene that needs GameGUIManager::Instance() (the second mode does, for the ghost's controls)
// carries a GameGUIManager of its own.
//
// Singleton discipline: the last one created wins.
#include "engine/core/Object.hpp"
#include "game/ui/GameGUIManager.hpp"

class GamePlayPanelMode2;

class GameGUIMode2 : public GameGUIManager {
public:
    ENGINE_COMPONENT(GameGUIMode2, GameGUIManager)

    // The second mode's directory, or nullptr.
    static GameGUIMode2* Instance();

    engine::Ref<GamePlayPanelMode2> gamePlayMode2Panel;

    // Replaces the base's creation step.
    void Awake() override;
    void Inspect(engine::Inspector& in) override;
};
