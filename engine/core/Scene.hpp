#pragma once
// A loaded scene: owns its GameObjects. Objects marked to survive scene loads move into the next
// scene when it loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.hpp"

namespace engine {

class Scene {
public:
    Scene(int buildIndex, std::string name) : m_buildIndex(buildIndex), m_name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return m_buildIndex; }
    const std::string& name() const { return m_name; }

    // Creates an active object under `parent` (nullptr: a root). Inside a construction batch its
    // components wake when the batch ends.
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

    const std::vector<Transform*>& roots() const { return m_roots; }
    // Object by '/'-separated path of names from a root ("Canvas/HUD/serviceButton"); inactive
    // objects are found too.
    GameObject* Find(std::string_view path) const;
    // Every object in depth-first order (roots in order, children in sibling order).
    void ForEachObject(const std::function<void(GameObject&)>& f, bool includeInactive = true) const;
    size_t ObjectCount() const { return m_objectCount; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    int m_buildIndex;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_objects; // creation order; null slots compacted
    std::vector<Transform*> m_roots;
    size_t m_objectCount = 0;
    bool m_needsCompaction = false;
};

} // namespace engine
