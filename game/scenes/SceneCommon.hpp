#pragma once
// Pieces every scene of the game is built from: the objects that survive scene loads (the ad
// facade, the sound player, the play-time keeper; the first copy wins, later copies remove
// themselves, so any scene can be started directly), the main camera, the event system and the
// screen canvas, and small widget helpers for the builders.
#include <functional>
#include <string>

#include "engine/core/Math.hpp"

namespace engine {
class Button;
class Camera;
class Canvas;
class GameObject;
class Label;
class Scene;
class Transform;
} // namespace engine

namespace scenes {

// The survivors: KYRAds, SoundManager, SaveTimePlay.
void AddPersistentServices(engine::Scene& scene);
engine::Camera* AddMainCamera(engine::Scene& scene, float orthographicSize, engine::Vec3 position = {});
void AddEventSystem(engine::Scene& scene);
// A screen-space canvas ("Canvas") filling the 720 x 1280 reference canvas.
engine::Canvas* AddScreenCanvas(engine::Scene& scene, const std::string& name = "Canvas",
                                int sortingOrder = 0);

// A label under `parent`, placed by anchor/position/size in canvas units; its text is localized
// when `localize` (the English text is the key).
engine::Label* AddLabel(engine::Transform* parent, const std::string& name, const std::string& text,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize,
                        bool localize = true);
// A button with a background sprite and a centred caption ("Text" child), and the
// "ButtonClickAnim" / "Hide" animator states.
engine::Button* AddButton(engine::Transform* parent, const std::string& name, const std::string& caption,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                          const std::string& sprite = "button_green", float fontSize = 36);

} // namespace scenes
