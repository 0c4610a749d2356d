#pragma once
// The ghost's shop for a second-mode match: the three skill buttons on the HUD (hidden until their
// first purchase) under a GhostButtonContainer, and the upgrade panel (hidden until the HUD's
// upgrade button opens it). Both are entered in the scene's GameGUIManager. Paths, under the
// canvas: GamePlayPanel/GhostButtonContainer/{ghostAttackButton, ghostBlockButton,
// ghostStunsButton}; GhostUpgradePanel/Box/{coinUpgradeButton, attackSpeedUpgradeButton,
// blockDamageUpgradeButton, stunsUpgradeButton, exitButton}, GhostUpgradePanel/enoughCoin.
namespace engine {
class Transform;
}
class GameGUIManager;
class GamePlayPanel;
class GhostButtonContainer;
class GhostUpgradePanel;
class KYRGhostPlayer;

namespace scenes {

struct GhostShop {
    GhostButtonContainer* container = nullptr;
    GhostUpgradePanel* panel = nullptr;
};

// Call inside the scene's construction batch.
GhostShop BuildGhostShop(engine::Transform& canvas, GamePlayPanel& hud, KYRGhostPlayer* ghost,
                         GameGUIManager& gui);

} // namespace scenes
