#pragma once
// The build menu's entry shown when the item has no option left: icon, name and description of
// the current record; its button runs an empty callback.
#include "game/ui/BuildMenuEntry.hpp"

class ItemMaxUpgradeUI : public BuildMenuEntry {
public:
    ENGINE_COMPONENT(ItemMaxUpgradeUI, BuildMenuEntry)

    engine::Ref<engine::Button> removeButton;

    // Click; the callback runs (no test).
    void OnRemoveButtonClick();
    void Inspect(engine::Inspector& in) override;

protected:
    engine::Button* EntryButton() const override { return removeButton.Get(); }
    void OnEntryClick() override { OnRemoveButtonClick(); }
};
