/*
 * Swaps the button's listener by removing the old one before wiring the next. A wanted handler
 * whose id is 0 is tried again at each Set.
 */
#include "game/ui/hud/TapSlot.hpp"

namespace hud {

void TapSlot::Set(Tap tap) {
    if (tap == m_tap && (tap == Tap::None || m_listener != 0)) return;
    buttons::Unwire(*m_button, m_listener);
    m_tap = tap;
    if (tap != Tap::None) m_listener = m_wire(*m_button, tap);
}

const char* TapSlot::Name() const {
    switch (m_tap) {
    case Tap::Free:
        return "free";
    case Tap::Ads:
        return "ads";
    case Tap::None:
        break;
    }
    return "none";
}

} // namespace hud
