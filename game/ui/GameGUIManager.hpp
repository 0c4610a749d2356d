#pragma once
// Minimal for now: the directory of a match scene's panels, through which match logic reaches them.
// Set in the scene. Singleton discipline: the last one created wins.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class GamePlayPanel;
class BuildPanel;
class GameOverPanel;

class GameGUIManager : public engine::Component {
public:
    ENGINE_COMPONENT(GameGUIManager, engine::Component)

    static GameGUIManager* Instance();

    engine::Ref<GamePlayPanel> gamePlayPanel;
    engine::Ref<BuildPanel> buildPanel;
    engine::Ref<GameOverPanel> gameOverPanel;

    void Awake() override;
    void Inspect(engine::Inspector& in) override;
};
