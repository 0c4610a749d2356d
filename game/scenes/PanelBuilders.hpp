#pragma once
// Builders of the match scene's panels on a portrait screen-space canvas (720 x 1280 units), every
// field wired, readable at phone size. Managed panels and the exit box are built hidden; their
// Animators carry the standard states, so "Hide" (and, on opening, "Show") play as short fades, and
// every button plays "ButtonClickAnim". Static texts are localized. Call them inside a scene
// builder (or any construction batch): the components wake once the whole scene exists.
#include <functional>

namespace engine {
class Transform;
struct Template;
} // namespace engine
class BuildPanel;
class DefaultPanel;
class ErrorPanel;
class ExitPanel;
class GameOverPanel;
class GameWinPanel;
class LoadAdsErrorBanner;
class RestartPanel;
class UpgradePanel;

// The build menu's entry templates.
struct BuildMenuTemplates {
    const engine::Template* buildItem = nullptr;
    const engine::Template* buildItemFree = nullptr;
    const engine::Template* removeItem = nullptr;
    const engine::Template* maxUpgradeItem = nullptr;
};
// Template paths of the entries ("UI/ItemBuildUI" …).
inline constexpr const char* kBuildItemTemplate = "UI/ItemBuildUI";
inline constexpr const char* kBuildItemFreeTemplate = "UI/ItemBuildUIFree";
inline constexpr const char* kRemoveItemTemplate = "UI/ItemRemoveUI";
inline constexpr const char* kMaxUpgradeItemTemplate = "UI/ItemMaxUpgradeUI";

// Registers (or re-registers) the four entry templates in the running context: a row 170 units
// high with the record's icon, name and description, the price (paid entry), and the entry's button
// on the right ("Build", "Free" with the ad badge, "Remove ", "Maximum").
BuildMenuTemplates RegisterBuildMenuTemplates();

// The starting panel of the manager: an empty panel over the canvas.
DefaultPanel* BuildDefaultPanel(engine::Transform& canvas);
// A dimmed screen with a bottom sheet: the title, a close button wired to OnCloseButtonClick and a
// vertical scroll list (`buildItemParent`) for the entries; the templates are registered here.
BuildPanel* BuildBuildPanel(engine::Transform& canvas);
UpgradePanel* BuildUpgradePanel(engine::Transform& canvas);
// A message box in the middle of the screen.
ErrorPanel* BuildErrorPanel(engine::Transform& canvas);
// The exit confirmation (its box hidden), with the LoadScene that takes the user home.
ExitPanel* BuildExitPanel(engine::Transform& canvas);
// The restart box at the bottom of `parent` (hidden). `onRestart` and `onClose` are what its two
// buttons do besides the panel's own (empty) handlers; either may be empty.
RestartPanel* BuildRestartPanel(engine::Transform& parent, std::function<void()> onRestart,
                                std::function<void()> onClose);
// The game-over screen: title, the revive countdown, the resume button (with the ad badge) and the
// back button, and below them its restart panel (BuildRestartPanel with the two bindings).
GameOverPanel* BuildGameOverPanel(engine::Transform& canvas, bool ghostMode, std::function<void()> onRestart,
                                  std::function<void()> onClose);
// The win screen with replay and home, and the LoadScene they use.
GameWinPanel* BuildGameWinPanel(engine::Transform& canvas, bool ghostMode);
// The ad-error banner (hidden) near the top of the screen; the holder object stays active.
LoadAdsErrorBanner* BuildLoadAdsErrorBanner(engine::Transform& canvas);
