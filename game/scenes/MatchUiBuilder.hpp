#pragma once
// Assembles the whole panel layer of a match scene: an EventSystem (unless the scene has one), the
// panel directory (GameGUIManager, created first so that the panels find it when they wake), a
// portrait screen-space canvas holding, bottom to top, the default panel, the HUD, the build and
// upgrade menus, the error panel, the game-over and win screens, the exit confirmation, the
// ad-error banner and the unlimited-play offer (what Restart opens when no heart is left), and the
// panel manager with the default panel as its starting panel.
#include <functional>

namespace engine {
class Canvas;
class EventSystem;
class Scene;
} // namespace engine
class BuildPanel;
class DefaultPanel;
class ErrorPanel;
class ExitPanel;
class GameGUIManager;
class GameOverPanel;
class GamePlayPanel;
class GameWinPanel;
class KYRViewManagement;
class LoadAdsErrorBanner;
class RestartPanel;
class UnlimitedPanel;
class UpgradePanel;

struct MatchUiOptions {
    bool isGhost = false;   // the HUD's variant and the end screens' GhostMode (second mode)
    bool hudVisible = true; // false: the HUD starts hidden (character selection shows it)
    int canvasOrder = 100;  // the canvas' sortingOrder
    // What the restart panel's buttons do, bound by the scene (for example: load the match again;
    // go home). Empty: nothing beyond the panel's own empty handlers.
    std::function<void()> onRestart;
    std::function<void()> onClose;
};

struct MatchUi {
    engine::Canvas* canvas = nullptr;
    engine::EventSystem* eventSystem = nullptr; // the scene's, whether made here or found
    GameGUIManager* gui = nullptr;
    KYRViewManagement* views = nullptr;
    DefaultPanel* defaultPanel = nullptr;
    GamePlayPanel* hud = nullptr;
    BuildPanel* buildPanel = nullptr;
    UpgradePanel* upgradePanel = nullptr;
    ErrorPanel* errorPanel = nullptr;
    GameOverPanel* gameOverPanel = nullptr;
    RestartPanel* restartPanel = nullptr;
    GameWinPanel* gameWinPanel = nullptr;
    ExitPanel* exitPanel = nullptr;
    LoadAdsErrorBanner* adsErrorBanner = nullptr;
    UnlimitedPanel* unlimitedPanel = nullptr;
};

MatchUi BuildMatchUi(engine::Scene& scene, const MatchUiOptions& options = {});
