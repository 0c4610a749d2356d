#include "game/ui/ItemBuildUI.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/services/SoundManager.hpp"

void ItemBuildUI::FillItemConfig(KYRItemConfig* _config, std::function<void()> _upgradeNameAction) {
    config = _config;
    upgradeNameAction = std::move(_upgradeNameAction);
    if (!config) return;
    if (engine::Image* i = icon.Get()) i->sprite = config->thumnail;
    if (engine::Label* l = nameText.Get()) l->text = config->displayName;
    if (engine::Label* l = descriptionText.Get()) l->text = config->description;
    if (engine::Label* l = energyText.Get()) l->text = std::to_string(config->enery);
    if (engine::Label* l = coinText.Get()) l->text = std::to_string(config->money);
}

void ItemBuildUI::Start() {
    if (engine::Button* b = buildButton.Get())
        b->onClick.AddListener([self = engine::Ref<ItemBuildUI>(this)] {
            if (ItemBuildUI* e = self.Get()) e->OnBuildButtonClick();
        });
}

void ItemBuildUI::OnBuildButtonClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
    KYRPlayerManager* players = KYRPlayerManager::Instance();
    KYRPlayer* sleeper = players ? players->GetCurrentPlayer() : nullptr;
    if (!config || !sleeper || !config->CanBeUpgrade(*sleeper)) return;
    // A copy: the callback may refill the menu, which replaces this entry's callback.
    if (std::function<void()> action = upgradeNameAction) action();
}

void ItemBuildUI::Inspect(engine::Inspector& in) {
    engine::Publish(in, "icon", icon);
    engine::Publish(in, "nameText", nameText);
    engine::Publish(in, "descriptionText", descriptionText);
    engine::Publish(in, "coinText", coinText);
    engine::Publish(in, "energyText", energyText);
    engine::Publish(in, "buildButtonImage", buildButtonImage);
    engine::Publish(in, "buildButton", buildButton);
    engine::PublishComputed(in, "config", [this] { return config ? config->name : std::string(); });
    engine::PublishAction(in, "OnBuildButtonClick", [this] { OnBuildButtonClick(); });
}
