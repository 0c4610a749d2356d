#pragma once
// The look component (T) on a button's object, remembered between frames instead of searched for
// every frame. Get(button) searches again when the button is another one or the remembered look
// was destroyed; without a look it searches at every call, so a look added later is found.
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"

namespace hud {

template <class T> class ButtonLook {
public:
    T* Get(const engine::Ref<engine::Button>& button) {
        if (button == m_button)
            if (T* look = m_look.Get()) return look;
        m_button = button;
        engine::Button* b = button.Get();
        m_look = b ? b->gameObject().GetComponent<T>() : nullptr;
        return m_look.Get();
    }

private:
    engine::Ref<engine::Button> m_button;
    engine::Ref<T> m_look;
};

} // namespace hud
