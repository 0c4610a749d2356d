#pragma once
// The visual of an item on its slot: a sprite chosen from the item's record, a click catcher that
// opens the build menu, and per family a few extras (the door's slider and repair marker, the
// earning items' floating texts, the turret's aiming and firing). A view is taken from the pool from
// the record's view template while its slot is near the camera and given back when the slot leaves
// the screen or changes item, so one view object may serve several slots over its life.
//
// The layer sets `dataSourceItemCore`, `onClick` and `onUpgraded`, then calls FillData() once per
// load; the logic calls UpdateUI on every item tick while the view exists.
#include <functional>

#include "engine/core/Object.hpp"
#include "game/services/KYRMono.hpp"

namespace engine {
class SpriteRenderer;
struct Sprite;
} // namespace engine
class KYRItemCore;
class KYRItemMono;
class KYRItemViewClick;

class KYRItemView : public KYRMono {
public:
    ENGINE_COMPONENT(KYRItemView, KYRMono)

    std::function<KYRItemCore*()> dataSourceItemCore; // the logic of the layer that loaded the view
    std::function<void()> onClick;                    // the layer's menu opener
    std::function<void()> onUpgraded;                 // never called

    // Called once each time the view is loaded. Empty in the base.
    virtual void FillData() {}
    // Called on every item tick by the logic's DoUpdate while the view exists, `deltaTime` being
    // the tick's seconds of game time. Empty in the base.
    virtual void UpdateUI(float deltaTime) { (void)deltaTime; }

    // First-frame step (once per view object, however often the pool reuses it): StartItemView().
    void Start() override;
    // Takes a click catcher from the pool (KYRFxDefaultManager's buttonOnClickItemView) as a child;
    // a click calls whatever `onClick` holds at the time of the click.
    void StartItemView();

    KYRItemCore* Core() const { return dataSourceItemCore ? dataSourceItemCore() : nullptr; }
    // The slot the view sits under, or nullptr.
    KYRItemMono* Mono() const;
    // The sprite renderer on the view's own object, or nullptr.
    engine::SpriteRenderer* Renderer() const;
    // Puts `sprite` on the view's own sprite renderer.
    void SetSprite(const engine::Sprite& sprite);

    void Inspect(engine::Inspector& in) override;

protected:
    // SoundManager's put-object sound, when there is a sound player.
    static void PlayPutObject();

private:
    engine::Ref<KYRItemViewClick> m_click;
};
