/*
 * Runs the base entry's click handling for the remove button and replaces the description with a
 * localized sentence built from the record.
 */
#include "game/ui/ItemRemoveUI.hpp"

#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/services/KYRLocalizationSystem.hpp"

void ItemRemoveUI::OnRemoveButtonClick() {
    PlayClickAndRun();
}

std::string ItemRemoveUI::Description(const KYRItemConfig& record) const {
    // Prefix and name are joined before the call, so a displayName of "Bed" asks for "Remove Bed"
    // as one text.
    return KYRLocalizationSystem::GetComposedText("Remove " + record.displayName);
}

void ItemRemoveUI::Inspect(engine::Inspector& in) {
    BuildMenuEntry::Inspect(in);
    engine::Publish(in, "removeButton", removeButton);
    engine::PublishAction(in, "OnRemoveButtonClick", [this] { OnRemoveButtonClick(); });
}
