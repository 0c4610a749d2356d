/*
 * Lets game code find a match's players by room id. Awake makes the registry reachable through
 * Instance, after which players add themselves in their first frame and lookups can succeed.
 */
#include "game/core/KYRPlayerManager.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "game/core/KYRPlayer.hpp"

namespace {
// Held per engine context rather than in a plain global, so contexts do not share a registry.
struct PlayerManagerStatics {
    engine::Ref<KYRPlayerManager> Instance;
};
} // namespace

KYRPlayerManager* KYRPlayerManager::Instance() {
    return engine::ContextLocal<PlayerManagerStatics>().Instance.Get();
}

void KYRPlayerManager::Awake() {
    engine::ContextLocal<PlayerManagerStatics>().Instance = this;
}

bool KYRPlayerManager::Add(KYRPlayer* player) {
    if (!player) return false;
    // try_emplace leaves an existing entry untouched. A destroyed player's entry still occupies
    // its key, so that id stays refused, and adding the same player twice fails too.
    auto [it, inserted] = roomHashMap.try_emplace(player->roomId, player);
    if (!inserted) {
        KYRPlayer* holder = it->second.Get();
        engine::Log::Error("KYRPlayerManager: room id \"{}\" is already taken by {}; {} is not registered",
                           player->roomId,
                           holder ? holder->gameObject().Path() : std::string("a destroyed player"),
                           player->gameObject().Path());
        return false;
    }
    return true;
}

KYRPlayer* KYRPlayerManager::GetPlayer(const std::string& roomId) const {
    auto it = roomHashMap.find(roomId);
    return it == roomHashMap.end() ? nullptr : it->second.Get();
}

void KYRPlayerManager::Inspect(engine::Inspector& in) {
    engine::Publish(in, "roomHashMap", roomHashMap, false);
    engine::Publish(in, "deltaTime", deltaTime);
    // Gives the object's path as text, empty for an unknown id or a destroyed player.
    engine::PublishAction(in, "GetPlayer", [this](std::string id) {
        KYRPlayer* p = GetPlayer(id);
        return p ? p->gameObject().Path() : std::string();
    });
}
