/*
 * Small null-tolerant steps for buttons: when the service, button or animator is absent, the call
 * does nothing.
 */
#include "game/ui/ButtonActions.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Animator.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/LoadAdsErrorBanner.hpp"

namespace buttons {

void PlayClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}

void PlayClickAnim(const engine::Ref<engine::Button>& button) {
    if (engine::Button* b = button.Get())
        if (auto* animator = b->gameObject().GetComponent<engine::Animator>())
            animator->Play("ButtonClickAnim");
}

void ShowAdsError() {
    if (LoadAdsErrorBanner* banner = LoadAdsErrorBanner::Instance()) banner->ShowAdsError();
}

void Unwire(const engine::Ref<engine::Button>& button, engine::ListenerId& id) {
    if (id == 0) return;
    if (engine::Button* b = button.Get()) b->onClick.RemoveListener(id);
    // Cleared even when the button is gone, so a second call returns at the first check and the
    // owner can keep the id in a field.
    id = 0;
}

} // namespace buttons
