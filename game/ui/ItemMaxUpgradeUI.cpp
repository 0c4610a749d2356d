#include "game/ui/ItemMaxUpgradeUI.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/services/SoundManager.hpp"

void ItemMaxUpgradeUI::FillItemConfig(KYRItemConfig* _config, std::function<void()> _upgradeNameAction) {
    config = _config;
    upgradeNameAction = std::move(_upgradeNameAction);
    if (!config) return;
    if (engine::Image* i = icon.Get()) i->sprite = config->thumnail;
    if (engine::Label* l = nameText.Get()) l->text = config->displayName;
    if (engine::Label* l = descriptionText.Get()) l->text = config->description;
}

void ItemMaxUpgradeUI::Start() {
    if (engine::Button* b = removeButton.Get())
        b->onClick.AddListener([self = engine::Ref<ItemMaxUpgradeUI>(this)] {
            if (ItemMaxUpgradeUI* e = self.Get()) e->OnRemoveButtonClick();
        });
}

void ItemMaxUpgradeUI::OnRemoveButtonClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
    // A copy: the callback may refill the menu, which replaces this entry's callback.
    if (std::function<void()> action = upgradeNameAction) action();
}

void ItemMaxUpgradeUI::Inspect(engine::Inspector& in) {
    engine::Publish(in, "icon", icon);
    engine::Publish(in, "nameText", nameText);
    engine::Publish(in, "descriptionText", descriptionText);
    engine::Publish(in, "removeButton", removeButton);
    engine::PublishComputed(in, "config", [this] { return config ? config->name : std::string(); });
    engine::PublishAction(in, "OnRemoveButtonClick", [this] { OnRemoveButtonClick(); });
}
