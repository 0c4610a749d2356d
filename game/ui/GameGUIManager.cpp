#include "game/ui/GameGUIManager.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/Inspect.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"

namespace {
struct GameGUIManagerStatics {
    engine::Ref<GameGUIManager> Instance;
};
} // namespace

GameGUIManager* GameGUIManager::Instance() {
    return engine::ContextLocal<GameGUIManagerStatics>().Instance.Get();
}

void GameGUIManager::Awake() {
    engine::ContextLocal<GameGUIManagerStatics>().Instance = this;
}

void GameGUIManager::Inspect(engine::Inspector& in) {
    engine::Publish(in, "gamePlayPanel", gamePlayPanel);
    engine::Publish(in, "buildPanel", buildPanel);
    engine::Publish(in, "gameOverPanel", gameOverPanel);
}
