/*
 * Adds the floating-text template to the machine view's inspected values by name, as an empty
 * string while none is set.
 */
#include "game/items/KYRGamingItemView.hpp"

#include <string>

#include "engine/core/InspectAction.hpp"
#include "engine/core/Template.hpp"

void KYRGamingItemView::Inspect(engine::Inspector& in) {
    KYRItemView::Inspect(in);
    engine::PublishComputed(in, "energyTextFloatingParent", [this] {
        return energyTextFloatingParent ? energyTextFloatingParent->name : std::string();
    });
}
