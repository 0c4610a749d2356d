#include "game/items/KYRServiceItemView.hpp"

#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRServiceItemConfig.hpp"

void KYRServiceItemView::FillData() {
    KYRItemCore* core = Core();
    if (auto* config = core ? dynamic_cast<KYRServiceItemConfig*>(core->itemConfig()) : nullptr)
        SetSprite(config->serviceSprite);
    PlayPutObject();
}
