#pragma once
// Registers every item slot by room and drives all item logic with one periodic routine, the item
// tick: a pass over every slot in registration order, at once on the first frame and then every
// `deltaTime` seconds of scaled game time. Singleton discipline: the last one created wins.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "game/services/KYRMono.hpp"

class KYRItemMono;

class KYRItemMonoManager : public KYRMono {
public:
    ENGINE_COMPONENT(KYRItemMonoManager, KYRMono)

    static KYRItemMonoManager* Instance();

    std::map<std::string, std::vector<engine::Ref<KYRItemMono>>> roomHashMap; // slots by room
    std::vector<engine::Ref<KYRItemMono>> allMono; // every slot, in registration order
    float deltaTime = 0.6f; // seconds between item ticks, and the deltaTime every DoUpdate gets

    // Appends the slot to its room's list (a slot without a room id goes under "") and to allMono.
    void Add(KYRItemMono* slot);
    // The slots of room `key`, or nullptr.
    const std::vector<engine::Ref<KYRItemMono>>* GetRoom(const std::string& key) const;

    void Awake() override;
    void Start() override;
    void Inspect(engine::Inspector& in) override;

private:
    engine::Routine ItemTick();
    // Before the first pass over registered slots: gives the pool, ahead of use, one view (with its
    // click catcher) for every layer of every slot that shows one, so that views loading as the
    // camera reaches their slots are taken from the pool instead of being made then.
    void PrewarmViews();

    bool m_prewarmed = false;
};
