#pragma once
// Small widget makers shared by the panel builders, for the portrait reference canvas (720 x 1280
// units, y down). Every maker creates a child object with a RectTransform placed by `anchor` (0..1
// of the parent's rectangle), `at` (the centre's offset from that anchor) and `size`. Pictures and
// texts do not catch the pointer unless a maker says so, so that they never hide the game world or
// a button from a tap. Static texts made `localized` are translated when they wake.
#include <string>

#include "engine/core/Math.hpp"
#include "engine/ui/Label.hpp"

namespace engine {
class Button;
class GameObject;
class Image;
class Transform;
} // namespace engine

namespace widgets {

// Text colours and the dimmed backdrop used across the panels.
inline constexpr engine::Color kText = engine::Color::White();
inline constexpr engine::Color kTextSoft{0.82f, 0.85f, 0.93f, 1};
inline constexpr engine::Color kTextGold{1.0f, 0.84f, 0.29f, 1};
inline constexpr engine::Color kTextRed{1.0f, 0.42f, 0.38f, 1};
inline constexpr engine::Color kBackdrop{0.03f, 0.04f, 0.09f, 0.72f};
// Behind a screen that should hide the match (game over, the unlimited offer).
inline constexpr engine::Color kBackdropSolid{0.03f, 0.04f, 0.09f, 0.94f};

engine::GameObject* Node(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 at, engine::Vec2 size);
// An object stretched over its parent's whole rectangle.
engine::GameObject* Stretched(engine::Transform& parent, const std::string& name);
// A stretched plain rectangle of `color` that catches every tap (a modal panel's backdrop).
engine::Image* Backdrop(engine::Transform& parent, const std::string& name, engine::Color color = kBackdrop);
engine::Image* Picture(engine::Transform& parent, const std::string& name, const std::string& sprite,
                       engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size);
// A box drawn with the "panel" sprite; it catches taps (a window of a modal panel).
engine::Image* Box(engine::Transform& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                   engine::Vec2 size, const std::string& sprite = "panel");
engine::Label* Text(engine::Transform& parent, const std::string& name, const std::string& text,
                    engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size, float fontSize,
                    engine::Color color = kText, bool bold = false, bool localized = false,
                    engine::TextAlign align = engine::TextAlign::Center);
// A button drawn with `sprite`, with the standard animator states ("ButtonClickAnim" among them).
engine::Button* ButtonNode(engine::Transform& parent, const std::string& name, const std::string& sprite,
                           engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size);
// A button with a localized bold caption filling it.
engine::Button* CaptionButton(engine::Transform& parent, const std::string& name, const std::string& sprite,
                              const std::string& caption, engine::Vec2 anchor, engine::Vec2 at,
                              engine::Vec2 size, float fontSize = 36);
// The small advertisement badge in the top-right corner of a button.
engine::Image* AdBadge(engine::Transform& button, const std::string& name = "adsImage");
// Adds the standard animator states to `go` and makes `defaultState` the one played on enable.
void Animate(engine::GameObject& go, const std::string& defaultState = "Idle");

} // namespace widgets
