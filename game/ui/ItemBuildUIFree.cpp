/*
 * Passes a tap straight to the base entry's PlayClickAndRun with no check in between, and offers
 * the same tap as an inspector action.
 */
#include "game/ui/ItemBuildUIFree.hpp"

#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/items/KYRItemConfig.hpp"

void ItemBuildUIFree::OnBuildFreeButtonClick() {
    PlayClickAndRun();
}

void ItemBuildUIFree::Inspect(engine::Inspector& in) {
    BuildMenuEntry::Inspect(in);
    engine::Publish(in, "buildButton", buildButton);
    engine::PublishAction(in, "OnBuildFreeButtonClick", [this] { OnBuildFreeButtonClick(); });
}
