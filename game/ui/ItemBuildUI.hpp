#pragma once
// The build menu's entry for a paid build or upgrade option: icon, name, description, energy and
// coin price, and a build button that chooses the option when the user's sleeper can pay for it.
// An unaffordable tap does nothing (no message), and while the sleeper cannot pay the button looks
// greyed and the missing price shows red; the price itself is charged by the slot's layer.
#include "engine/core/DrawList.hpp"
#include "engine/core/Math.hpp"
#include "game/ui/BuildMenuEntry.hpp"

class ItemBuildUI : public BuildMenuEntry {
public:
    ENGINE_COMPONENT(ItemBuildUI, BuildMenuEntry)

    engine::Ref<engine::Label> coinText;
    engine::Ref<engine::Label> energyText;
    engine::Ref<engine::Image> buildButtonImage; // greyed while the option is unaffordable
    engine::Ref<engine::Button> buildButton;

    static constexpr const char* kUnaffordableSprite = "button_grey"; // the greyed button
    static constexpr engine::Color kShort{1.0f, 0.45f, 0.42f, 1};     // a price the sleeper lacks

    // Every frame: the greyed look follows what the sleeper can pay.
    void Update() override;
    bool Affordable() const;

    // Click; the callback runs only when the sleeper (room "1") has the option's coins and energy.
    void OnBuildButtonClick();
    void Inspect(engine::Inspector& in) override;

protected:
    engine::Button* EntryButton() const override { return buildButton.Get(); }
    void OnEntryClick() override { OnBuildButtonClick(); }
    void FillExtra(const KYRItemConfig& record) override;

private:
    engine::Color m_coinColor = engine::Color::White(), m_energyColor = engine::Color::White();
    bool m_colorsKept = false;     // the template's price colours were read
    engine::Sprite m_buttonSprite; // the template's button picture
    bool m_buttonSpriteKept = false;
};
