/*
 * Sells four upgrades for the ghost's coins and keeps the current lengths and prices in its own
 * fields. A tap on a purchase button runs Pay first; only when that succeeds do the values change,
 * the price rise and ShowTexts redraw the panel. The three skill purchases then pass their new
 * lengths to the HUD through GiveToContainer, while the coin purchase goes to the GhostPlayerLevel
 * on the ghost's object. The skill descriptions are computed one purchase ahead with the same
 * arithmetic as the handlers, so a changed step has to be changed in both places.
 */
#include "game/ui/GhostUpgradePanel.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/GhostPlayerLevel.hpp"
#include "game/core/Int32Math.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/items/KYRItemLevelFormula.hpp"
#include "game/services/KYRLocalizationSystem.hpp"
#include "game/ui/ButtonActions.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GhostButtonContainer.hpp"
#include "game/ui/KYRView.hpp"

namespace {

// The English literals passed here are lookup keys as well as wording, so changing a single letter
// or blank in one asks for a different key.
std::string T(const char* key) {
    return KYRLocalizationSystem::GetText(key);
}
std::string Num(float v) {
    return KYRItemLevelFormula::FormatFloat(v);
}

void SetText(const engine::Ref<engine::Label>& label, const std::string& text) {
    if (engine::Label* l = label.Get()) l->text = text;
}

// The cooldown after one more purchase.
float Shortened(float cooldown) {
    // 31 gives 30, 2 gives 1, and 1 stays 1; from then on a purchase only lengthens the effect.
    // ShowTexts uses this for the preview and the handlers for the purchase, which keeps the
    // announced cooldown and the stored one equal.
    return std::max(cooldown - 1, GhostUpgradePanel::kMinCooldown);
}

// Does nothing without a HUD manager or a container; the panel's fields hold the new lengths
// either way. SetSkill also reveals the skill's button, so this belongs after a paid purchase and
// not in OnEnable, where it would show skills nobody has bought.
void GiveToContainer(GhostButtonContainer::Skill skill, float duration, float cooldown) {
    GameGUIManager* gui = GameGUIManager::Instance();
    if (GhostButtonContainer* c = gui ? gui->ghostButtonContainer.Get() : nullptr)
        c->SetSkill(skill, duration, cooldown);
}

} // namespace

std::string GhostUpgradePanel::CoinDescription(float coinsPerSecond) {
    return T("Gold coin acquisition speed:") + " " + Num(coinsPerSecond) + " " + T("per second");
}

std::string GhostUpgradePanel::AttackDescription(float duration, float cooldown) {
    return T("Attack speed greatly increase in") + " " + Num(duration) + T("s, cooldown") + " " +
           Num(cooldown) + "s";
}

std::string GhostUpgradePanel::BlockDescription(float duration, float cooldown) {
    return T("Block All Damage for") + " " + Num(duration) + T("s, cooldown") + " " + Num(cooldown) + "s";
}

std::string GhostUpgradePanel::StunsDescription(float duration, float cooldown) {
    // No blank before the cooldown here, unlike the other skills.
    return T("Stuns All attacking buildings withing 5 blocks for") + " " + Num(duration) + T("s, cooldown") +
           Num(cooldown) + "s";
}

void GhostUpgradePanel::OnEnable() {
    // The panel is enabled again each time it is reopened, so the flag limits the wiring to one
    // pass. Later text changes come from the ShowTexts call in each purchase.
    if (m_enabledOnce) return;
    m_enabledOnce = true;
    ShowTexts();
    buttons::Wire(coinUpgradeButton, this, &GhostUpgradePanel::CoinUpgradeButtonOnClick);
    buttons::Wire(attackSpeedUpgradeButton, this, &GhostUpgradePanel::AttackSpeedUpgradeButtonOnClick);
    buttons::Wire(blockDamageUpgradeButton, this, &GhostUpgradePanel::BlockDamageUpgradeButtonOnClick);
    buttons::Wire(stunsUpgradeButton, this, &GhostUpgradePanel::StunsUpgradeButtonOnClick);
    buttons::Wire(exitButton, this, &GhostUpgradePanel::ExitButtonOnClick);
}

void GhostUpgradePanel::ShowTexts() {
    SetText(coinToUpgradeCoinText, std::to_string(coinMoneyToUpgrade));
    SetText(coinToUpgradeAttackSpeedText, std::to_string(coinAttackToUpgrade));
    SetText(coinToUpgradeBlockDamageText, std::to_string(coinblockDamageToUpgrade));
    SetText(coinToUpgradeStunsText, std::to_string(coinstunsToUpgrade));
    const KYRGhostPlayer* g = ghostPlayer.Get();
    const GhostPlayerLevel* level = g ? g->gameObject().GetComponent<GhostPlayerLevel>() : nullptr;
    // Without a ghost or its level component the bonus counts as 0, and the text announces 10 per
    // second. The added 10 is the step that CoinUpgradeButtonOnClick applies.
    const int coinPlus = level ? level->GetCurrentLevelCoinPlus() : 0;
    SetText(coinDesText, CoinDescription(static_cast<float>(coinPlus + 10)));
    // With the default 9.5 and 31 this announces 10 seconds of effect and a cooldown of 30, which
    // are the values the next purchase stores. The other two skills follow the same pattern: 4.5
    // and 61 for stuns become 5 and 60.
    SetText(attackSpeedDesText, AttackDescription(attackDuration + 0.5f, Shortened(attackCooldown)));
    SetText(blockDamageDesText, BlockDescription(blockDamageDuration + 0.5f, Shortened(blockDamageCooldown)));
    SetText(stunsDesText, StunsDescription(stunsDuration + 0.5f, Shortened(stunsCooldown)));
}

// Takes the price from the ghost's coins and returns true, or changes no coins and returns false.
// The click sounds in both cases. Callers must return on false before touching any length or
// price, or the upgrade would be free.
bool GhostUpgradePanel::Pay(int price) {
    buttons::PlayClick();
    KYRGhostPlayer* g = ghostPlayer.Get();
    if (!g) return false;
    // An exact amount is enough: 300 coins pay a price of 300 and leave 0.
    if (g->money < price) {
        StartRoutine(NotEnoughCoin());
        return false;
    }
    g->money -= price;
    return true;
}

void GhostUpgradePanel::CoinUpgradeButtonOnClick() {
    if (!Pay(coinMoneyToUpgrade)) return;
    goldSpeed += 10;
    // Pay has returned true, so ghostPlayer is known to be set and is used without another check;
    // only the level component may be absent.
    if (GhostPlayerLevel* level = ghostPlayer->gameObject().GetComponent<GhostPlayerLevel>())
        level->PlusCoinToAllLevel(10);
    // The price climbs by a fixed 300: 300, 600, 900. It is raised after Pay has charged the old
    // one and before ShowTexts, so that the label shows the next price.
    coinMoneyToUpgrade = kyr::AddSaturated(coinMoneyToUpgrade, 300);
    ShowTexts();
}

void GhostUpgradePanel::AttackSpeedUpgradeButtonOnClick() {
    if (!Pay(coinAttackToUpgrade)) return;
    attackDuration += 0.5f;
    attackCooldown = Shortened(attackCooldown);
    // This price also rises by a fixed step, from the default 300 to 1300 and then 2300.
    coinAttackToUpgrade = kyr::AddSaturated(coinAttackToUpgrade, 1000);
    ShowTexts();
    // The container gets the values just stored, not the preview that ShowTexts has computed for
    // the purchase after this one.
    GiveToContainer(GhostButtonContainer::Skill::Attack, attackDuration, attackCooldown);
}

void GhostUpgradePanel::BlockDamageUpgradeButtonOnClick() {
    if (!Pay(coinblockDamageToUpgrade)) return;
    blockDamageDuration += 0.5f;
    blockDamageCooldown = Shortened(blockDamageCooldown);
    // Adding the price to itself doubles it: 2400, 4800, 9600. Going through AddSaturated instead
    // of multiplying by 2 makes it stop at the integer maximum rather than overflow.
    coinblockDamageToUpgrade = kyr::AddSaturated(coinblockDamageToUpgrade, coinblockDamageToUpgrade);
    ShowTexts();
    GiveToContainer(GhostButtonContainer::Skill::Block, blockDamageDuration, blockDamageCooldown);
}

void GhostUpgradePanel::StunsUpgradeButtonOnClick() {
    if (!Pay(coinstunsToUpgrade)) return;
    stunsDuration += 0.5f;
    stunsCooldown = Shortened(stunsCooldown);
    // Doubles like the block price, here 2000, 4000, 8000.
    coinstunsToUpgrade = kyr::AddSaturated(coinstunsToUpgrade, coinstunsToUpgrade);
    ShowTexts();
    GiveToContainer(GhostButtonContainer::Skill::Stuns, stunsDuration, stunsCooldown);
}

engine::Routine GhostUpgradePanel::NotEnoughCoin() {
    if (engine::GameObject* notice = enoughCoin.Get()) {
        notice->SetActive(true);
        if (auto* label = notice->GetComponentInChildren<engine::Label>(true))
            label->text = KYRLocalizationSystem::GetText(label->text);
    }
    co_await engine::WaitForSeconds(1);
    // The notice is looked up again after the wait, because the object may have been destroyed
    // during that second and the earlier pointer must not be kept.
    if (engine::GameObject* notice = enoughCoin.Get()) notice->SetActive(false);
}

void GhostUpgradePanel::ExitButtonOnClick() {
    buttons::PlayClick();
    StartRoutine(Close());
}

// The object is deactivated only after the wait, so the hide animation has time to play; doing it
// at once would cut the animation off. The wait runs on real time, whereas the coin notice uses
// the ordinary wait.
engine::Routine GhostUpgradePanel::Close() {
    KYRView::PlayHide(&gameObject());
    co_await engine::WaitForSecondsRealtime(0.5f);
    gameObject().SetActive(false);
}

void GhostUpgradePanel::Inspect(engine::Inspector& in) {
    engine::Publish(in, "ghostPlayer", ghostPlayer);
    engine::Publish(in, "exitButton", exitButton);
    engine::Publish(in, "goldSpeed", goldSpeed);
    engine::Publish(in, "coinMoneyToUpgrade", coinMoneyToUpgrade);
    engine::Publish(in, "coinDesText", coinDesText);
    engine::Publish(in, "coinUpgradeButton", coinUpgradeButton);
    engine::Publish(in, "coinToUpgradeCoinText", coinToUpgradeCoinText);
    engine::Publish(in, "attackDuration", attackDuration);
    engine::Publish(in, "attackCooldown", attackCooldown);
    engine::Publish(in, "coinAttackToUpgrade", coinAttackToUpgrade);
    engine::Publish(in, "attackSpeedUpgradeButton", attackSpeedUpgradeButton);
    engine::Publish(in, "attackSpeedDesText", attackSpeedDesText);
    engine::Publish(in, "coinToUpgradeAttackSpeedText", coinToUpgradeAttackSpeedText);
    engine::Publish(in, "blockDamageDuration", blockDamageDuration);
    engine::Publish(in, "blockDamageCooldown", blockDamageCooldown);
    engine::Publish(in, "coinblockDamageToUpgrade", coinblockDamageToUpgrade);
    engine::Publish(in, "blockDamageUpgradeButton", blockDamageUpgradeButton);
    engine::Publish(in, "blockDamageDesText", blockDamageDesText);
    engine::Publish(in, "coinToUpgradeBlockDamageText", coinToUpgradeBlockDamageText);
    engine::Publish(in, "stunsDuration", stunsDuration);
    engine::Publish(in, "stunsCooldown", stunsCooldown);
    engine::Publish(in, "coinstunsToUpgrade", coinstunsToUpgrade);
    engine::Publish(in, "stunsUpgradeButton", stunsUpgradeButton);
    engine::Publish(in, "stunsDesText", stunsDesText);
    engine::Publish(in, "coinToUpgradeStunsText", coinToUpgradeStunsText);
    engine::Publish(in, "enoughCoin", enoughCoin);
    // The actions call the same handlers as the buttons, so a purchase started this way goes
    // through Pay as well.
    engine::PublishAction(in, "CoinUpgradeButtonOnClick", [this] { CoinUpgradeButtonOnClick(); });
    engine::PublishAction(in, "AttackSpeedUpgradeButtonOnClick",
                          [this] { AttackSpeedUpgradeButtonOnClick(); });
    engine::PublishAction(in, "BlockDamageUpgradeButtonOnClick",
                          [this] { BlockDamageUpgradeButtonOnClick(); });
    engine::PublishAction(in, "StunsUpgradeButtonOnClick", [this] { StunsUpgradeButtonOnClick(); });
    engine::PublishAction(in, "ExitButtonOnClick", [this] { ExitButtonOnClick(); });
}
