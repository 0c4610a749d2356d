#pragma once
// The player registered under a room id, remembered between frames so that a per-frame step does
// not search the registry by text every frame. Get(id) looks again whenever what it remembered may
// be out of date: another id, another registry (a new KYRPlayerManager takes over, as after a scene
// load), or its player destroyed. That covers every way the answer can change, because the registry
// never replaces a live player (KYRPlayerManager::Add refuses an id that is taken) and removes none.
// A null answer is not remembered: until a player is registered, every call searches again.
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"

class KYRPlayer;
class KYRPlayerManager;

namespace hud {

class RoomPlayer {
public:
    // The player under `id` in the running scene's registry, or nullptr.
    KYRPlayer* Get(std::string_view id);
    // The same, looked up now (for a one-off step such as an ad's reward).
    static KYRPlayer* Find(const std::string& id);
    // The ghost's room id, "-1".
    static const std::string& GhostId();

private:
    engine::Ref<KYRPlayerManager> m_registry;
    std::string m_id;
    engine::Ref<KYRPlayer> m_player;
};

} // namespace hud
