/*
 * Stores the most recently created directory in a per-context slot and publishes its panel
 * references to the inspector. Awake() fills the slot and Instance() reads it, so callers have to
 * come after Awake() and handle nullptr.
 */
#include "game/ui/GameGUIManager.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/Inspect.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/ChoosePlayerPanel.hpp"
#include "game/ui/ErrorPanel.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/GhostButtonContainer.hpp"
#include "game/ui/GhostUpgradePanel.hpp"
#include "game/ui/UpgradePanel.hpp"

namespace {
// Context-local storage instead of a plain static gives each engine context its own directory.
struct GameGUIManagerStatics {
    engine::Ref<GameGUIManager> Instance;
};
} // namespace

GameGUIManager* GameGUIManager::Instance() {
    return engine::ContextLocal<GameGUIManagerStatics>().Instance.Get();
}

void GameGUIManager::Awake() {
    // Overwrites without a check, so an earlier directory simply stops being reachable through
    // Instance().
    engine::ContextLocal<GameGUIManagerStatics>().Instance = this;
}

void GameGUIManager::Inspect(engine::Inspector& in) {
    engine::Publish(in, "gamePlayPanel", gamePlayPanel);
    engine::Publish(in, "buildPanel", buildPanel);
    engine::Publish(in, "upgradePanel", upgradePanel);
    engine::Publish(in, "gameOverPanel", gameOverPanel);
    engine::Publish(in, "errorPanel", errorPanel);
    engine::Publish(in, "choosePlayerPanel", choosePlayerPanel);
    engine::Publish(in, "ghostUpgradePanel", ghostUpgradePanel);
    engine::Publish(in, "ghostButtonContainer", ghostButtonContainer);
}
