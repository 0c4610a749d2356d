/*
 * Describes the objects that items are made of, as functions that fill an empty root object. View,
 * Burst and FloatingText return such functions for a family of templates, while the click button,
 * door bar, repair marker and bullet have one each. RegisterItemTemplates files them under their
 * paths, and the views refer to other templates by looking them up while being built.
 * UseShippedEffects then hands the shared effects to the manager that is passed in.
 */
#include "game/items/ItemTemplates.hpp"

#include <functional>
#include <string>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/items/CoinFloatingTextParent.hpp"
#include "game/items/EffectBurst.hpp"
#include "game/items/HealthSliderParent.hpp"
#include "game/items/KYRBedItemView.hpp"
#include "game/items/KYRBoosterItemView.hpp"
#include "game/items/KYRBullet.hpp"
#include "game/items/KYRDoorItemView.hpp"
#include "game/items/KYREmptyItemView.hpp"
#include "game/items/KYREnergyItemView.hpp"
#include "game/items/KYRFridgeItemView.hpp"
#include "game/items/KYRFxDefaultManager.hpp"
#include "game/items/KYRGamingItemView.hpp"
#include "game/items/KYRItemViewClick.hpp"
#include "game/items/KYRRecoveryItemView.hpp"
#include "game/items/KYRServiceItemView.hpp"
#include "game/items/KYRStoneCoinItemView.hpp"
#include "game/items/KYRWeaponItemView.hpp"

namespace {

using engine::GameObject;
using engine::SortingLayer;
using engine::Vec2;
using engine::Vec3;

constexpr float kUnitsPerPixel = 0.01f; // world units per canvas unit of the small world canvases
constexpr Vec2 kItemSize{1, 1};         // an item's picture, in world units before the slot's scale

engine::SpriteRenderer* AddSprite(GameObject& go, const std::string& sprite, Vec2 size, int layer,
                                  int order = 0) {
    auto* r = go.AddComponent<engine::SpriteRenderer>();
    r->sprite.name = sprite;
    r->size = size;
    r->sortingLayer = layer;
    r->sortingOrder = order;
    return r;
}

GameObject* Child(GameObject& parent, const char* name, Vec3 at = {}) {
    GameObject* go = parent.scene().CreateGameObject(name, &parent.transform());
    go->transform().SetLocalPosition(at);
    return go;
}

// Converts a size in world units to canvas units, so 1.2 by 0.36 becomes 120 by 36. Font sizes on
// such a canvas are in the same small units: 30 is about 0.3 world units.
engine::Canvas* AddWorldCanvas(GameObject& go, Vec2 worldSize, int layer, int order = 0) {
    auto* canvas = go.AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    canvas->worldUnitsPerPixel = kUnitsPerPixel;
    canvas->size = {worldSize.x / kUnitsPerPixel, worldSize.y / kUnitsPerPixel};
    canvas->sortingLayer = layer;
    canvas->sortingOrder = order;
    return canvas;
}

// Resolved when the template is built, so that registration order does not matter.
const engine::Template* Find(const char* path) {
    return engine::Resources::LoadTemplate(path);
}

// A view template: the view component (with `init` setting its fields) on a root that shows
// `sprite`.
template <class V>
std::function<void(GameObject&)> View(const char* sprite, std::function<void(V&)> init = {}) {
    // The returned function runs later, so it captures by value. Only the pointer to the sprite
    // name is copied, which is why the name must be a literal or otherwise outlive the
    // registration.
    return [sprite, init](GameObject& root) {
        AddSprite(root, sprite, kItemSize, SortingLayer::Items);
        root.AddComponentWith<V>([&](V& v) {
            // Views without references to other templates pass no init, and calling an empty
            // std::function would throw.
            if (init) init(v);
        });
    };
}

// A short animated sprite effect.
std::function<void(GameObject&)> Burst(const char* sprite, float size, float duration, float from, float to,
                                       float endAlpha, float spin = 0) {
    // Everything is copied into the function because it runs after Burst has returned. The size is
    // the picture at scale 1, and from and to multiply it: size 1.4 going from 0.3 to 1.6 grows
    // from 0.42 to 2.24 world units.
    return [=](GameObject& root) {
        AddSprite(root, sprite, {size, size}, SortingLayer::Effects);
        root.AddComponentWith<EffectBurst>([&](EffectBurst& b) {
            b.duration = duration;
            b.startScale = from;
            b.endScale = to;
            b.endAlpha = endAlpha;
            b.spin = spin;
        });
    };
}

// The rising "+amount" text with its icon.
std::function<void(GameObject&)> FloatingText(const char* icon) {
    return [icon](GameObject& root) {
        GameObject* iconGo = Child(root, "Icon", {-0.22f, 0.45f, 0});
        // Order 1 here and 2 for the text canvas put both above plain effect sprites of the same
        // layer, with the text over the icon.
        auto* sprite = AddSprite(*iconGo, icon, {0.36f, 0.36f}, SortingLayer::Effects, 1);
        // Wide enough for four digits on one line; left-aligned, so the text starts beside the icon.
        GameObject* textGo = Child(root, "Text", {0.5f, 0.45f, 0});
        AddWorldCanvas(*textGo, {1.2f, 0.36f}, SortingLayer::Effects, 2);
        GameObject* labelGo = Child(*textGo, "Label");
        labelGo->AddComponent<engine::RectTransform>()->Stretch();
        auto* label = labelGo->AddComponent<engine::Label>();
        // Only a placeholder until UpdateText replaces it.
        label->text = "+0";
        label->fontSize = 30;
        label->bold = true;
        label->alignment = engine::TextAlign::Left;
        label->color = engine::Color::Rgb(255, 236, 140);
        label->raycastTarget = false;
        // The component sits on the root and moves the root, so the icon and the text rise
        // together; the two links are needed for the fade and for changing the content.
        root.AddComponentWith<CoinFloatingTextParent>([&](CoinFloatingTextParent& t) {
            t.cointext = label;
            t.spriteRenderer = sprite;
        });
    };
}

// The invisible button over an item that opens its build menu.
void ClickCatcher(GameObject& root) {
    auto* click = root.AddComponent<KYRItemViewClick>();
    // Order 1 places the button's canvas above the item's own picture, which is at order 0 of the
    // same layer.
    AddWorldCanvas(root, kItemSize, SortingLayer::Items, 1);
    GameObject* hit = Child(root, "Hit");
    hit->AddComponent<engine::RectTransform>()->Stretch();
    auto* image = hit->AddComponent<engine::Image>();
    // The image is invisible but must stay a target for the pointer, so raycastTarget is not
    // switched off here as it is for the badge and the bars.
    image->color = engine::Color::Clear();
    auto* button = hit->AddComponent<engine::Button>();
    button->targetGraphic = image;
    // The listener keeps a Ref and asks it on each click, so a component that is gone by then is
    // skipped instead of being reached through a stale pointer.
    engine::Ref<KYRItemViewClick> target(click);
    button->onClick.AddListener([target] {
        if (KYRItemViewClick* c = target.Get()) c->OnClickButton();
    });
}

// The turret's level, a number in a gold disc at its lower right; the view keeps it upright.
void WeaponLevelBadge(GameObject& root) {
    GameObject* badge = Child(root, "LevelBadge", {0.34f, -0.34f, 0});
    // Order 3 keeps the badge above the stun and bullet sprites, which use order 0 of this layer.
    AddWorldCanvas(*badge, {0.36f, 0.36f}, SortingLayer::Effects, 3);
    GameObject* disc = Child(*badge, "Disc");
    disc->AddComponent<engine::RectTransform>()->Stretch();
    auto* image = disc->AddComponent<engine::Image>();
    image->sprite.name = "circle";
    image->color = engine::Color::Rgb(255, 200, 60);
    // Neither the disc nor the number takes the pointer, so the badge does not block clicks on the
    // turret.
    image->raycastTarget = false;
    GameObject* labelGo = Child(*badge, "levelText");
    labelGo->AddComponent<engine::RectTransform>()->Stretch();
    auto* label = labelGo->AddComponent<engine::Label>();
    label->fontSize = 24;
    label->bold = true;
    label->color = engine::Color::Rgb(40, 30, 10);
    label->raycastTarget = false;
    // Links the badge to the view, which must already be on the root; without it the badge would
    // be built but no view would hold a link to it.
    if (auto* view = root.GetComponent<KYRWeaponItemView>()) {
        view->levelBadge = &badge->transform();
        view->levelText = label;
    }
}

void DoorHealthSlider(GameObject& root) {
    // The bar is raised by 0.62, more than half the height of the 1-unit item picture, so it sits
    // near the top edge of the door and not across its middle.
    HealthSliderParent::BuildBar(root, "slider_fill", {0.9f, 0.14f}, {0, 0.62f, 0});
}

void DoorRepairMarker(GameObject& root) {
    GameObject* hammer = Child(root, "Hammer", {0.34f, 0.34f, 0});
    AddSprite(*hammer, "fix", {0.45f, 0.45f}, SortingLayer::Effects);
    auto* animator = hammer->AddComponent<engine::Animator>();
    animator->AddState({"Hammer", engine::AnimatorEffect::Bob, 0.4f, true, 0.08f, ""});
}

void Bullet(GameObject& root) {
    auto* sprite = AddSprite(root, "bullet", {0.25f, 0.25f}, SortingLayer::Effects);
    root.AddComponentWith<KYRBullet>([sprite](KYRBullet& b) { b.spriteBullet = sprite; });
}

} // namespace

// Fills the registry of the current context only, so another context needs its own call.
void RegisterItemTemplates() {
    using namespace ItemTemplates;
    engine::TemplateRegistry& t = engine::Context::Current().Templates();

    // The lookups stand inside the init function, which runs when the view is built. That is why
    // the door view may name the slider and the marker, although both are registered further down.
    t.Register(kDoorView, View<KYRDoorItemView>("door", [](KYRDoorItemView& v) {
                   v.healthSlider = Find(kDoorSlider);
                   v.fixDoor = Find(kDoorRepairMarker);
               }));
    t.Register(kBedView, View<KYRBedItemView>(
                             "bed", [](KYRBedItemView& v) { v.coinTextFloatingParent = Find(kCoinText); }));
    t.Register(kStoneView, View<KYRStoneCoinItemView>("stone", [](KYRStoneCoinItemView& v) {
                   v.coinTextFloatingParent = Find(kCoinText);
               }));
    t.Register(kGamingView, View<KYRGamingItemView>("gaming", [](KYRGamingItemView& v) {
                   v.energyTextFloatingParent = Find(kEnergyText);
               }));
    t.Register(kEnergyView, View<KYREnergyItemView>("energy", [](KYREnergyItemView& v) {
                   v.energyTextFloatingParent = Find(kEnergyText);
               }));
    // A function of its own is needed because two steps share one root: the view is built first,
    // and the badge then finds it there.
    t.Register(kWeaponView, [](GameObject& root) {
        View<KYRWeaponItemView>("weapon", [](KYRWeaponItemView& v) {
            v.bulletTemplate = Find(kBullet);
            v.stunTemplate = Find(kStun);
        })(root);
        WeaponLevelBadge(root);
    });
    t.Register(kFridgeView, View<KYRFridgeItemView>("fridge"));
    t.Register(kBoosterView, View<KYRBoosterItemView>("booster"));
    t.Register(kServiceView, View<KYRServiceItemView>("service"));
    t.Register(kRecoveryView, View<KYRRecoveryItemView>("recovery"));
    t.Register(kEmptyView, View<KYREmptyItemView>("slot"));
    // The same view class as the empty slot, with a different picture.
    t.Register(kEmptyBedView, View<KYREmptyItemView>("bed_empty"));

    t.Register(kCoinText, FloatingText("coin"));
    t.Register(kEnergyText, FloatingText("energy"));
    t.Register(kDoorSlider, &DoorHealthSlider);
    t.Register(kDoorRepairMarker, &DoorRepairMarker);
    t.Register(kBullet, &Bullet);
    // Turning in place; it keeps the scale it is given (the turret shrinks the one it keeps).
    t.Register(kStun, Burst("stun", 0.7f, 1.0f, 1.0f, 1.0f, 1.0f, 360.0f));

    // Grows from 0.36 to 0.66 world units in 0.3 seconds and ends at alpha 0.3, so it stays
    // faintly visible until the pool takes it back.
    t.Register(kAttachBuiding, Burst("hit", 0.6f, 0.3f, 0.6f, 1.1f, 0.3f));
    t.Register(kButtonOnClickItemView, &ClickCatcher);
    t.Register(kUpgradeEffect, Burst("upgrade", 0.9f, 1.0f, 0.5f, 1.4f, 0.0f));
    // The growth is eased and so fastest at the start: halfway through its 0.8 seconds three
    // quarters of it is done, a scale of 1.275 on the way from 0.3 to 1.6.
    t.Register(kBigExposion, Burst("explosion", 1.4f, 0.8f, 0.3f, 1.6f, 0.0f));
    t.Register(kBulletExposion, Burst("explosion", 0.5f, 0.5f, 0.4f, 1.2f, 0.0f));
    // Ends at alpha 0.3, not 0, so a faint picture remains for as long as the object is out.
    t.Register(kGhostDead, Burst("ghost_dead", 1.0f, 1.0f, 0.6f, 1.2f, 0.3f));
}

// The lookups happen at the moment of this call, unlike those in the view templates, so the
// templates have to be registered beforehand. It replaces whatever the six fields held.
void UseShippedEffects(KYRFxDefaultManager& fx) {
    using namespace ItemTemplates;
    fx.attachBuiding = Find(kAttachBuiding);
    fx.buttonOnClickItemView = Find(kButtonOnClickItemView);
    fx.upgradeEffect = Find(kUpgradeEffect);
    fx.bigExposion = Find(kBigExposion);
    fx.bulletExposion = Find(kBulletExposion);
    fx.ghostDead = Find(kGhostDead);
}
