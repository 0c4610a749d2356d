#include "game/items/KYRBedItemView.hpp"

#include <string>

#include "engine/core/InspectAction.hpp"
#include "engine/core/Template.hpp"

void KYRBedItemView::Inspect(engine::Inspector& in) {
    KYRItemView::Inspect(in);
    engine::PublishComputed(in, "coinTextFloatingParent", [this] {
        return coinTextFloatingParent ? coinTextFloatingParent->name : std::string();
    });
}
