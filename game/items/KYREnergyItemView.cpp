/*
 * Adds the floating-text template to the view's inspected values by name, as an empty string while
 * none is set.
 */
#include "game/items/KYREnergyItemView.hpp"

#include <string>

#include "engine/core/InspectAction.hpp"
#include "engine/core/Template.hpp"

void KYREnergyItemView::Inspect(engine::Inspector& in) {
    KYRItemView::Inspect(in);
    engine::PublishComputed(in, "energyTextFloatingParent", [this] {
        return energyTextFloatingParent ? energyTextFloatingParent->name : std::string();
    });
}
