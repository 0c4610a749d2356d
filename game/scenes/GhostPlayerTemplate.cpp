/*
 * Assembles the second mode's ghost on an object the caller supplies. The looks, the effects, the
 * health bar and the level bar become child objects first, because the KYRGhostPlayer added to the
 * root afterwards stores pointers to them. The level component then receives that ghost, and the
 * collider, the rigid body and the movement complete the root. Tuning values are copied once
 * during the build, so a later change to the GhostTuning has no effect on the ghost.
 */
#include "game/scenes/GhostPlayerTemplate.hpp"

#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GhostLevelSliderParent.hpp"
#include "game/core/GhostMovement.hpp"
#include "game/core/GhostPlayerLevel.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/items/HealthSliderParent.hpp"
#include "game/items/ItemTemplates.hpp"

namespace {

using engine::GameObject;

// Builds one hidden effect picture as a child of `root`, so it travels with the ghost; `at` is
// relative to the root and `size` is the side of a square. The caller keeps the returned object to
// switch it on.
GameObject* Effect(GameObject& root, const char* name, const char* sprite, engine::Vec3 at, float size,
                   engine::Color color) {
    GameObject* go = root.scene().CreateGameObject(name, &root.transform());
    go->transform().SetLocalPosition(at);
    go->AddComponentWith<engine::SpriteRenderer>([&](engine::SpriteRenderer& s) {
        s.sprite.name = sprite;
        s.size = {size, size};
        s.sortingLayer = engine::SortingLayer::Characters;
        // The looks share this sorting layer and leave their order at the default, so this number
        // alone decides how an effect sorts against the body.
        s.sortingOrder = 5;
        s.color = color;
    });
    auto* anim = go->AddComponent<engine::Animator>();
    anim->AddStandardStates();
    anim->defaultState = "walk";
    go->SetActive(false);
    return go;
}

// Puts the slider and the badge under one holder, whose GhostLevelSliderParent is given both the
// slider and the label. The holder itself stays at the root's origin, so the heights here are
// measured from the ghost's centre.
GhostLevelSliderParent* LevelBar(GameObject& root) {
    GameObject* holder = root.scene().CreateGameObject("LevelBar", &root.transform());
    engine::Slider* slider =
        HealthSliderParent::BuildSlider(*holder, "slider_fill", {1.0f, 0.12f}, {0.1f, 0.92f, 0});
    // The level number at the bar's left end, on a small canvas of its own.
    GameObject* badge = root.scene().CreateGameObject("LevelBadge", &holder->transform());
    badge->transform().SetLocalPosition({-0.52f, 0.92f, 0});
    auto* canvas = badge->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::WorldSpace;
    // Converts canvas pixels to world units: the 30 by 30 canvas measures 0.3 by 0.3 units, and
    // the 24 pixel text is about 0.24 units high. Changing the scale resizes the badge and its
    // text together.
    canvas->worldUnitsPerPixel = 0.01f;
    canvas->size = {30, 30};
    canvas->sortingLayer = engine::SortingLayer::Overlay;
    GameObject* labelGo = root.scene().CreateGameObject("levelText", &badge->transform());
    labelGo->AddComponent<engine::RectTransform>()->Stretch();
    auto* label = labelGo->AddComponentWith<engine::Label>([](engine::Label& l) {
        l.text = "1";
        l.fontSize = 24;
        l.bold = true;
        l.color = engine::Color::Rgb(170, 220, 255);
        l.raycastTarget = false;
    });
    return holder->AddComponentWith<GhostLevelSliderParent>([&](GhostLevelSliderParent& g) {
        g.slider = slider;
        g.levelText = label;
    });
}

// The name is resolved once, when the ghost is built, so the scene must name its layers before
// calling BuildGhostPlayer; a layer named later does not reach the stored mask.
engine::LayerMask Mask(const char* name) {
    return engine::LayerMask::FromLayer(engine::Layers::NameToLayer(name));
}

} // namespace

// Expects a fresh root: components and children are added without checking for existing ones, so a
// second call on the same object would double them.
KYRGhostPlayer* BuildGhostPlayer(GameObject& root, const GhostTuning& tuning) {
    std::vector<engine::Ref<engine::Animator>> looks;
    for (int i = 0; i < GhostPlayerTemplate::kLooks; ++i) {
        // One string names both the child object and its sprite, so each look needs a picture
        // called "ghost0", "ghost1" or "ghost2". The same number is the look's index in
        // `animators`.
        const std::string name = "ghost" + std::to_string(i);
        GameObject* look = root.scene().CreateGameObject(name, &root.transform());
        look->AddComponentWith<engine::SpriteRenderer>([&](engine::SpriteRenderer& s) {
            s.sprite.name = name;
            s.size = {1.1f, 1.1f};
            s.sortingLayer = engine::SortingLayer::Characters;
            s.color = engine::Color{1, 1, 1, 0.92f};
        });
        auto* animator = look->AddComponent<engine::Animator>();
        animator->AddStandardStates();
        looks.emplace_back(animator);
        // Exactly one look starts visible; the others are complete but inactive, so changing the
        // look only means switching objects.
        if (i > 0) look->SetActive(false);
    }
    GameObject* awake = Effect(root, "awakeEffect", "spark", {0, 0.1f, 0}, 1.5f, {1, 0.9f, 0.4f, 0.8f});
    GameObject* attack =
        Effect(root, "attackEffect", "sword", {0.45f, 0.35f, 0}, 0.5f, engine::Color::White());
    GameObject* shield = Effect(root, "shieldEffect", "shield", {0, 0, 0}, 1.4f, {0.6f, 0.85f, 1, 0.6f});
    HealthSliderParent* health =
        HealthSliderParent::BuildBar(root, "bar_fill", {1.0f, 0.14f}, {0.1f, 0.75f, 0});
    GhostLevelSliderParent* level = LevelBar(root);

    auto* ghost = root.AddComponentWith<KYRGhostPlayer>([&](KYRGhostPlayer& g) {
        g.roomId = "-1";
        g.displayName = "ghost";
        g.animators = looks;
        g.healthSlider = health;
        g.levelSlider = level;
        g.coinFloatingTextParent = engine::Resources::LoadTemplate(ItemTemplates::kCoinText);
        g.coinSprite.name = "coin";
        g.awakeEffect = awake;
        g.attackEffect = attack;
        g.shieldEffect = shield;
        g.remainingTime = tuning.gainPeriod;
        g.remainingAttackTime = tuning.attackCooldown;
        g.attachSpeed = tuning.attachSpeed;
    });
    root.AddComponentWith<GhostPlayerLevel>([&](GhostPlayerLevel& l) { l.ghost = ghost; });
    root.AddComponentWith<engine::BoxCollider2D>([&](engine::BoxCollider2D& b) {
        // With the default 0.6 the box is smaller than the 1.1 unit picture and passes a door gap
        // of width 1 with 0.2 to spare on each side.
        b.SetSize({tuning.boxSize, tuning.boxSize});
    });
    root.AddComponentWith<engine::Rigidbody2D>(
        [](engine::Rigidbody2D& b) { b.bodyType = engine::RigidbodyType2D::Kinematic; });
    root.AddComponentWith<GhostMovement>([&](GhostMovement& m) {
        m.speed = tuning.speed;
        m.timeToPlayStepSound = tuning.stepSoundInterval;
        // Each kind of obstacle has its own mask, so the movement can tell what it met by which
        // mask was hit.
        m.wallLayer = Mask(GhostLayers::kWall);
        m.doorLayer = Mask(GhostLayers::kDoor);
        m.emptyBedLayer = Mask(GhostLayers::kBed);
        m.itemViewLayer = Mask(GhostLayers::kItem);
        m.itemRecoveryLayer = Mask(GhostLayers::kRecovery);
    });
    return ghost;
}
