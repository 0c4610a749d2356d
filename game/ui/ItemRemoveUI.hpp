#pragma once
// The build menu's entry that removes the item: icon and name of the current record, the
// description "Remove " followed by its display name. Removal refunds nothing.
#include "game/ui/BuildMenuEntry.hpp"

class ItemRemoveUI : public BuildMenuEntry {
public:
    ENGINE_COMPONENT(ItemRemoveUI, BuildMenuEntry)

    engine::Ref<engine::Button> removeButton;

    // Click; the callback runs (no test).
    void OnRemoveButtonClick();
    void Inspect(engine::Inspector& in) override;

protected:
    engine::Button* EntryButton() const override { return removeButton.Get(); }
    void OnEntryClick() override { OnRemoveButtonClick(); }
    std::string Description(const KYRItemConfig& record) const override;
};
