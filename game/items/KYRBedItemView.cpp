#include "game/items/KYRBedItemView.hpp"

#include <string>

#include "engine/core/InspectAction.hpp"
#include "engine/core/Template.hpp"
#include "game/items/KYBBedItemConfig.hpp"
#include "game/items/KYRItemCore.hpp"

void KYRBedItemView::FillData() {
    KYRItemCore* core = Core();
    if (auto* config = core ? dynamic_cast<KYBBedItemConfig*>(core->itemConfig()) : nullptr)
        SetSprite(config->bedSprite);
    PlayPutObject();
}

void KYRBedItemView::Inspect(engine::Inspector& in) {
    KYRItemView::Inspect(in);
    engine::PublishComputed(in, "coinTextFloatingParent", [this] {
        return coinTextFloatingParent ? coinTextFloatingParent->name : std::string();
    });
}
