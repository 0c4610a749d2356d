#pragma once
// The build menu's entry for a paid build or upgrade option: icon, name, description, energy and
// coin price, and a build button that chooses the option when the user's sleeper can pay for it.
// An unaffordable tap does nothing (no message); the price itself is charged by the slot's layer.
#include "game/ui/BuildMenuEntry.hpp"

class ItemBuildUI : public BuildMenuEntry {
public:
    ENGINE_COMPONENT(ItemBuildUI, BuildMenuEntry)

    engine::Ref<engine::Label> coinText;
    engine::Ref<engine::Label> energyText;
    engine::Ref<engine::Image> buildButtonImage; // not used
    engine::Ref<engine::Button> buildButton;

    // Click; the callback runs only when the sleeper (room "1") has the option's coins and energy.
    void OnBuildButtonClick();
    void Inspect(engine::Inspector& in) override;

protected:
    engine::Button* EntryButton() const override { return buildButton.Get(); }
    void OnEntryClick() override { OnBuildButtonClick(); }
    void FillExtra(const KYRItemConfig& record) override;
};
