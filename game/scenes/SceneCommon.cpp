/*
 * Supplies the objects a scene starts from and two widget helpers. The scene-level functions each
 * create top-level objects in the scene they are given, while the label and button helpers take
 * their scene from the parent. Values are set in the callback of AddComponentWith where a
 * component needs its own settings.
 */
#include "game/scenes/SceneCommon.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/services/KYRTextLocalization.hpp"
#include "game/services/SaveTimePlay.hpp"
#include "game/services/SoundManager.hpp"

namespace scenes {

void AddPersistentServices(engine::Scene& scene) {
    scene.CreateGameObject("[KYRAds]")->AddComponent<KYRAds>();
    SoundManager::BuildStandard(*scene.CreateGameObject("[SoundManager]"));
    // Both periods are in seconds: 600 is ten minutes and 86400 is 24 hours.
    scene.CreateGameObject("[SaveTimePlay]")->AddComponentWith<SaveTimePlay>([](SaveTimePlay& s) {
        s.dayTimeToPlusPlay = 600;    // a heart comes back every ten minutes
        s.dayTimeToResetFree = 86400; // unlimited play lasts a day
    });
}

engine::Camera* AddMainCamera(engine::Scene& scene, float orthographicSize, engine::Vec3 position) {
    engine::GameObject* go = scene.CreateGameObject("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(position);
    return go->AddComponentWith<engine::Camera>([&](engine::Camera& c) {
        c.orthographicSize = orthographicSize;
        c.backgroundColor = engine::Color::Rgb(24, 22, 38);
    });
}

void AddEventSystem(engine::Scene& scene) {
    scene.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
}

engine::Canvas* AddScreenCanvas(engine::Scene& scene, const std::string& name, int sortingOrder) {
    engine::GameObject* go = scene.CreateGameObject(name);
    // The RectTransform is added before the Canvas, so the canvas object already has a rectangle
    // that its children can be placed against.
    go->AddComponent<engine::RectTransform>();
    return go->AddComponentWith<engine::Canvas>([&](engine::Canvas& c) { c.sortingOrder = sortingOrder; });
}

engine::Label* AddLabel(engine::Transform* parent, const std::string& name, const std::string& text,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size, float fontSize,
                        bool localize) {
    // `parent` is dereferenced at once, so it must not be null.
    engine::GameObject* go = parent->gameObject().scene().CreateGameObject(name, parent);
    go->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
    auto* label = go->AddComponentWith<engine::Label>([&](engine::Label& l) {
        l.text = text;
        l.fontSize = fontSize;
        l.color = engine::Color::White();
        l.raycastTarget = false;
    });
    // Comes after the label exists with its English text, which is the key for the translation.
    if (localize) go->AddComponent<KYRTextLocalization>();
    return label;
}

engine::Button* AddButton(engine::Transform* parent, const std::string& name, const std::string& caption,
                          engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                          const std::string& sprite, float fontSize) {
    engine::GameObject* go = parent->gameObject().scene().CreateGameObject(name, parent);
    go->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
    // The image is made first because the button needs it as its `targetGraphic`. Swapping the two
    // steps would leave nothing to point to.
    auto* image = go->AddComponentWith<engine::Image>([&](engine::Image& i) { i.sprite.name = sprite; });
    auto* button = go->AddComponentWith<engine::Button>([&](engine::Button& b) { b.targetGraphic = image; });
    // No default state is chosen here, so the animator keeps its own; `widgets::Animate` sets one
    // explicitly.
    go->AddComponent<engine::Animator>()->AddStandardStates();
    // With an empty caption there is no "Text" child, so code that looks for one must expect it to
    // be absent. Otherwise the label takes the button's full size and is localized, since
    // AddLabel's last argument is left at its default.
    if (!caption.empty()) {
        engine::Label* text =
            AddLabel(&go->transform(), "Text", caption, {0.5f, 0.5f}, {0, 0}, size, fontSize);
        text->bold = true;
    }
    return button;
}

} // namespace scenes
