/*
 * Builds the user interface through which the ghost gains and uses skills: three skill buttons on
 * the HUD and an upgrade panel with four offers on the canvas. The buttons and the panel start
 * hidden, and the container and the panel are given the same ghost. Widgets are created first and
 * then handed to the components that drive them, with counts, descriptions and prices left blank
 * here. Both components are finally registered with the GUI manager and returned to the caller.
 */
#include "game/scenes/GhostShopBuilder.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/scenes/PanelWidgets.hpp"
#include "game/ui/AttackGhostButton.hpp"
#include "game/ui/BlockGhostButton.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/GhostButtonContainer.hpp"
#include "game/ui/GhostUpgradePanel.hpp"
#include "game/ui/StunsGhostButton.hpp"

namespace scenes {

namespace {

using namespace widgets;
using engine::Vec2;

constexpr Vec2 kSkillButton{136, 136};
constexpr float kSkillX = -84;                  // from the right edge, above the HUD's side buttons
// Indexed by the `slot` of SkillButton. Neighbours are 154 apart and a button is 136 high, which
// leaves a gap of 18; a larger button needs wider steps.
constexpr float kSkillY[] = {-652, -806, -960}; // from the bottom edge
constexpr engine::Color kDial{0.02f, 0.03f, 0.08f, 0.62f};
constexpr engine::Color kTextDark{0.13f, 0.14f, 0.2f, 1}; // on the light offer rows

// Builds one skill button with its overlays and attaches the component that controls them. `Look`
// can be any component with the fields adsImage, cirleImage and countText. `slot` must be 0 to 2,
// as it indexes kSkillY unchecked.
template <class Look>
engine::Button* SkillButton(engine::Transform& root, const std::string& name, const std::string& icon,
                            int slot) {
    engine::Button* b = ButtonNode(root, name, "button", {1, 1}, {kSkillX, kSkillY[slot]}, kSkillButton);
    engine::Transform& t = b->transform();
    Picture(t, "Icon", icon, {0.5f, 0.5f}, {0, 0}, {84, 84});
    engine::GameObject* dialGo = Stretched(t, "cirleImage");
    auto* dial = dialGo->AddComponent<engine::Image>();
    dial->sprite = {"circle"};
    dial->color = kDial;
    // A radial fill lets the circle be drawn as a sector, so the dial can show a fraction of a
    // full turn.
    dial->fillMethod = engine::FillMethod::Radial360;
    // The dial stretches over the whole button, so it is kept out of hit testing to leave presses
    // to the button.
    dial->raycastTarget = false;
    engine::Label* count = Text(t, "countText", "", {0.5f, 0.5f}, {0, 0}, {130, 90}, 56, kText, true);
    engine::Image* ads = AdBadge(t);
    b->gameObject().AddComponentWith<Look>([&](Look& look) {
        look.adsImage = ads;
        look.cirleImage = dial;
        look.countText = count;
    });
    // The dial, the count and the ad badge are switched off separately from the button, so
    // activating the button alone shows just its background and icon.
    dialGo->SetActive(false);
    count->gameObject().SetActive(false);
    ads->gameObject().SetActive(false);
    b->gameObject().SetActive(false); // shown by the first purchase
    return b;
}

// The parts of an offer row that the upgrade panel has to reach later; the row's box and pictures
// are fixed and not kept. The pointers do not own the widgets.
struct OfferRow {
    engine::Label* description = nullptr;
    engine::Button* buy = nullptr;
    engine::Label* price = nullptr;
};

// Builds one offer row with the icon on the left, the description in the middle and the buy button
// on the right. `y` is measured from the top edge of `box`. The price is a child of the button, so
// it moves and hides with it.
OfferRow Offer(engine::Transform& box, const std::string& name, const std::string& icon, float y) {
    OfferRow row;
    engine::Transform& r = Box(box, name, {0.5f, 0}, {0, y}, {620, 170}, "panel_light")->transform();
    Picture(r, "Icon", icon, {0, 0.5f}, {62, 0}, {84, 84});
    row.description = Text(r, "description", "", {0, 0.5f}, {270, 0}, {300, 150}, 25, kTextDark, false, false,
                           engine::TextAlign::Left);
    row.buy = ButtonNode(r, "buyButton", "button_green", {1, 0.5f}, {-95, 0}, {170, 96});
    engine::Transform& b = row.buy->transform();
    Picture(b, "CoinIcon", "coin", {0, 0.5f}, {30, 0}, {40, 40});
    row.price = Text(b, "price", "", {0, 0.5f}, {104, 0}, {110, 50}, 30, kTextGold, true, false,
                     engine::TextAlign::Left);
    return row;
}

} // namespace

// The skill buttons go under the HUD and hide with it, while the panel hangs directly on the
// canvas and opens independently. `ghost` is stored in both components as given, without a null
// check.
GhostShop BuildGhostShop(engine::Transform& canvas, GamePlayPanel& hud, KYRGhostPlayer* ghost,
                         GameGUIManager& gui) {
    GhostShop shop;
    // Stretched over the HUD so that the skill buttons' offsets from the right and bottom edges
    // are measured from the HUD's own edges.
    engine::GameObject* holder = Stretched(hud.transform(), "GhostButtonContainer");
    engine::Transform& h = holder->transform();
    engine::Button* attack = SkillButton<AttackGhostButton>(h, "ghostAttackButton", "sword", 0);
    engine::Button* block = SkillButton<BlockGhostButton>(h, "ghostBlockButton", "shield", 1);
    engine::Button* stuns = SkillButton<StunsGhostButton>(h, "ghostStunsButton", "stun", 2);
    // The holder stays active while its three buttons are hidden, so each button can be shown on
    // its own.
    shop.container = holder->AddComponentWith<GhostButtonContainer>([&](GhostButtonContainer& c) {
        c.ghostPlayer = ghost;
        c.ghostAttackButton = attack;
        c.ghostBlockButton = block;
        c.ghostStunsButton = stuns;
    });

    engine::Image* backdrop = Backdrop(canvas, "GhostUpgradePanel");
    // The backdrop is the root of the whole panel: the box and the notice are its children, so one
    // SetActive call shows or hides everything.
    engine::GameObject* root = &backdrop->gameObject();
    Animate(*root, "Show");
    engine::Transform& box = Box(root->transform(), "Box", {0.5f, 0.5f}, {0, 0}, {680, 920})->transform();
    Picture(box, "Icon", "upgrade", {0.5f, 0}, {-130, 62}, {64, 64});
    Text(box, "Title", "Upgrade", {0.5f, 0}, {30, 62}, {300, 70}, 44, kText, true, true);
    engine::Button* exit = ButtonNode(box, "exitButton", "button_red", {1, 0}, {-56, 56}, {80, 80});
    Picture(exit->transform(), "Icon", "close", {0.5f, 0.5f}, {0, 0}, {52, 52});
    // Rows are 170 high and placed 180 apart, which leaves 10 between them; a fifth row at 930
    // would fall outside the box, which is 920 high.
    const OfferRow coin = Offer(box, "coinUpgrade", "coin", 210);
    const OfferRow attackRow = Offer(box, "attackSpeedUpgrade", "sword", 390);
    const OfferRow blockRow = Offer(box, "blockDamageUpgrade", "shield", 570);
    const OfferRow stunsRow = Offer(box, "stunsUpgrade", "stun", 750);
    // Offer names every button "buyButton"; distinct names let the four be told apart when
    // searched for by name.
    coin.buy->gameObject().SetName("coinUpgradeButton");
    attackRow.buy->gameObject().SetName("attackSpeedUpgradeButton");
    blockRow.buy->gameObject().SetName("blockDamageUpgradeButton");
    stunsRow.buy->gameObject().SetName("stunsUpgradeButton");

    // A child of the root rather than of the box, centred over the offers. Its image ignores
    // presses so that it does not catch those meant for the rows underneath.
    engine::Image* notice = Box(root->transform(), "enoughCoin", {0.5f, 0.5f}, {0, 0}, {560, 140});
    notice->raycastTarget = false;
    Text(notice->transform(), "text", "Not enough coins!", {0.5f, 0.5f}, {0, 0}, {520, 110}, 36, kTextRed,
         true);
    // Hidden by its own flag, so opening the panel does not bring up the notice as well.
    notice->gameObject().SetActive(false);

    // Pairs each row's button, description and price with the matching fields; mixing rows here
    // would show one upgrade's price beside another's button.
    shop.panel = root->AddComponentWith<GhostUpgradePanel>([&](GhostUpgradePanel& p) {
        p.ghostPlayer = ghost;
        p.exitButton = exit;
        p.coinDesText = coin.description;
        p.coinUpgradeButton = coin.buy;
        p.coinToUpgradeCoinText = coin.price;
        p.attackSpeedUpgradeButton = attackRow.buy;
        p.attackSpeedDesText = attackRow.description;
        p.coinToUpgradeAttackSpeedText = attackRow.price;
        p.blockDamageUpgradeButton = blockRow.buy;
        p.blockDamageDesText = blockRow.description;
        p.coinToUpgradeBlockDamageText = blockRow.price;
        p.stunsUpgradeButton = stunsRow.buy;
        p.stunsDesText = stunsRow.description;
        p.coinToUpgradeStunsText = stunsRow.price;
        p.enoughCoin = &notice->gameObject();
    });
    root->SetActive(false);
    // These assignments replace whatever panel and container the manager held before.
    gui.ghostUpgradePanel = shop.panel;
    gui.ghostButtonContainer = shop.container;
    return shop;
}

} // namespace scenes
