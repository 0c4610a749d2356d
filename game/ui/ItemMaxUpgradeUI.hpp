#pragma once
// The build menu's entry shown when the item has no option left: icon, name and description of the
// current record; its button runs an empty callback.
#include <functional>

#include "engine/core/Object.hpp"
#include "game/items/KYRItemView.hpp"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine
class KYRItemConfig;

class ItemMaxUpgradeUI : public KYRItemView {
public:
    ENGINE_COMPONENT(ItemMaxUpgradeUI, KYRItemView)

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> nameText;
    engine::Ref<engine::Label> descriptionText;
    engine::Ref<engine::Button> removeButton;
    std::function<void()> upgradeNameAction;
    KYRItemConfig* config = nullptr;

    void FillItemConfig(KYRItemConfig* _config, std::function<void()> _upgradeNameAction);
    // First-frame step: wires removeButton to OnRemoveButtonClick.
    void Start() override;
    // Click; the callback runs.
    void OnRemoveButtonClick();

    void Inspect(engine::Inspector& in) override;
};
