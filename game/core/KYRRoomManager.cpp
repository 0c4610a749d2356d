/*
 * Fills a map of rooms in Awake and answers lookups by text id from it. The instance sits in
 * context-local storage, so code running in another engine context does not see this one.
 */
#include "game/core/KYRRoomManager.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"

namespace {
struct RoomManagerStatics {
    engine::Ref<KYRRoomManager> Instance;
};
} // namespace

KYRRoomManager* KYRRoomManager::Instance() {
    return engine::ContextLocal<RoomManagerStatics>().Instance.Get();
}

void KYRRoomManager::Awake() {
    engine::ContextLocal<RoomManagerStatics>().Instance = this;
    // With roomCount 3 the ids are "0", "1" and "2"; a count of 0 makes no room.
    for (int k = 0; k < roomCount; ++k) {
        std::string id = std::to_string(k);
        // try_emplace leaves an existing entry untouched, so an id already present keeps its room
        // and that room's state.
        auto [it, inserted] = roomHashMap.try_emplace(id);
        if (!inserted) {
            engine::Log::Error("KYRRoomManager: room id \"{}\" exists already; the room is not created again",
                               id);
            continue;
        }
        it->second.roomId = id;
    }
}

KYRRoom* KYRRoomManager::GetRoom(const std::string& roomId) {
    auto it = roomHashMap.find(roomId);
    return it == roomHashMap.end() ? nullptr : &it->second;
}

void KYRRoomManager::Inspect(engine::Inspector& in) {
    engine::Publish(in, "roomHashMap", roomHashMap, false);
    engine::Publish(in, "roomCount", roomCount);
    // GetRoom [room id]: the id back when the room exists, else "".
    engine::PublishAction(in, "GetRoom", [this](std::string id) {
        KYRRoom* room = GetRoom(id);
        return room ? room->roomId : std::string();
    });
}
