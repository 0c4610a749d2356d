#pragma once
// A managed panel that shows one upgrade offer (icon, name, description, coin and energy price) with
// an upgrade button and an ad button. Its two handlers only play the click sound; the setters fill
// the content.
#include <string>

#include "engine/core/DrawList.hpp"
#include "engine/core/Object.hpp"
#include "game/ui/KYRView.hpp"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

class UpgradePanel : public KYRView {
public:
    ENGINE_COMPONENT(UpgradePanel, KYRView)

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Label> nameText;
    engine::Ref<engine::Label> descriptionText;
    engine::Ref<engine::Label> coinText;
    engine::Ref<engine::Label> energyText;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Button> adsButton;

    // Wires upgradeButton and adsButton (once, on the first switch to the panel).
    void InitView() override;
    void Show() override;
    void Hide() override;

    void OnUpgradeButtonClick();
    void OnAdsButtonClick();

    void SetUpgradeIconItem(const engine::Sprite& iconSprite);
    void SetUpgradeCoinCountText(int coinCount);
    void SetUpgradeEnergyCountText(int energyCount);
    void SetUpgradeNameText(const std::string& name);
    void SetUpgradeDescriptionText(const std::string& description);

    void Inspect(engine::Inspector& in) override;
};
