/*
 * Answers from remembered handles while they still hold, otherwise from the registry.
 */
#include "game/ui/hud/RoomPlayer.hpp"

#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"

namespace hud {

KYRPlayer* RoomPlayer::Get(std::string_view id) {
    KYRPlayerManager* registry = KYRPlayerManager::Instance();
    // Handles compare without resolving: the registry in hand is alive.
    if (registry && m_registry == engine::Ref<KYRPlayerManager>(registry) && id == m_id)
        if (KYRPlayer* p = m_player.Get()) return p;
    m_registry = registry;
    // Copied because the caller's view may not outlive the call, and the next call compares
    // against it.
    m_id.assign(id);
    m_player = registry ? registry->GetPlayer(m_id) : nullptr;
    return m_player.Get();
}

KYRPlayer* RoomPlayer::Find(const std::string& id) {
    KYRPlayerManager* registry = KYRPlayerManager::Instance();
    return registry ? registry->GetPlayer(id) : nullptr;
}

const std::string& RoomPlayer::GhostId() {
    // Built once on first use, so the returned reference stays valid between calls.
    static const std::string id = "-1";
    return id;
}

} // namespace hud
