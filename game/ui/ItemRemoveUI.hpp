#pragma once
// The build menu's entry that removes the item: icon and name of the current record, the
// description "Remove " followed by its display name. Removal refunds nothing.
#include <functional>

#include "engine/core/Object.hpp"
#include "game/items/KYRItemView.hpp"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine
class KYRItemConfig;

class ItemRemoveUI : public KYRItemView {
public:
    ENGINE_COMPONENT(ItemRemoveUI, KYRItemView)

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
