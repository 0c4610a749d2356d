#pragma once
// The one tap handler that a HUD component keeps on one of its buttons: its free use, its use for
// a rewarded advertisement, or none (while a timer makes the button unavailable, so that a tap
// does nothing, not even the click sound). The handlers are the owner's public member functions;
// a listener does nothing once the owner is gone.
//
// Set(t) changes the listener only when the choice changes (or when a wanted handler could not be
// wired, as when the button was not set yet): a handler that stays chosen keeps its listener, and
// one chosen again after none is registered anew.
#include <functional>

#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UIEvent.hpp"
#include "game/ui/ButtonActions.hpp"

namespace hud {

enum class Tap { None, Free, Ads };

class TapSlot {
public:
    // `button`: the owner's published field, read at every change (a button set later is used).
    template <class C>
    TapSlot(const engine::Ref<engine::Button>& button, C* owner, void (C::*onFree)(),
            void (C::*onAds)() = nullptr)
        : m_button(&button),
          m_wire([owner = engine::Ref<C>(owner), onFree, onAds](const engine::Ref<engine::Button>& b, Tap t) {
              void (C::*handler)() = t == Tap::Free ? onFree : onAds;
              C* c = owner.Get();
              return c && handler ? buttons::Wire(b, c, handler) : engine::ListenerId{0};
          }) {}
    TapSlot(const TapSlot&) = delete;
    TapSlot& operator=(const TapSlot&) = delete;

    void Set(Tap tap);
    Tap Current() const { return m_tap; }
    // "none", "free" or "ads".
    const char* Name() const;

private:
    const engine::Ref<engine::Button>* m_button;
    std::function<engine::ListenerId(const engine::Ref<engine::Button>&, Tap)> m_wire;
    Tap m_tap = Tap::None;
    engine::ListenerId m_listener = 0;
};

} // namespace hud
