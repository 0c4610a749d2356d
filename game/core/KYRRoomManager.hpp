#pragma once
// The registry of the scene's rooms. On creation it makes rooms "0" … roomCount-1 (decimal text);
// there is no room for the ghost's id "-1". Singleton discipline: the last one created wins.
#include <map>
#include <string>

#include "engine/core/Component.hpp"
#include "game/core/KYRRoom.hpp"

class KYRRoomManager : public engine::Component {
public:
    ENGINE_COMPONENT(KYRRoomManager, engine::Component)

    static KYRRoomManager* Instance();

    std::map<std::string, KYRRoom> roomHashMap; // owns the rooms; addresses are stable
    int roomCount = 0;                          // set in the scene

    // The room under `roomId`, or nullptr.
    KYRRoom* GetRoom(const std::string& roomId);

    void Awake() override;
    void Inspect(engine::Inspector& in) override;
};
