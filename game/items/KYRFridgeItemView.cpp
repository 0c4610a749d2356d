#include "game/items/KYRFridgeItemView.hpp"

#include "game/items/KYRFridgeItemConfig.hpp"
#include "game/items/KYRItemCore.hpp"

void KYRFridgeItemView::FillData() {
    KYRItemCore* core = Core();
    if (auto* config = core ? dynamic_cast<KYRFridgeItemConfig*>(core->itemConfig()) : nullptr)
        SetSprite(config->fridgeSprite);
    PlayPutObject();
}
