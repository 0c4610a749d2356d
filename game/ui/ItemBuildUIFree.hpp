#pragma once
// The build menu's entry for the free build paid by a rewarded ad: icon, name and description of
// the only option; its button starts the ad (the callback), with no affordability test.
#include "game/ui/BuildMenuEntry.hpp"

class ItemBuildUIFree : public BuildMenuEntry {
public:
    ENGINE_COMPONENT(ItemBuildUIFree, BuildMenuEntry)

    engine::Ref<engine::Button> buildButton;

    // Click; the callback runs (no test).
    void OnBuildFreeButtonClick();
    void Inspect(engine::Inspector& in) override;

protected:
    engine::Button* EntryButton() const override { return buildButton.Get(); }
    void OnEntryClick() override { OnBuildFreeButtonClick(); }
};
