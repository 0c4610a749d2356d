#include "game/ui/ItemRemoveUI.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/services/SoundManager.hpp"

void ItemRemoveUI::FillItemConfig(KYRItemConfig* _config, std::function<void()> _upgradeNameAction) {
    config = _config;
    upgradeNameAction = std::move(_upgradeNameAction);
    if (!config) return;
    if (engine::Image* i = icon.Get()) i->sprite = config->thumnail;
    if (engine::Label* l = nameText.Get()) l->text = config->displayName;
    if (engine::Label* l = descriptionText.Get()) l->text = "Remove " + config->displayName;
}

void ItemRemoveUI::Start() {
    if (engine::Button* b = removeButton.Get())
        b->onClick.AddListener([self = engine::Ref<ItemRemoveUI>(this)] {
            if (ItemRemoveUI* e = self.Get()) e->OnRemoveButtonClick();
        });
}

void ItemRemoveUI::OnRemoveButtonClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
    // A copy: the callback may refill the menu, which replaces this entry's callback.
    if (std::function<void()> action = upgradeNameAction) action();
}

void ItemRemoveUI::Inspect(engine::Inspector& in) {
    engine::Publish(in, "icon", icon);
    engine::Publish(in, "nameText", nameText);
    engine::Publish(in, "descriptionText", descriptionText);
    engine::Publish(in, "removeButton", removeButton);
    engine::PublishComputed(in, "config", [this] { return config ? config->name : std::string(); });
    engine::PublishAction(in, "OnRemoveButtonClick", [this] { OnRemoveButtonClick(); });
}
