/*
 * Routes the entry's button to the base class's PlayClickAndRun without a condition of its own,
 * and publishes that click for the inspector.
 */
#include "game/ui/ItemMaxUpgradeUI.hpp"

#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/items/KYRItemConfig.hpp"

void ItemMaxUpgradeUI::OnRemoveButtonClick() {
    PlayClickAndRun();
}

void ItemMaxUpgradeUI::Inspect(engine::Inspector& in) {
    BuildMenuEntry::Inspect(in);
    engine::Publish(in, "removeButton", removeButton);
    engine::PublishAction(in, "OnRemoveButtonClick", [this] { OnRemoveButtonClick(); });
}
