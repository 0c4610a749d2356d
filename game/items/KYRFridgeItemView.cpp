/*
 * Puts the record's sprite on the view; without a fridge record only the sound plays.
 */
#include "game/items/KYRFridgeItemView.hpp"

#include "game/items/KYRFridgeItemConfig.hpp"
#include "game/items/KYRItemCore.hpp"

void KYRFridgeItemView::FillData() {
    if (auto* config = ItemConfigAs<KYRFridgeItemConfig>(Core())) SetSprite(config->fridgeSprite);
    PlayPutObject();
}
