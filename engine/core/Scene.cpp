/*
 * Owns a scene's objects and keeps the root transforms from which path lookup and traversal start.
 * CreateGameObject stores each new object in m_objects, which owns it, and links it either under
 * its parent or into m_roots. Find and ForEachObject walk from the roots and pass over destroyed
 * ones.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

Scene::~Scene() {
    // Children before parents so that no transform outlives... nothing points back at a deleted
    // object: detach every root, then free in reverse creation order.
    m_roots.clear();
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
        it->reset();
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = go.get();
    raw->m_sceneSlot = m_objects.size();
    m_objects.push_back(std::move(go));
    ++m_objectCount;
    if (parent) {
        raw->m_transform.m_parent = parent;
        parent->m_children.push_back(&raw->m_transform);
        raw->m_activeInHierarchy = parent->gameObject().activeInHierarchy();
    } else {
        m_roots.push_back(&raw->m_transform);
        raw->m_activeInHierarchy = true;
    }
    // Announced only after the slot, parent link and active flag are set, so the manager receives
    // a fully linked object.
    Scenes().OnObjectCreated(raw);
    Context::Current().TouchWorld();
    return raw;
}

// For "A/B/C" head is "A" and rest is "B/C"; "A/" finds the same as "A". If rest is not found
// under a matching root, the search goes on to later roots of the same name.
GameObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Transform* r : m_roots) {
        GameObject& g = r->gameObject();
        if (g.IsDestroyed() || g.name() != head) continue;
        if (rest.empty()) return &g;
        if (Transform* t = r->Find(rest)) return &t->gameObject();
    }
    return nullptr;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& f, bool includeInactive) const {
    // Copy the roots: the callback may create objects.
    std::vector<Transform*> roots = m_roots;
    for (Transform* r : roots) {
        GameObject& g = r->gameObject();
        if (g.IsDestroyed() || (!includeInactive && !g.activeInHierarchy())) continue;
        g.VisitSubtreeImpl(includeInactive, [&](const GameObject& o) {
            f(const_cast<GameObject&>(o));
            return true;
        });
    }
}

} // namespace engine
