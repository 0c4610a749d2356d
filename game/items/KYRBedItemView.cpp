/*
 * Dresses the bed's view from its record and publishes the name of its floating-text template.
 */
#include "game/items/KYRBedItemView.hpp"

#include <string>

#include "engine/core/InspectAction.hpp"
#include "engine/core/Template.hpp"
#include "game/items/KYBBedItemConfig.hpp"
#include "game/items/KYRItemCore.hpp"

void KYRBedItemView::FillData() {
    // Without a bed record the sprite stays as it was, and the sound still plays.
    if (auto* config = ItemConfigAs<KYBBedItemConfig>(Core())) SetSprite(config->bedSprite);
    PlayPutObject();
}

void KYRBedItemView::Inspect(engine::Inspector& in) {
    KYRItemView::Inspect(in);
    engine::PublishComputed(in, "coinTextFloatingParent", [this] {
        return coinTextFloatingParent ? coinTextFloatingParent->name : std::string();
    });
}
