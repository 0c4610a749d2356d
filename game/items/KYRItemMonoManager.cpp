/*
 * Drives the item tick for registered slots. Slots join through Add, and the routine begun in
 * Start updates the live ones in order, then waits deltaTime before the next pass. The first pass
 * that finds a slot also fills the view pool, so that views need not be created during play.
 * Entries of destroyed slots stay in the list and are skipped.
 */
#include "game/items/KYRItemMonoManager.hpp"

#include <stdexcept>

#include "engine/automation/ObjectPath.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "game/items/KYRFxDefaultManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/services/KYRPoolingGameManager.hpp"

namespace {
struct ItemMonoManagerStatics {
    engine::Ref<KYRItemMonoManager> Instance;
};
} // namespace

KYRItemMonoManager* KYRItemMonoManager::Instance() {
    return engine::ContextLocal<ItemMonoManagerStatics>().Instance.Get();
}

// Slots look the manager up in their own Start, so it has to be published before that.
void KYRItemMonoManager::Awake() {
    engine::ContextLocal<ItemMonoManagerStatics>().Instance = this;
}

void KYRItemMonoManager::Start() {
    StartRoutine(ItemTick());
}

// Call it once per slot: duplicates are not filtered, and a slot listed twice is ticked twice a
// pass. The room is read here, so a later change of roomId does not move the slot.
void KYRItemMonoManager::Add(KYRItemMono* slot) {
    if (!slot) return;
    roomHashMap[slot->roomId].emplace_back(slot);
    allMono.emplace_back(slot);
}

// Returns null for an unknown room without creating an entry. The list may hold references to
// destroyed slots, so check each one.
const std::vector<engine::Ref<KYRItemMono>>* KYRItemMonoManager::GetRoom(const std::string& key) const {
    auto it = roomHashMap.find(key);
    return it == roomHashMap.end() ? nullptr : &it->second;
}

engine::Routine KYRItemMonoManager::ItemTick() {
    while (true) {
        if (!m_prewarmed && !allMono.empty()) PrewarmViews();
        // By index: a tick may register further slots, which join this pass at its end.
        for (size_t i = 0; i < allMono.size(); ++i)
            if (KYRItemMono* slot = allMono[i].Get()) slot->DoUpdate(deltaTime);
        // The same deltaTime is the wait and the step passed to the slots, so they receive the
        // nominal interval, not the measured one.
        co_await engine::WaitForSeconds(deltaTime);
    }
}

void KYRItemMonoManager::PrewarmViews() {
    // Set before the pool check, so the work is tried once even when there is no pool.
    m_prewarmed = true;
    KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance();
    if (!pool) return;
    std::vector<std::pair<const engine::Template*, int>> counts; // in order of first need
    auto need = [&counts](const engine::Template* t) {
        if (!t) return;
        for (auto& [known, n] : counts)
            if (known == t) {
                ++n;
                return;
            }
        counts.emplace_back(t, 1);
    };
    const KYRFxDefaultManager* fx = KYRFxDefaultManager::Instance();
    for (const engine::Ref<KYRItemMono>& ref : allMono) {
        KYRItemMono* slot = ref.Get();
        if (!slot) continue;
        // Room under the slot for a view per layer and the upgrade marker.
        engine::Transform& t = slot->transform();
        // A slot with 3 children and 2 layers reserves 3 + 2 + 1 = 6.
        t.ReserveChildren(t.childCount() + slot->listItemCore.size() + 1);
        for (const auto& layer : slot->listItemCore) {
            KYRItemCore* core = layer->core.get();
            if (!core || !core->needShowView() || !core->itemConfig()) continue;
            if (const engine::Template* t = core->itemConfig()->ViewTemplate()) {
                need(t);
                // One catcher is counted per view: four layers sharing a template give 4 views and
                // 4 catchers.
                if (fx) need(fx->buttonOnClickItemView);
            }
        }
    }
    // View templates pass 1 as the last argument; the catcher itself passes 0, as do views when
    // there is no effects manager.
    for (const auto& [t, n] : counts)
        pool->Prewarm(t, n, fx && t != fx->buttonOnClickItemView ? 1 : 0); // a view's click catcher
}

void KYRItemMonoManager::Inspect(engine::Inspector& in) {
    engine::Publish(in, "roomHashMap", roomHashMap, false);
    engine::Publish(in, "allMono", allMono, false);
    engine::Publish(in, "deltaTime", deltaTime);
    // Add [path of an object with an item slot in this object's scene].
    engine::PublishAction(in, "Add", [this](std::string path) {
        engine::GameObject* go = engine::automation::FindByPath(gameObject().scene(), path);
        KYRItemMono* slot = go ? go->GetComponent<KYRItemMono>() : nullptr;
        // Add ignores null silently, so a wrong path is reported here instead.
        if (!slot) throw std::invalid_argument("Add: no item slot at \"" + path + "\"");
        Add(slot);
    });
}
