#include "game/ui/ItemBuildUI.hpp"

#include <string>

#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/services/SoundManager.hpp"

void ItemBuildUI::FillExtra(const KYRItemConfig& record) {
    if (engine::Label* l = energyText.Get()) l->text = std::to_string(record.enery);
    if (engine::Label* l = coinText.Get()) l->text = std::to_string(record.money);
}

void ItemBuildUI::OnBuildButtonClick() {
    KYRPlayerManager* players = KYRPlayerManager::Instance();
    KYRPlayer* sleeper = players ? players->GetCurrentPlayer() : nullptr;
    if (!config || !sleeper || !config->CanBeUpgrade(*sleeper)) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
        return;
    }
    PlayClickAndRun();
}

void ItemBuildUI::Inspect(engine::Inspector& in) {
    BuildMenuEntry::Inspect(in);
    engine::Publish(in, "coinText", coinText);
    engine::Publish(in, "energyText", energyText);
    engine::Publish(in, "buildButtonImage", buildButtonImage);
    engine::Publish(in, "buildButton", buildButton);
    engine::PublishAction(in, "OnBuildButtonClick", [this] { OnBuildButtonClick(); });
}
