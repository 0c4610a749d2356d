#pragma once
// The build menu's entry for a paid build or upgrade option: icon, name, description, energy and
// coin price, and a build button that chooses the option when the user's sleeper can pay for it.
// An unaffordable tap does nothing (no message); the price itself is charged by the slot's layer.
//
// The entry types of the build menu derive from KYRItemView for their place in the item family but
// use none of its members (not even its first-frame click catcher).
#include <functional>

#include "engine/core/Object.hpp"
#include "game/items/KYRItemView.hpp"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine
class KYRItemConfig;

class ItemBuildUI : public KYRItemView {
public:
    ENGINE_COMPONENT(ItemBuildUI, KYRItemView)

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> nameText;
    engine::Ref<engine::Label> descriptionText;
    engine::Ref<engine::Label> coinText;
    engine::Ref<engine::Label> energyText;
    engine::Ref<engine::Image> buildButtonImage; // not used
    engine::Ref<engine::Button> buildButton;
    std::function<void()> upgradeNameAction; // chooses the option
    KYRItemConfig* config = nullptr;         // the option's record; shared, not owned

    // Stores the record and the callback and fills the texts from the record.
    void FillItemConfig(KYRItemConfig* _config, std::function<void()> _upgradeNameAction);
    // First-frame step: wires buildButton to OnBuildButtonClick.
    void Start() override;
    // Click; the callback runs only when the user's sleeper (player "1") can pay the option.
    void OnBuildButtonClick();

    void Inspect(engine::Inspector& in) override;
};
