#include "game/items/KYRItemViewClick.hpp"

#include "engine/core/InspectAction.hpp"

void KYRItemViewClick::OnClickButton() {
    // Copied: the handler may rewire this catcher (a menu that reloads the slot's view).
    std::function<void()> handler = onClick;
    if (handler) handler();
}

void KYRItemViewClick::Inspect(engine::Inspector& in) {
    engine::PublishAction(in, "OnClickButton", [this] { OnClickButton(); });
}
