#include "game/items/KYRItemViewClick.hpp"

#include "engine/core/InspectAction.hpp"
#include "engine/core/Time.hpp"

void KYRItemViewClick::OnClickButton() {
    // A frozen match (paused, the exit box open, the character choice) takes no taps on the world:
    // a menu opened now could not close, since its closing waits on the stopped clock.
    if (engine::Time::TimeScale() == 0) return;
    // Copied: the handler may rewire this catcher (a menu that reloads the slot's view).
    std::function<void()> handler = onClick;
    if (handler) handler();
}

void KYRItemViewClick::Inspect(engine::Inspector& in) {
    engine::PublishAction(in, "OnClickButton", [this] { OnClickButton(); });
}
