#pragma once
// One room of the dormitory, known by its text id. A plain object owned by KYRRoomManager.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Inspect.hpp"
#include "engine/core/Object.hpp"

class KYRItemMono;
class KYRPlayer;

class KYRRoom {
public:
    // Declared; no field of the game holds a value of it.
    enum class RoomState : int { Open = 0, Close = 1, Win = 2, Fail = 3 };

    std::string roomId;

    // The item slots registered for this room, in registration order, or nullptr when none are.
    const std::vector<engine::Ref<KYRItemMono>>* GetListItemMono() const;
    KYRPlayer* GetPlayer() const;

    void Inspect(engine::Inspector& in) { engine::Publish(in, "roomId", roomId); }
};
