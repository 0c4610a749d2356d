/*
 * Gives a pooled item view its tap handling and some helpers for the families derived from it. A
 * tap runs from the catcher hung under the view, through the view, to the opener the layer has
 * set, so a new load can change the opener without rewiring the catcher. Without the effects
 * manager, the pool or the catcher template the view stays without a catcher.
 */
#include "game/items/KYRItemView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/items/KYRFxDefaultManager.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemViewClick.hpp"
#include "game/services/KYRPoolingGameManager.hpp"
#include "game/services/SoundManager.hpp"

void KYRItemView::Start() {
    StartItemView();
}

void KYRItemView::StartItemView() {
    KYRFxDefaultManager* fx = KYRFxDefaultManager::Instance();
    KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance();
    if (!fx || !pool || !fx->buttonOnClickItemView) return;
    engine::GameObject* go = pool->GenerateObject(fx->buttonOnClickItemView, &transform());
    KYRItemViewClick* click = go->GetComponentInChildren<KYRItemViewClick>();
    if (!click) return;
    m_click = click;
    // The catcher, a separate object, keeps the handler, so it holds a reference it can test
    // instead of `this`.
    engine::Ref<KYRItemView> self(this);
    click->onClick = [self] {
        if (KYRItemView* view = self.Get()) {
            // Run from a copy, because the opener can reload the slot's view and so replace
            // `onClick` during its own call.
            std::function<void()> open = view->onClick; // the layer's opener of this moment
            if (open) open();
        }
    };
}

KYRItemMono* KYRItemView::Mono() const {
    return gameObject().GetComponentInParent<KYRItemMono>();
}

engine::SpriteRenderer* KYRItemView::Renderer() const {
    return gameObject().GetComponent<engine::SpriteRenderer>();
}

void KYRItemView::SetSprite(const engine::Sprite& sprite) {
    if (engine::SpriteRenderer* r = Renderer()) r->sprite = sprite;
}

void KYRItemView::PlayPutObject() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayPutObject();
}

void KYRItemView::Inspect(engine::Inspector& in) {
    engine::PublishAction(in, "onClick", [this] {
        if (onClick) onClick();
    });
    engine::PublishAction(in, "FillData", [this] { FillData(); });
    engine::PublishAction(in, "UpdateUI", [this](float dt) { UpdateUI(dt); });
    engine::Publish(in, "clickCatcher", m_click);
}
