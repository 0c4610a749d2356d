/*
 * Creates the basic interface objects the panel builders are put together from. Node and Stretched
 * make a child with a RectTransform, fixed or filling the parent; the other makers add an image,
 * label or button on top and return that component, so a caller can still adjust it. Objects
 * belong to the parent's scene, and the returned pointers are for wiring, not for deleting.
 */
#include "game/scenes/PanelWidgets.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/services/KYRTextLocalization.hpp"

namespace widgets {

engine::GameObject* Node(engine::Transform& parent, const std::string& name, engine::Vec2 anchor,
                         engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject* go = parent.gameObject().scene().CreateGameObject(name, &parent);
    go->AddComponent<engine::RectTransform>()->Place(anchor, at, size);
    return go;
}

engine::GameObject* Stretched(engine::Transform& parent, const std::string& name) {
    engine::GameObject* go = parent.gameObject().scene().CreateGameObject(name, &parent);
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

// No sprite is set, so the colour alone fills the rectangle. The pointer target is left as it is,
// unlike in Picture and Text, which turn it off.
engine::Image* Backdrop(engine::Transform& parent, const std::string& name, engine::Color color) {
    engine::GameObject* go = Stretched(parent, name);
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

engine::Image* Picture(engine::Transform& parent, const std::string& name, const std::string& sprite,
                       engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject* go = Node(parent, name, anchor, at, size);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = {sprite};
    // Keeps the sprite's proportions when `size` has a different shape; Box does not set this, so
    // its frame fills the whole rectangle.
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

engine::Image* Box(engine::Transform& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                   engine::Vec2 size, const std::string& sprite) {
    engine::GameObject* go = Node(parent, name, anchor, at, size);
    auto* image = go->AddComponent<engine::Image>();
    image->sprite = {sprite};
    return image;
}

engine::Label* Text(engine::Transform& parent, const std::string& name, const std::string& text,
                    engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size, float fontSize,
                    engine::Color color, bool bold, bool localized, engine::TextAlign align) {
    engine::GameObject* go = Node(parent, name, anchor, at, size);
    auto* label = go->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->alignment = align;
    label->raycastTarget = false;
    // Added after the text is set, because the translation starts from the label's text.
    if (localized) go->AddComponent<KYRTextLocalization>();
    return label;
}

// Call it once per object, since each call adds another Animator.
void Animate(engine::GameObject& go, const std::string& defaultState) {
    auto* animator = go.AddComponent<engine::Animator>();
    animator->AddStandardStates();
    animator->defaultState = defaultState;
}

engine::Button* ButtonNode(engine::Transform& parent, const std::string& name, const std::string& sprite,
                           engine::Vec2 anchor, engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject* go = Node(parent, name, anchor, at, size);
    // The background Image goes on the button's own object, where callers look it up with
    // GetComponent.
    go->AddComponent<engine::Image>()->sprite = {sprite};
    auto* button = go->AddComponent<engine::Button>();
    Animate(*go);
    return button;
}

engine::Button* CaptionButton(engine::Transform& parent, const std::string& name, const std::string& sprite,
                              const std::string& caption, engine::Vec2 anchor, engine::Vec2 at,
                              engine::Vec2 size, float fontSize) {
    engine::Button* button = ButtonNode(parent, name, sprite, anchor, at, size);
    // The caption leaves 12 units free left and right and 6 above and below: a 240 by 96 button
    // gets a 216 by 84 text area. A button must be larger than 24 by 12.
    Text(button->transform(), "Caption", caption, {0.5f, 0.5f}, {0, 0}, {size.x - 24, size.y - 12}, fontSize,
         kText, true, true);
    return button;
}

engine::Image* AdBadge(engine::Transform& button, const std::string& name) {
    // The centre is 14 units in from the corner but half the badge is 24, so it sticks out by 10
    // at the top and right.
    return Picture(button, name, "ad", {1, 0}, {-14, 14}, {48, 48});
}

} // namespace widgets
