/*
 * Creates the panel layer of a match and connects its parts. Panels are built one after another on
 * a single canvas, and that order is also their stacking order. References between them are filled
 * in once both ends exist, and the returned MatchUi gives the scene plain pointers to the results.
 */
#include "game/scenes/MatchUiBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/scenes/HudBuilder.hpp"
#include "game/scenes/PanelBuilders.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/DefaultPanel.hpp"
#include "game/ui/ErrorPanel.hpp"
#include "game/ui/ExitPanel.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/GameWinPanel.hpp"
#include "game/ui/KYRViewManagement.hpp"
#include "game/ui/LoadAdsErrorBanner.hpp"
#include "game/ui/RestartPanel.hpp"
#include "game/ui/UnlimitedPanel.hpp"
#include "game/ui/UpgradePanel.hpp"

MatchUi BuildMatchUi(engine::Scene& scene, const MatchUiOptions& options) {
    MatchUi ui;
    // Found with inactive ones included: inside a construction batch nothing is awake yet, so
    // EventSystem::current() cannot tell whether the scene already has one.
    ui.eventSystem = engine::FindObjectOfType<engine::EventSystem>(true);
    if (!ui.eventSystem)
        ui.eventSystem = scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();

    engine::GameObject* guiObject = scene.CreateGameObject("GameGUIManager");
    ui.gui = guiObject->AddComponent<GameGUIManager>();

    engine::GameObject* canvasObject = scene.CreateGameObject("Canvas");
    // The sorting order is set in the configuring callback, together with the creation of the
    // component.
    ui.canvas = canvasObject->AddComponentWith<engine::Canvas>(
        [&](engine::Canvas& c) { c.sortingOrder = options.canvasOrder; });
    engine::Transform& canvas = canvasObject->transform();

    ui.defaultPanel = BuildDefaultPanel(canvas);
    // The HUD is built without its exit panel, since the exit box must come later to lie above it;
    // the link is made further down.
    ui.hud = BuildGamePlayPanel(canvas, options.isGhost);
    // Hidden only after it is fully built, so it is still registered with the view manager and the
    // GameGUIManager like a visible one.
    if (!options.hudVisible) ui.hud->gameObject().SetActive(false);
    ui.buildPanel = BuildBuildPanel(canvas);
    ui.upgradePanel = BuildUpgradePanel(canvas);
    ui.errorPanel = BuildErrorPanel(canvas);
    ui.gameOverPanel = BuildGameOverPanel(canvas, options.isGhost, options.onRestart, options.onClose);
    // The restart panel is not built here: it comes with the game-over panel, whose restartPanel
    // must therefore be set when BuildGameOverPanel returns.
    ui.restartPanel = ui.gameOverPanel->restartPanel->GetComponent<RestartPanel>();
    ui.gameWinPanel = BuildGameWinPanel(canvas, options.isGhost);
    ui.exitPanel = BuildExitPanel(canvas);
    ui.hud->exitPanel = &ui.exitPanel->gameObject();
    ui.adsErrorBanner = BuildLoadAdsErrorBanner(canvas);
    // Over the end screens: the scene loader opens it when Restart finds no heart left.
    ui.unlimitedPanel = UnlimitedPanel::Build(&canvas);

    ui.views = canvasObject->AddComponentWith<KYRViewManagement>([&](KYRViewManagement& m) {
        m._startingView = ui.defaultPanel;
        // Only these seven panels are managed as views. The restart panel, exit box, ad-error
        // banner and unlimited offer are left out, so the view manager is not given them to
        // switch.
        m._views = {engine::Ref<KYRView>(ui.defaultPanel), engine::Ref<KYRView>(ui.hud),
                    engine::Ref<KYRView>(ui.buildPanel),   engine::Ref<KYRView>(ui.upgradePanel),
                    engine::Ref<KYRView>(ui.errorPanel),   engine::Ref<KYRView>(ui.gameOverPanel),
                    engine::Ref<KYRView>(ui.gameWinPanel)};
    });

    // The manager was created before the panels, so its fields can only be filled now. In a
    // construction batch nothing has woken yet, and these are set before any panel looks them up.
    ui.gui->gamePlayPanel = ui.hud;
    ui.gui->buildPanel = ui.buildPanel;
    ui.gui->upgradePanel = ui.upgradePanel;
    ui.gui->gameOverPanel = ui.gameOverPanel;
    ui.gui->errorPanel = ui.errorPanel;
    return ui;
}
