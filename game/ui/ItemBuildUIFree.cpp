#include "game/ui/ItemBuildUIFree.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/services/SoundManager.hpp"

void ItemBuildUIFree::FillItemConfig(KYRItemConfig* _config, std::function<void()> _upgradeNameAction) {
    config = _config;
    upgradeNameAction = std::move(_upgradeNameAction);
    if (!config) return;
    if (engine::Image* i = icon.Get()) i->sprite = config->thumnail;
    if (engine::Label* l = nameText.Get()) l->text = config->displayName;
    if (engine::Label* l = descriptionText.Get()) l->text = config->description;
}

void ItemBuildUIFree::Start() {
    if (engine::Button* b = buildButton.Get())
        b->onClick.AddListener([self = engine::Ref<ItemBuildUIFree>(this)] {
            if (ItemBuildUIFree* e = self.Get()) e->OnBuildFreeButtonClick();
        });
}

void ItemBuildUIFree::OnBuildFreeButtonClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
    // A copy: the callback may refill the menu, which replaces this entry's callback.
    if (std::function<void()> action = upgradeNameAction) action();
}

void ItemBuildUIFree::Inspect(engine::Inspector& in) {
    engine::Publish(in, "icon", icon);
    engine::Publish(in, "nameText", nameText);
    engine::Publish(in, "descriptionText", descriptionText);
    engine::Publish(in, "buildButton", buildButton);
    engine::PublishComputed(in, "config", [this] { return config ? config->name : std::string(); });
    engine::PublishAction(in, "OnBuildFreeButtonClick", [this] { OnBuildFreeButtonClick(); });
}
