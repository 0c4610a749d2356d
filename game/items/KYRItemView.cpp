#include "game/items/KYRItemView.hpp"

#include "engine/core/InspectAction.hpp"

void KYRItemView::Inspect(engine::Inspector& in) {
    engine::PublishAction(in, "onClick", [this] {
        if (onClick) onClick();
    });
}
