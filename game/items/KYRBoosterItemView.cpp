/*
 * Shows the booster record's sprite on load; without such a record only the sound plays.
 */
#include "game/items/KYRBoosterItemView.hpp"

#include "game/items/KYRBoosterItemConfig.hpp"
#include "game/items/KYRItemCore.hpp"

void KYRBoosterItemView::FillData() {
    if (auto* config = ItemConfigAs<KYRBoosterItemConfig>(Core())) SetSprite(config->booterSprite);
    PlayPutObject();
}
