#pragma once
// The directory of a match scene's panels: direct references, set in the scene, through which match
// logic reaches the HUD, the menus, the end screens and the ghost's skill controls. It holds no
// behaviour of its own (its first-frame step does nothing).
//
// Singleton discipline: the last one created wins.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class GamePlayPanel;
class BuildPanel;
class UpgradePanel;
class GameOverPanel;
class ErrorPanel;
class ChoosePlayerPanel;
class GhostUpgradePanel;
class GhostButtonContainer;

class GameGUIManager : public engine::Component {
public:
    ENGINE_COMPONENT(GameGUIManager, engine::Component)

    // The directory of the running scene, or nullptr.
    static GameGUIManager* Instance();

    engine::Ref<GamePlayPanel> gamePlayPanel; // the match HUD
    engine::Ref<BuildPanel> buildPanel;
    engine::Ref<UpgradePanel> upgradePanel;
    engine::Ref<GameOverPanel> gameOverPanel;
    engine::Ref<ErrorPanel> errorPanel; // the build menu's refusal
    engine::Ref<ChoosePlayerPanel> choosePlayerPanel;
    engine::Ref<GhostUpgradePanel> ghostUpgradePanel;       // opened by the HUD's upgrade button
    engine::Ref<GhostButtonContainer> ghostButtonContainer; // the ghost's skill buttons

    // Creation step: becomes Instance.
    void Awake() override;
    void Inspect(engine::Inspector& in) override;
};
