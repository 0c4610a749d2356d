#pragma once
// The registry of a match's players by room id (exact text). Singleton discipline: the last one
// created wins. Nothing removes a player; a scene load brings a new registry.
#include <map>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class KYRPlayer;

class KYRPlayerManager : public engine::Component {
public:
    ENGINE_COMPONENT(KYRPlayerManager, engine::Component)

    // The registry of the running scene, or nullptr before one was created.
    static KYRPlayerManager* Instance();

    std::map<std::string, engine::Ref<KYRPlayer>> roomHashMap;
    float deltaTime = 0.6f; // declared; nothing reads it

    // Enters `player` under its roomId. An id already taken is refused with an error: the earlier
    // player stays registered and this returns false.
    bool Add(KYRPlayer* player);
    // The player under `roomId`, or nullptr (also once it was destroyed).
    KYRPlayer* GetPlayer(const std::string& roomId) const;
    KYRPlayer* GetCurrentPlayer() const { return GetPlayer("1"); }
    KYRPlayer* GhostPlayer() const { return GetPlayer("-1"); }

    void Awake() override;
    void Inspect(engine::Inspector& in) override;
};
