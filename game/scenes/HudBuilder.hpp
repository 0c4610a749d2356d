#pragma once
// Builds the match HUD (GamePlayPanel) under a portrait screen-space canvas, every field wired:
// - along the top, a bar with the coin count (and, for the sleeper, the energy count), the pause
//   button (pause/play sprites) and the exit button; below it the wave counter;
// - in the upper middle, the ghost notification banner, the person line and the countdown panel
//   (all hidden until the match shows them);
// - down the right edge, clear of the joystick in the bottom-left corner, the variant's buttons:
//   sleeper: door service (with its cooldown dial and seconds), income doubler, coin gift;
//   ghost: awake skill (with its dial and ad badge), income doubler, ghost upgrade.
// Every button plays "ButtonClickAnim". `exitPanel` (an object carrying an ExitPanel, normally
// BuildExitPanel's) becomes the HUD's exit confirmation; it may be null and set later.
namespace engine {
class GameObject;
class Transform;
} // namespace engine
class GamePlayPanel;

GamePlayPanel* BuildGamePlayPanel(engine::Transform& canvas, bool isGhost,
                                  engine::GameObject* exitPanel = nullptr);
