#pragma once
// "Back" and focus handling of the two scenes: which panels back closes, what it does when nothing is
// open, and the pause while the window is away (BackNavigation, FocusPause, QuitPanel).
namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine
class HeartPanel;
class QuitPanel;
struct MatchUi;

namespace scenes {

// The home screen: back closes the developer's ad test screen (`adTesting`, by its "CloseButton"),
// the unlimited offer or the quit question, and otherwise asks before quitting (a QuitPanel built
// over everything else on `canvas`).
QuitPanel* AddHomeNavigation(engine::Scene& scene, engine::Transform& canvas, HeartPanel* hearts,
                             engine::GameObject* adTesting = nullptr);
// A match: back closes the build and upgrade menus, the error panel, the exit box (cancel), the
// game-over screen (its back) and the restart panel (home), and otherwise opens the exit box through
// the HUD's exit button; losing the focus pauses through the HUD's pause button.
void AddMatchNavigation(engine::Scene& scene, const MatchUi& ui);

} // namespace scenes
