/*
 * Applies changes to a scene object and hands activation, component attachment and destruction to
 * the scene manager. Tag and layer changes also touch the current context's world. The subtree
 * walk serves the component searches.
 */
#include "engine/core/GameObject.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : m_scene(&scene), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() {
    // Components go in reverse order of addition, as their destructors may read earlier ones.
    while (!m_components.empty())
        m_components.pop_back();
}

void GameObject::SetTag(std::string t) {
    m_tag = std::move(t);
    ++m_tagStamp;
    Context::Current().TouchWorld();
}

void GameObject::SetLayer(int layer) {
    m_layer = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    Context::Current().TouchWorld();
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    // A root, having no parent, is treated as if its parent were active.
    Transform* p = m_transform.parent();
    Scenes().ActivateHierarchy(*this, !p || p->gameObject().activeInHierarchy());
}

void GameObject::Attach(std::unique_ptr<Component> c, const std::function<void()>& init) {
    Component* raw = c.get();
    // The back pointer and ownership are set before the manager is told; raw survives vector
    // growth because only the unique_ptr moves.
    raw->m_gameObject = this;
    m_components.push_back(std::move(c));
    Scenes().OnComponentAttached(raw, init);
}

bool GameObject::VisitSubtreeImpl(bool includeInactive,
                                  const std::function<bool(const GameObject&)>& f) const {
    if (!f(*this)) return false;
    for (Transform* c : m_transform.children()) {
        const GameObject& g = c->gameObject();
        // A skipped child takes its whole subtree with it; the starting object gets neither check.
        if (g.m_destroyRequested) continue;
        if (!includeInactive && !g.m_activeInHierarchy) continue;
        // A false from f ends the entire walk, not just this branch.
        if (!g.VisitSubtreeImpl(includeInactive, f)) return false;
    }
    return true;
}

std::string GameObject::Path() const {
    std::string path = m_name;
    // Each ancestor is prepended in turn: C, then B/C, then A/B/C.
    for (Transform* p = m_transform.parent(); p; p = p->parent())
        path = p->gameObject().name() + "/" + path;
    return path;
}

void Destroy(GameObject* go) {
    if (go) Scenes().QueueDestroy(go);
}

void Destroy(Component* c) {
    if (c) Scenes().QueueDestroy(c);
}

void DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    // The flag goes on the root alone, even when a child is passed.
    go->transform().root()->gameObject().m_dontDestroyOnLoad = true;
}

} // namespace engine
