/*
 * Translates between objects and their slash-joined names. Lookup walks down from the scene roots
 * one segment at a time, while the reverse direction first reduces an object to its GameObject and
 * asks that for its path.
 */
#include "engine/automation/ObjectPath.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace engine::automation {

namespace {

// Depth-first with backtracking: "A/B" must succeed when the first "A" has no "B" but a later
// sibling "A" does.
GameObject* FindUnder(const std::vector<Transform*>& candidates, std::string_view path) {
    // Without a slash the position is npos, and substr then takes the whole rest as the last
    // segment. A trailing slash, as in "A/", leaves an empty segment for the next level, which
    // finds nothing.
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    if (head.empty()) return nullptr;
    for (Transform* t : candidates) {
        GameObject& g = t->gameObject();
        if (g.IsDestroyed() || g.name() != head) continue;
        if (slash == std::string_view::npos) return &g;
        if (GameObject* found = FindUnder(t->children(), path.substr(slash + 1))) return found;
    }
    return nullptr;
}

} // namespace

GameObject* FindByPath(Scene& scene, std::string_view path) {
    if (path.empty()) return nullptr;
    return FindUnder(scene.roots(), path);
}

GameObject* OwnerObject(Object* object) {
    if (!object) return nullptr;
    if (auto* g = dynamic_cast<GameObject*>(object)) return g;
    if (auto* c = dynamic_cast<Component*>(object)) return &c->gameObject();
    if (auto* t = dynamic_cast<Transform*>(object)) return &t->gameObject();
    return nullptr;
}

// The cast only serves to share OwnerObject, which takes a mutable pointer; the object is not
// changed here.
std::string PathOf(const Object* object) {
    GameObject* g = OwnerObject(const_cast<Object*>(object));
    return g ? g->Path() : std::string();
}

} // namespace engine::automation
