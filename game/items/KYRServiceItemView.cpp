/*
 * Shows the record's sprite if the record is a service's, and plays the sound either way.
 */
#include "game/items/KYRServiceItemView.hpp"

#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRServiceItemConfig.hpp"

void KYRServiceItemView::FillData() {
    if (auto* config = ItemConfigAs<KYRServiceItemConfig>(Core())) SetSprite(config->serviceSprite);
    PlayPutObject();
}
