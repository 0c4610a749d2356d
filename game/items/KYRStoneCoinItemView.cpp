/*
 * Dresses the stone from its record, with the sound played even if the record is of another type,
 * and publishes the floating-text template's name, which is empty while none is set.
 */
#include "game/items/KYRStoneCoinItemView.hpp"

#include <string>

#include "engine/core/InspectAction.hpp"
#include "engine/core/Template.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRStoneCoinItemConfig.hpp"

void KYRStoneCoinItemView::FillData() {
    if (auto* config = ItemConfigAs<KYRStoneCoinItemConfig>(Core())) SetSprite(config->stoneSprite);
    PlayPutObject();
}

void KYRStoneCoinItemView::Inspect(engine::Inspector& in) {
    KYRItemView::Inspect(in);
    engine::PublishComputed(in, "coinTextFloatingParent", [this] {
        return coinTextFloatingParent ? coinTextFloatingParent->name : std::string();
    });
}
