#pragma once
// The build menu's entry for the free build paid by a rewarded ad: icon, name and description, no
// price. Its callback starts the ad; the menu closes only when the reward is granted.
#include <functional>

#include "engine/core/Object.hpp"
#include "game/items/KYRItemView.hpp"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine
class KYRItemConfig;

class ItemBuildUIFree : public KYRItemView {
public:
    ENGINE_COMPONENT(ItemBuildUIFree, KYRItemView)

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> nameText;
    engine::Ref<engine::Label> descriptionText;
    engine::Ref<engine::Button> buildButton;
    std::function<void()> upgradeNameAction;
    KYRItemConfig* config = nullptr;

    void FillItemConfig(KYRItemConfig* _config, std::function<void()> _upgradeNameAction);
    // First-frame step: wires buildButton to OnBuildFreeButtonClick.
    void Start() override;
    // Click; the callback runs (no affordability test).
    void OnBuildFreeButtonClick();

    void Inspect(engine::Inspector& in) override;
};
