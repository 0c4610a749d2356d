#pragma once
// A scene object: name, tag, layer, active flag, a Transform and a list of Components that it owns.
// The Scene owns its GameObjects; everything else keeps a Ref.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Scene;
class GameObject;
void DontDestroyOnLoad(GameObject* go);

class GameObject final : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }
    const std::string& tag() const { return m_tag; }
    // Moves on each SetTag (even one that writes the same tag again).
    uint64_t TagStamp() const { return m_tagStamp; }
    void SetTag(std::string t);
    bool CompareTag(std::string_view t) const { return m_tag == t; }
    int layer() const { return m_layer; }
    void SetLayer(int layer);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    Scene& scene() const { return *m_scene; }

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    // Activating runs Awake (first time) and OnEnable of the subtree's components that become
    // active; deactivating runs OnDisable and stops their routines.
    void SetActive(bool active);
    bool IsDestroyed() const { return m_destroyRequested; }
    bool dontDestroyOnLoad() const { return m_dontDestroyOnLoad; }

    // Adds a component. `init`, when given, runs before Awake, so a builder can set the fields that
    // Awake reads (as fields saved in a scene are set before it wakes).
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->m_skipMask |= InheritedFrameHooks<T>();
        Attach(std::move(c), nullptr);
        return raw;
    }
    template <class T, class Init> T* AddComponentWith(Init&& init) {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        raw->m_skipMask |= InheritedFrameHooks<T>();
        Attach(std::move(c), [&] { init(*raw); });
        return raw;
    }

    template <class T> T* GetComponent() const {
        for (auto& c : m_components)
            if (!c->m_destroyRequested)
                if (auto* p = ComponentCast<T>(c.get())) return p;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        ForEachComponent<T>([&out](T& c) { out.push_back(&c); });
        return out;
    }
    // Calls `fn(T&)` for each component of type T on this object, in the order of GetComponents,
    // without building a list (no allocation).
    template <class T, class F> void ForEachComponent(F&& fn) const {
        for (auto& c : m_components)
            if (!c->m_destroyRequested)
                if (T* p = ComponentCast<T>(c.get())) fn(*p);
    }
    // The same for this object and below, in the order of GetComponentsInChildren.
    template <class T, class F> void ForEachComponentInChildren(bool includeInactive, F&& fn) const {
        VisitSubtree(includeInactive, [&fn](const GameObject& g) {
            g.ForEachComponent<T>(fn);
            return true;
        });
    }
    // Depth-first from this object; inactive objects are skipped unless `includeInactive`. (This
    // object itself is searched even when inactive, as the engine it stands in for does.)
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& g) {
            if (!found) found = g.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const GameObject& g) {
            for (T* p : g.GetComponents<T>())
                out.push_back(p);
            return true;
        });
        return out;
    }
    // This object, then its ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->parent())
            if (T* p = t->gameObject().GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

    // '/'-joined names from the scene root.
    std::string Path() const;

private:
    friend class SceneManager;
    friend class Scene;
    friend class Component;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* go);
    void Attach(std::unique_ptr<Component> c, const std::function<void()>& init);

    // The per-frame hooks T leaves as Component's own (which only mark themselves unneeded), as
    // Component skip bits: the frame loop never lists T for them, instead of finding out at the
    // first call (which a component on an inactive object never gets, so it would stay listed and
    // be stepped over every frame). A hook T cannot be asked about counts as overridden.
    template <class T> static constexpr uint8_t InheritedFrameHooks() {
        uint8_t mask = 0;
        if constexpr (requires { &T::Update; })
            if constexpr (std::is_same_v<decltype(&T::Update), void (Component::*)()>)
                mask |= Component::kSkipUpdate;
        if constexpr (requires { &T::FixedUpdate; })
            if constexpr (std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
                mask |= Component::kSkipFixed;
        if constexpr (requires { &T::LateUpdate; })
            if constexpr (std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
                mask |= Component::kSkipLate;
        return mask;
    }
    template <class F> void VisitSubtree(bool includeInactive, F&& f) const;
    bool VisitSubtreeImpl(bool includeInactive, const std::function<bool(const GameObject&)>& f) const;

    Scene* m_scene;
    std::string m_name;
    std::string m_tag = "Untagged";
    uint64_t m_tagStamp = 0;
    int m_layer = 0;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false; // set when attached to the scene
    bool m_destroyRequested = false;
    bool m_destroyed = false; // hooks done, waiting to be freed
    bool m_dontDestroyOnLoad = false;
    bool m_inBatch = false; // built inside a construction batch: hooks wait for its end
    size_t m_sceneSlot = 0;
};

template <class F> void GameObject::VisitSubtree(bool includeInactive, F&& f) const {
    VisitSubtreeImpl(includeInactive, std::function<bool(const GameObject&)>(std::forward<F>(f)));
}

// Destroys an object (with its subtree) or a component at the end of the current frame.
void Destroy(GameObject* go);
void Destroy(Component* c);
// Marks a root object (or the root of the object's hierarchy) to survive scene loads.
void DontDestroyOnLoad(GameObject* go);

} // namespace engine
