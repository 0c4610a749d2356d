/*
 * Fills a paid option's price labels from its record, then keeps the button and price colours in
 * step with what the current player can pay. FillExtra reads the template's price colours before
 * its own call to Update can overwrite them, and Update puts them back once a price is covered. A
 * tap goes through the same Affordable test that picks the button's sprite.
 */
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
    if (engine::Label* l = energyText.Get()) {
        l->text = std::to_string(record.enery);
        // Read on the first fill only: by a later fill Update may have left kShort in the label,
        // and keeping that would make it the normal colour.
        if (!m_colorsKept) m_energyColor = l->color;
    }
    if (engine::Label* l = coinText.Get()) {
        l->text = std::to_string(record.money);
        if (!m_colorsKept) m_coinColor = l->color;
    }
    m_colorsKept = true;
    Update();
}

namespace {
KYRPlayer* Sleeper() {
    KYRPlayerManager* players = KYRPlayerManager::Instance();
    return players ? players->GetCurrentPlayer() : nullptr;
}
} // namespace

bool ItemBuildUI::Affordable() const {
    KYRPlayer* sleeper = Sleeper();
    return config && sleeper && config->CanBeUpgrade(*sleeper);
}

void ItemBuildUI::Update() {
    const KYRPlayer* sleeper = Sleeper();
    const bool affordable = Affordable();
    if (engine::Image* i = buildButtonImage.Get()) {
        // The sprite is saved before the first overwrite; saved later, it could be the grey one,
        // and the button would stay grey once affordable.
        if (!m_buttonSpriteKept) {
            m_buttonSprite = i->sprite;
            m_buttonSpriteKept = true;
        }
        i->sprite = affordable ? m_buttonSprite : engine::Sprite{kUnaffordableSprite};
    }
    if (!config) return;
    // Each price is judged alone: with 50 coins against a price of 80 and enough energy, only the
    // coin label turns kShort. Without a current player both labels keep their template colours,
    // although the button is greyed.
    if (engine::Label* l = coinText.Get())
        l->color = !sleeper || sleeper->money >= config->money ? m_coinColor : kShort;
    if (engine::Label* l = energyText.Get())
        l->color = !sleeper || sleeper->energy >= config->enery ? m_energyColor : kShort;
}

void ItemBuildUI::OnBuildButtonClick() {
    // Tested again at the tap, since the balance may have changed after the last Update.
    if (!Affordable()) {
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
    engine::PublishComputed(in, "affordable", [this] { return Affordable(); });
    engine::PublishAction(in, "OnBuildButtonClick", [this] { OnBuildButtonClick(); });
}
