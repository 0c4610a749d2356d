/*
 * Holds the basic operations that the sleepers and ghosts of a match build on: start-up, hits,
 * income and lookup of their room. Creation resets the settings, then the first frame enters the
 * player in the registry under its current roomId. The registry keeps its own copy of that text,
 * so a later change of roomId would redirect GetRoom but leave the registry entry under the old
 * id.
 */
#include "game/core/KYRPlayer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "game/core/Int32Math.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/core/KYRRoom.hpp"
#include "game/core/KYRRoomManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"

void KYRPlayer::PlayerSetting::Inspect(engine::Inspector& in) {
    engine::Publish(in, "x2Coin", x2Coin);
    engine::Publish(in, "ghostAttackSpeed", ghostAttackSpeed);
    engine::Publish(in, "isShield", isShield);
    engine::Publish(in, "isStuns", isStuns);
    engine::Publish(in, "fireSpeed", fireSpeed);
}

void KYRPlayer::Awake() {
    playerSetting = PlayerSetting{};
}

void KYRPlayer::Start() {
    RegisterWithManager();
}

// The result lets a subclass stop its own start: KYRPlayerBot begins no build routine and draws no
// opening funds after a false.
bool KYRPlayer::RegisterWithManager() {
    KYRPlayerManager* manager = KYRPlayerManager::Instance();
    if (!manager) {
        engine::Log::Error("KYRPlayer {}: no KYRPlayerManager in the scene; room id \"{}\" is not registered",
                           gameObject().Path(), roomId);
        return false;
    }
    return manager->Add(this);
}

KYRRoom* KYRPlayer::GetRoom() {
    KYRRoomManager* rooms = KYRRoomManager::Instance();
    return rooms ? rooms->GetRoom(roomId) : nullptr;
}

// Only subtracts: 10 health hit for 12 leaves -2, and reacting to that is left to overrides and
// callers.
void KYRPlayer::BeAttached(float d) {
    health -= d;
}

void KYRPlayer::Attach(KYRItemCore& core) {
    core.BeAttached(damage);
}

// At 2,147,483,600 coins, adding 100 stops at 2,147,483,647 instead of overflowing.
void KYRPlayer::AddMoney(int64_t amount) {
    money = kyr::AddSaturated(money, amount);
}
void KYRPlayer::AddEnergy(int64_t amount) {
    energy = kyr::AddSaturated(energy, amount);
}

void KYRPlayer::Inspect(engine::Inspector& in) {
    engine::Publish(in, "state", state);
    engine::Publish(in, "roomId", roomId);
    engine::Publish(in, "displayName", displayName);
    engine::Publish(in, "health", health);
    engine::Publish(in, "money", money);
    engine::Publish(in, "damage", damage);
    engine::Publish(in, "attachSpeed", attachSpeed);
    engine::Publish(in, "energy", energy);
    engine::Publish(in, "isSleep", isSleep);
    engine::Publish(in, "needShowUpdate", needShowUpdate);
    engine::Publish(in, "level", level);
    engine::Publish(in, "bedItemMono", bedItemMono);
    engine::Publish(in, "doorItemMono", doorItemMono);
    engine::Publish(in, "recoveryItemMono", recoveryItemMono);
    engine::Publish(in, "playerSetting", playerSetting);
    // The call is virtual, so on a ghost this action runs its override, death handling included.
    engine::PublishAction(in, "BeAttached", [this](float d) { BeAttached(d); });
    engine::PublishComputed(in, "GetX2Coin", [this] { return GetX2Coin(); });
}
