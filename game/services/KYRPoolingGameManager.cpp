/*
 * Hands out scene objects by template id and takes them back for reuse. GenerateObject takes an
 * idle object from its category or, when there is none, instantiates one; the DestroyObject
 * overloads and Prewarm both end in _Add, which files an object as idle. CategoryList and hashSet
 * describe the same idle objects and must change together, while m_spareNodes keeps the emptied
 * list nodes for the next return.
 */
#include "game/services/KYRPoolingGameManager.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/automation/ObjectPath.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Template.hpp"
#include "game/services/KYRPoolingGameItem.hpp"

namespace {
struct PoolStatics {
    engine::Ref<KYRPoolingGameManager> Instance;
};
PoolStatics& Statics() {
    return engine::ContextLocal<PoolStatics>();
}

// Packs a handle into one sortable number, index in the high half: index 1 with generation 3 gives
// 4294967299. A different generation of the same index gives a different key. The cast comes
// before the shift so that the shift is done in 64 bits.
uint64_t KeyOf(engine::Handle h) {
    return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}
} // namespace

KYRPoolingGameManager* KYRPoolingGameManager::Instance() {
    return Statics().Instance.Get();
}

void KYRPoolingGameManager::Awake() {
    auto& slot = Statics().Instance;
    // A registered pool that is already marked destroyed does not count as live, so a new pool can
    // take over its slot.
    if (KYRPoolingGameManager* live = slot.Get(); live && live != this && !live->IsDestroyed()) {
        engine::Destroy(&gameObject());
        return;
    }
    slot = this;
}

// The binary search finds both a duplicate and the insertion point, which keeps the vector sorted
// for the next search. False means the key was already there and nothing changed.
bool KYRPoolingGameManager::HashSetInsert(uint64_t key) {
    auto it = std::lower_bound(hashSet.begin(), hashSet.end(), key);
    if (it != hashSet.end() && *it == key) return false;
    hashSet.insert(it, key);
    return true;
}

void KYRPoolingGameManager::HashSetErase(uint64_t key) {
    auto it = std::lower_bound(hashSet.begin(), hashSet.end(), key);
    if (it != hashSet.end() && *it == key) hashSet.erase(it);
}

// More than a query: it also drops dead entries from the list and from hashSet. After it returns
// false the category exists and holds only live objects, which GenerateObject and IdleCount rely
// on.
bool KYRPoolingGameManager::_IsEmpty(int hashCode) {
    auto it = CategoryList.find(std::to_string(hashCode));
    if (it == CategoryList.end()) return true;
    // An idle object destroyed by someone else is no longer available; forget it.
    for (auto e = it->second.begin(); e != it->second.end();) {
        if (e->IsNull()) {
            // The key is taken from the entry, so this must come before the erase that ends the
            // entry.
            HashSetErase(KeyOf(e->GetHandle()));
            e = it->second.erase(e);
        } else {
            ++e;
        }
    }
    return it->second.empty();
}

KYRPoolingGameItem* KYRPoolingGameManager::_Get(int hashCode) {
    auto it = CategoryList.find(std::to_string(hashCode));
    if (it == CategoryList.end()) return nullptr;
    while (!it->second.empty()) {
        // A copy, because the next line moves the front node to the spare list.
        engine::Ref<KYRPoolingGameItem> ref = it->second.front();
        m_spareNodes.splice(m_spareNodes.end(), it->second, it->second.begin());
        HashSetErase(KeyOf(ref.GetHandle()));
        // A dead entry is dropped and the loop tries the next oldest. The object returned is still
        // inactive and still under the pool; GenerateObject places and activates it.
        if (KYRPoolingGameItem* item = ref.Get()) {
            item->isUsing = true;
            item->isWaitingForDestroy = false;
            return item;
        }
    }
    return nullptr;
}

// Files an item as the newest idle one of its category; the item must not be null.
void KYRPoolingGameManager::_Add(int hashCode, KYRPoolingGameItem* item) {
    auto& list = CategoryList[std::to_string(hashCode)];
    // An item that is already idle stops here, so it can't be listed twice and later be handed to
    // two callers.
    if (!HashSetInsert(KeyOf(item->GetHandle()))) return;
    if (m_spareNodes.empty()) {
        list.emplace_back(item);
    } else {
        // Reuses a node left by _Get, from whatever category, and overwrites its old ref. One
        // object taken and one returned therefore allocate no node.
        list.splice(list.end(), m_spareNodes, m_spareNodes.begin());
        list.back() = item;
    }
    item->isUsing = false;
    // Deactivated before it moves, so that leaving an inactive parent never wakes it on the way.
    item->gameObject().SetActive(false);
    item->transform().SetParent(&transform(), false);
}

engine::GameObject* KYRPoolingGameManager::GenerateObject(const engine::Template* t,
                                                          engine::Transform* parent) {
    if (!t) return nullptr;
    const int key = t->id;
    KYRPoolingGameItem* item = nullptr;
    engine::GameObject* go = nullptr;
    if (_IsEmpty(key)) {
        // The category's entry is made with the object, so that its first return to the pool
        // (often in a frame that makes nothing) adds no entry.
        CategoryList.try_emplace(std::to_string(key));
        go = engine::Instantiate(*t, engine::Vec3{0, 0, 0}, parent);
        item = go->AddComponent<KYRPoolingGameItem>();
    } else {
        item = _Get(key);
        // The item can't be null here, since _IsEmpty has just removed the dead entries and found
        // at least one live one.
        go = &item->gameObject();
    }
    item->isUsing = true;
    // Remembered on the item because DestroyObject gets no template and finds the category by this
    // key.
    item->key = key;
    go->transform().SetParent(parent, false);
    go->transform().SetLocalScale({1, 1, 1});
    go->transform().SetLocalPosition({0, 0, 0});
    go->transform().SetLocalRotationZ(0);
    // Activated last, so that a reused object wakes under its new parent with its placement
    // already reset.
    go->SetActive(true);
    return go;
}

int KYRPoolingGameManager::IdleCount(const engine::Template* t) {
    if (!t || _IsEmpty(t->id)) return 0;
    // The find can't miss, as _IsEmpty returns true for an unknown key; its clean-up also means
    // that only live objects are counted.
    return static_cast<int>(CategoryList.find(std::to_string(t->id))->second.size());
}

void KYRPoolingGameManager::Prewarm(const engine::Template* t, int count, int extraChildren) {
    if (!t) return;
    engine::GameObject* holder = m_warmHolder.Get();
    if (!holder) {
        holder = gameObject().scene().CreateGameObject("Prewarm", &transform());
        holder->SetActive(false);
        m_warmHolder = holder;
    }
    const int idle = IdleCount(t);
    // Also handles a zero or negative count, so count - idle is positive in the size_t casts
    // below.
    if (idle >= count) return;
    hashSet.reserve(hashSet.size() + static_cast<size_t>(count - idle));
    // Room for the objects that _Add will move from the holder to the pool. The holder is itself a
    // child of the pool and is already in childCount.
    transform().ReserveChildren(transform().childCount() + static_cast<size_t>(count - idle));
    // Makes only the shortfall: with 3 idle and a count of 5 it runs for 3 and 4, building two
    // objects.
    for (int made = idle; made < count; ++made) {
        engine::GameObject* go = engine::Instantiate(*t, engine::Vec3{0, 0, 0}, &holder->transform());
        go->transform().ReserveChildren(go->transform().childCount() + static_cast<size_t>(extraChildren));
        auto* item = go->AddComponent<KYRPoolingGameItem>();
        item->key = t->id;
        _Add(t->id, item);
    }
}

void KYRPoolingGameManager::DestroyObject(engine::GameObject* go, float after) {
    if (!go) return;
    // Unlike the immediate overload, this one leaves an object without a pool item untouched.
    if (auto* item = go->GetComponent<KYRPoolingGameItem>()) item->DestroyAfter(after);
}

void KYRPoolingGameManager::DestroyObject(engine::GameObject* go) {
    if (!go) return;
    if (auto* item = go->GetComponent<KYRPoolingGameItem>())
        DestroyObject(item, true);
    else
        engine::Destroy(go);
}

void KYRPoolingGameManager::DestroyObject(KYRPoolingGameItem* item, bool allChild) {
    if (!item) return;
    // The children are handled first, while the item is still active and in its place; _Add then
    // deactivates it and moves it under the pool.
    if (allChild) item->DestroyAllChildIfNeed();
    _Add(item->key, item);
}

void KYRPoolingGameManager::Inspect(engine::Inspector& in) {
    std::vector<std::string> keys;
    for (auto& kv : CategoryList)
        keys.push_back(kv.first);
    in.Map("CategoryList", keys, [this](const std::string& k, engine::Inspector& e) {
        auto& list = CategoryList.at(k);
        std::vector<engine::Ref<KYRPoolingGameItem>> items(list.begin(), list.end());
        engine::Publish(e, "", items, false);
    });
    engine::PublishComputed(in, "hashSet", [this] { return hashSet.size(); });
    // GenerateObject [template path, parent object's path or "" for a scene root]: the new object's path.
    engine::PublishAction(in, "GenerateObject", [this](std::string templatePath, std::string parentPath) {
        const engine::Template* t = engine::Context::Current().Templates().Find(templatePath);
        // GenerateObject would quietly return null for a missing template; the action throws
        // instead, so that a mistyped path is reported.
        if (!t) throw std::invalid_argument("GenerateObject: no template \"" + templatePath + "\"");
        engine::Transform* parent = nullptr;
        if (!parentPath.empty()) {
            engine::GameObject* p = engine::automation::FindByPath(gameObject().scene(), parentPath);
            if (!p) throw std::invalid_argument("GenerateObject: no object at \"" + parentPath + "\"");
            parent = &p->transform();
        }
        engine::GameObject* go = GenerateObject(t, parent);
        return go ? go->Path() : std::string();
    });
    // DestroyObject [path of a pooled object]: back to the pool now.
    engine::PublishAction(in, "DestroyObject", [this](std::string path) {
        engine::GameObject* go = engine::automation::FindByPath(gameObject().scene(), path);
        if (!go) throw std::invalid_argument("DestroyObject: no object at \"" + path + "\"");
        DestroyObject(go);
    });
}
