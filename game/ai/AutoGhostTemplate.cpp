/*
 * Assembles the ghost's object tree in code: the look children first, then the health bar, and the
 * KYRAutoGhost component last, because its fields are filled from what the first two steps made.
 * Registration wraps the same builder in a lambda that drops the returned pointer, so the template
 * and a direct call share one recipe.
 */
#include "game/ai/AutoGhostTemplate.hpp"

#include <string>
#include <vector>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/SortingLayer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Animator.hpp"
#include "game/ai/KYRAutoGhost.hpp"
#include "game/items/HealthSliderParent.hpp"

KYRAutoGhost* BuildAutoGhost(engine::GameObject& root) {
    std::vector<engine::Ref<engine::Animator>> looks;
    for (int i = 0; i < AutoGhostTemplate::kLooks; ++i) {
        const std::string name = "ghost" + std::to_string(i);
        engine::GameObject* look = root.scene().CreateGameObject(name, &root.transform());
        auto* sprite = look->AddComponent<engine::SpriteRenderer>();
        sprite->sprite.name = name;
        sprite->size = {1.1f, 1.1f};
        sprite->sortingLayer = engine::SortingLayer::Characters;
        sprite->color = engine::Color{1, 1, 1, 0.9f};
        auto* animator = look->AddComponent<engine::Animator>();
        animator->AddStandardStates();
        looks.emplace_back(animator);
    }
    HealthSliderParent* bar = HealthSliderParent::BuildBar(root, "bar_fill", {1.0f, 0.14f}, {0, 0.75f, 0});
    // The animators have to be set before Awake runs its UseGhost(0), which returns early on an
    // empty list and would then deactivate none of the looks.
    return root.AddComponentWith<KYRAutoGhost>([&](KYRAutoGhost& g) {
        g.roomId = "-1";
        g.displayName = "ghost";
        g.animators = looks;
        g.healthSlider = bar;
    });
}

void RegisterAutoGhostTemplate() {
    engine::Context::Current().Templates().Register(AutoGhostTemplate::kPath,
                                                    [](engine::GameObject& root) { BuildAutoGhost(root); });
}
