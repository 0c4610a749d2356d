/*
 * Shows or hides an offer panel and writes its content. Show and Hide run the KYRView part and
 * then switch the object itself. The setters are independent of each other and write straight to
 * the image or labels, keeping no copy of the offer, so the caller must call each one whose
 * content changed. The inspector actions go through the same handlers and setters as the game.
 */
#include "game/ui/UpgradePanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/services/SoundManager.hpp"

namespace {
void UpgradePanelClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
}
// A label that is not assigned is skipped, so a layout without, say, an energy label still accepts
// each setter.
void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->text = text;
}
} // namespace

// There is no guard here, unlike a wired flag: the method relies on being called once. A second
// call would add the listeners again and each tap would click twice.
void UpgradePanel::InitView() {
    engine::Ref<UpgradePanel> self(this);
    if (engine::Button* b = upgradeButton.Get())
        b->onClick.AddListener([self] {
            if (UpgradePanel* p = self.Get()) p->OnUpgradeButtonClick();
        });
    if (engine::Button* b = adsButton.Get())
        b->onClick.AddListener([self] {
            if (UpgradePanel* p = self.Get()) p->OnAdsButtonClick();
        });
}

void UpgradePanel::Show() {
    KYRView::Show();
    gameObject().SetActive(true);
}

void UpgradePanel::Hide() {
    // Runs before the object is switched off; in the other order the base would work on an object
    // that is already inactive.
    KYRView::Hide();
    gameObject().SetActive(false);
}

void UpgradePanel::OnUpgradeButtonClick() {
    UpgradePanelClick();
}

void UpgradePanel::OnAdsButtonClick() {
    UpgradePanelClick();
}

void UpgradePanel::SetUpgradeIconItem(const engine::Sprite& iconSprite) {
    if (engine::Image* i = icon.Get()) i->sprite = iconSprite;
}
void UpgradePanel::SetUpgradeCoinCountText(int coinCount) {
    // The number is written plainly, without separators or a unit: 1500 becomes "1500".
    SetText(coinText, std::to_string(coinCount));
}
void UpgradePanel::SetUpgradeEnergyCountText(int energyCount) {
    SetText(energyText, std::to_string(energyCount));
}
void UpgradePanel::SetUpgradeNameText(const std::string& name) {
    SetText(nameText, name);
}
void UpgradePanel::SetUpgradeDescriptionText(const std::string& description) {
    SetText(descriptionText, description);
}

void UpgradePanel::Inspect(engine::Inspector& in) {
    // Without the base call the fields that KYRView publishes would be absent for this panel.
    KYRView::Inspect(in);
    engine::Publish(in, "icon", icon);
    engine::Publish(in, "nameText", nameText);
    engine::Publish(in, "descriptionText", descriptionText);
    engine::Publish(in, "coinText", coinText);
    engine::Publish(in, "energyText", energyText);
    engine::Publish(in, "upgradeButton", upgradeButton);
    engine::Publish(in, "adsButton", adsButton);
    engine::PublishAction(in, "OnUpgradeButtonClick", [this] { OnUpgradeButtonClick(); });
    engine::PublishAction(in, "OnAdsButtonClick", [this] { OnAdsButtonClick(); });
    // The action takes plain text, so a Sprite is built from it here to suit the setter.
    engine::PublishAction(in, "SetUpgradeIconItem",
                          [this](std::string sprite) { SetUpgradeIconItem(engine::Sprite{sprite}); });
    engine::PublishAction(in, "SetUpgradeCoinCountText", [this](int n) { SetUpgradeCoinCountText(n); });
    engine::PublishAction(in, "SetUpgradeEnergyCountText", [this](int n) { SetUpgradeEnergyCountText(n); });
    engine::PublishAction(in, "SetUpgradeNameText", [this](std::string name) { SetUpgradeNameText(name); });
    engine::PublishAction(in, "SetUpgradeDescriptionText",
                          [this](std::string text) { SetUpgradeDescriptionText(text); });
}
