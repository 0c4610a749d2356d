/*
 * Starts advertising by attaching an ad manager to a new object, so a current scene must exist
 * first.
 */
#include "game/sdk/Runner.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/sdk/AdsManager.hpp"

namespace Quvel {

void Runner::Run() {
    engine::GameObject* go = engine::Scenes().Current().CreateGameObject("[AdsManager]");
    go->AddComponent<Ads::AdsManager>();
}

} // namespace Quvel
