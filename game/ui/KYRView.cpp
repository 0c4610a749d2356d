#include "game/ui/KYRView.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Animator.hpp"

void KYRView::Initialize() {
    InitView();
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

engine::Routine KYRView::PlayHide(engine::Ref<engine::GameObject> panel, float seconds) {
    if (engine::GameObject* go = panel.Get())
        if (auto* animator = go->GetComponent<engine::Animator>()) animator->PlayUnscaled("Hide");
    co_await engine::WaitForSecondsRealtime(seconds);
}

void KYRView::Inspect(engine::Inspector& in) {
    engine::Publish(in, "isInit", isInit, false);
    engine::PublishAction(in, "Show", [this] { Show(); });
    engine::PublishAction(in, "Hide", [this] { Hide(); });
}
