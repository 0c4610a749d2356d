/*
 * Gives panels their one-time initialisation, guarded by isInit, and shows or hides them by
 * switching their whole scene object on and off.
 */
#include "game/ui/KYRView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Animator.hpp"

void KYRView::Initialize() {
    InitView();
    // Set only after InitView returns, so code running inside InitView still sees the panel as not
    // initialised.
    isInit = true;
}

void KYRView::Hide() {
    gameObject().SetActive(false);
}
void KYRView::Show() {
    gameObject().SetActive(true);
}

void KYRView::InitIfNeed() {
    if (!isInit) Initialize();
}

void KYRView::PlayHide(engine::GameObject* panel) {
    if (!panel) return;
    if (auto* animator = panel->GetComponent<engine::Animator>()) animator->PlayUnscaled("Hide");
}

void KYRView::Inspect(engine::Inspector& in) {
    engine::Publish(in, "isInit", isInit, false);
    engine::PublishAction(in, "Show", [this] { Show(); });
    engine::PublishAction(in, "Hide", [this] { Hide(); });
}
