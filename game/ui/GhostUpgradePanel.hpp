#pragma once
// The ghost's upgrade shop: a higher coin rate and the three timed skills (attack, block, stun).
// It is not a managed panel: the HUD's upgrade button opens it by activating its scene object, and
// its exit button closes it ("Hide", then deactivation after 0.5 seconds). Each skill purchase
// lengthens the effect by half a second and shortens the cooldown by a second, passes the new
// lengths to the HUD's GhostButtonContainer and shows that skill's button. A cooldown never goes
// below 1 second: at 0 a skill would take the coins and never run again. Prices saturate at the
// 32-bit maximum.
//
// Descriptions tell what the next purchase brings, built from localized parts; a purchase the
// ghost's coins do not cover shows the `enoughCoin` notice for 1 second and buys nothing.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class Button;
class GameObject;
class Label;
} // namespace engine
class KYRGhostPlayer;

class GhostUpgradePanel : public engine::Component {
public:
    ENGINE_COMPONENT(GhostUpgradePanel, engine::Component)

    static constexpr float kMinCooldown = 1; // seconds

    engine::Ref<KYRGhostPlayer> ghostPlayer; // the buyer; its object carries GhostPlayerLevel
    engine::Ref<engine::Button> exitButton;
    float goldSpeed = 40; // raised by 10 per coin upgrade; shown nowhere
    int coinMoneyToUpgrade = 300;
    engine::Ref<engine::Label> coinDesText;
    engine::Ref<engine::Button> coinUpgradeButton;
    engine::Ref<engine::Label> coinToUpgradeCoinText;
    float attackDuration = 9.5f, attackCooldown = 31;
    int coinAttackToUpgrade = 300;
    engine::Ref<engine::Button> attackSpeedUpgradeButton;
    engine::Ref<engine::Label> attackSpeedDesText, coinToUpgradeAttackSpeedText;
    float blockDamageDuration = 4.5f, blockDamageCooldown = 31;
    int coinblockDamageToUpgrade = 2400;
    engine::Ref<engine::Button> blockDamageUpgradeButton;
    engine::Ref<engine::Label> blockDamageDesText, coinToUpgradeBlockDamageText;
    float stunsDuration = 4.5f, stunsCooldown = 61;
    int coinstunsToUpgrade = 2000;
    engine::Ref<engine::Button> stunsUpgradeButton;
    engine::Ref<engine::Label> stunsDesText, coinToUpgradeStunsText;
    engine::Ref<engine::GameObject> enoughCoin; // the notice; its first label holds the text key

    // First enable: prices, descriptions, handlers.
    void OnEnable() override;

    void CoinUpgradeButtonOnClick();
    void AttackSpeedUpgradeButtonOnClick();
    void BlockDamageUpgradeButtonOnClick();
    void StunsUpgradeButtonOnClick();
    void ExitButtonOnClick();

    // The description texts, in the language of the running game.
    static std::string CoinDescription(float coinsPerSecond);
    static std::string AttackDescription(float duration, float cooldown);
    static std::string BlockDescription(float duration, float cooldown);
    static std::string StunsDescription(float duration, float cooldown);

    void Inspect(engine::Inspector& in) override;

private:
    bool Pay(int price);
    void ShowTexts();
    engine::Routine NotEnoughCoin();
    engine::Routine Close();
    bool m_enabledOnce = false;
};
