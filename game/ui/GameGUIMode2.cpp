/*
 * Keeps a context-local slot of its own beside the base's and adds one panel to the published
 * references.
 */
#include "game/ui/GameGUIMode2.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/Inspect.hpp"
#include "game/ui/GamePlayPanelMode2.hpp"

namespace {
struct GameGUIMode2Statics {
    engine::Ref<GameGUIMode2> Instance;
};
} // namespace

GameGUIMode2* GameGUIMode2::Instance() {
    return engine::ContextLocal<GameGUIMode2Statics>().Instance.Get();
}

// Calling the base's Awake() here would also replace the directory that GameGUIManager::Instance()
// returns.
void GameGUIMode2::Awake() {
    engine::ContextLocal<GameGUIMode2Statics>().Instance = this;
}

void GameGUIMode2::Inspect(engine::Inspector& in) {
    GameGUIManager::Inspect(in);
    engine::Publish(in, "gamePlayMode2Panel", gamePlayMode2Panel);
}
