#pragma once
// The object pool of a scene: scene objects made from templates are kept after use and handed out
// again, oldest first per template, instead of being created anew. The pool never shrinks and
// never destroys what it made; idle objects are inactive children of the pool's own object and go
// with the scene.
//
// Singleton discipline: the first pool of a scene wins; a second one destroys its own object on
// creation.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "game/services/KYRMono.hpp"

namespace engine {
struct Template;
class GameObject;
class Transform;
} // namespace engine
class KYRPoolingGameItem;

class KYRPoolingGameManager : public KYRMono {
public:
    ENGINE_COMPONENT(KYRPoolingGameManager, KYRMono)

    // The pool of the running scene, or nullptr when the scene has none.
    static KYRPoolingGameManager* Instance();

    // Idle objects per template, oldest first; the key is the decimal text of Template::id.
    std::map<std::string, std::list<engine::Ref<KYRPoolingGameItem>>> CategoryList;
    // Every idle object (by handle), for a quick "is it idle already" test. Kept sorted in a
    // vector, so that returning objects allocates nothing once the pool is warm.
    std::vector<uint64_t> hashSet;

    // An active object made from `t`, under `parent` (nullptr: a scene root) at local position 0,
    // unrotated, scale 1. Callers that need it elsewhere move it afterwards. Null `t` gives null.
    engine::GameObject* GenerateObject(const engine::Template* t, engine::Transform* parent);
    // Makes idle objects of `t` until the pool holds `count` of them, so that handing them out
    // later creates nothing (called while a scene loads). They are built inside an inactive holder
    // and wake (Awake, OnEnable, later Start) only when first handed out, under their parent there.
    // Each made object has room for `extraChildren` more children than its template gives it.
    void Prewarm(const engine::Template* t, int count, int extraChildren = 0);
    // The idle objects of `t` (0 for null).
    int IdleCount(const engine::Template* t);
    // Returns `go` to the pool after `after` seconds of scaled time (the latest call wins).
    void DestroyObject(engine::GameObject* go, float after);
    // Returns `go` at once, with the pending pooled objects below it; an object the pool did not
    // make is destroyed for good instead.
    void DestroyObject(engine::GameObject* go);
    // Returns `item` at once; with `allChild` it first returns the pending pooled objects below it.
    // Returning an idle object changes nothing.
    void DestroyObject(KYRPoolingGameItem* item, bool allChild);
    // Takes the oldest idle object of the key; nullptr when the key has none.
    KYRPoolingGameItem* _Get(int hashCode);

    void Awake() override;
    void Inspect(engine::Inspector& in) override;

private:
    bool _IsEmpty(int hashCode);
    void _Add(int hashCode, KYRPoolingGameItem* item);
    bool HashSetInsert(uint64_t key);
    void HashSetErase(uint64_t key);

    // List nodes of objects taken out, reused by the next returns (std::list nodes move between
    // lists without allocation).
    std::list<engine::Ref<KYRPoolingGameItem>> m_spareNodes;
    engine::Ref<engine::GameObject> m_warmHolder; // inactive parent that Prewarm builds under
};
