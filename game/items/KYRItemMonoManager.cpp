#include "game/items/KYRItemMonoManager.hpp"

#include <stdexcept>

#include "engine/automation/ObjectPath.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "game/items/KYRItemMono.hpp"

namespace {
struct ItemMonoManagerStatics {
    engine::Ref<KYRItemMonoManager> Instance;
};
} // namespace

KYRItemMonoManager* KYRItemMonoManager::Instance() {
    return engine::ContextLocal<ItemMonoManagerStatics>().Instance.Get();
}

void KYRItemMonoManager::Awake() {
    engine::ContextLocal<ItemMonoManagerStatics>().Instance = this;
}

void KYRItemMonoManager::Start() {
    StartRoutine(ItemTick());
}

void KYRItemMonoManager::Add(KYRItemMono* slot) {
    if (!slot) return;
    roomHashMap[slot->roomId].emplace_back(slot);
    allMono.emplace_back(slot);
}

const std::vector<engine::Ref<KYRItemMono>>* KYRItemMonoManager::GetRoom(const std::string& key) const {
    auto it = roomHashMap.find(key);
    return it == roomHashMap.end() ? nullptr : &it->second;
}

engine::Routine KYRItemMonoManager::ItemTick() {
    while (true) {
        // By index: a tick may register further slots, which join this pass at its end.
        for (size_t i = 0; i < allMono.size(); ++i)
            if (KYRItemMono* slot = allMono[i].Get()) slot->DoUpdate(deltaTime);
        co_await engine::WaitForSeconds(deltaTime);
    }
}

void KYRItemMonoManager::Inspect(engine::Inspector& in) {
    engine::Publish(in, "roomHashMap", roomHashMap, false);
    engine::Publish(in, "allMono", allMono, false);
    engine::Publish(in, "deltaTime", deltaTime);
    // Add [path of an object with an item slot in this object's scene].
    engine::PublishAction(in, "Add", [this](std::string path) {
        engine::GameObject* go = engine::automation::FindByPath(gameObject().scene(), path);
        KYRItemMono* slot = go ? go->GetComponent<KYRItemMono>() : nullptr;
        if (!slot) throw std::invalid_argument("Add: no item slot at \"" + path + "\"");
        Add(slot);
    });
}
