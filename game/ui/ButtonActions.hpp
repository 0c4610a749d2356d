#pragma once
// The small steps every HUD and shop button shares: the click sound, the "ButtonClickAnim" state
// on a button's animator, the advertisement error banner, and wiring a member handler of a
// component to a button so that the listener does nothing once the component is gone.
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIEvent.hpp"

namespace buttons {

void PlayClick();
// Plays "ButtonClickAnim" on the button's animator, when it has one.
void PlayClickAnim(const engine::Ref<engine::Button>& button);
void ShowAdsError();

template <class C>
engine::ListenerId Wire(const engine::Ref<engine::Button>& button, C* owner, void (C::*handler)()) {
    engine::Button* b = button.Get();
    if (!b) return 0;
    return b->onClick.AddListener([self = engine::Ref<C>(owner), handler] {
        if (C* c = self.Get()) (c->*handler)();
    });
}

// Removes the listener `id` (0: none) and sets it to 0.
void Unwire(const engine::Ref<engine::Button>& button, engine::ListenerId& id);

} // namespace buttons
