#include "game/items/KYRBoosterItemView.hpp"

#include "game/items/KYRBoosterItemConfig.hpp"
#include "game/items/KYRItemCore.hpp"

void KYRBoosterItemView::FillData() {
    KYRItemCore* core = Core();
    if (auto* config = core ? dynamic_cast<KYRBoosterItemConfig*>(core->itemConfig()) : nullptr)
        SetSprite(config->booterSprite);
    PlayPutObject();
}
