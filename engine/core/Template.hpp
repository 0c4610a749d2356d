#pragma once
// Object templates ("prefabs"): named factories that build a subtree. Instantiate builds the root
// under its parent inside a construction batch, so the subtree's components wake once the whole
// subtree exists. Each template has a stable identity number (a hash of its name), which the
// object pool uses as its key.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.hpp"

namespace engine {

class GameObject;
class Transform;

struct Template {
    std::string name;
    int id = 0;
    // Fills the freshly created root (named after the template): components, children, fields.
    std::function<void(GameObject& root)> build;
};

class TemplateRegistry {
public:
    // Registers a template under `path` ("Effects/bigExposion"), or replaces the build function of
    // the one already there; returns it. The returned pointer stays valid for the context's lifetime.
    const Template* Register(const std::string& path, std::function<void(GameObject&)> build);
    const Template* Find(const std::string& path) const;
    static int IdentityOf(const std::string& path);

private:
    std::map<std::string, std::unique_ptr<Template>> m_templates;
};

// Builds a copy of `t` under `parent` (nullptr: a scene root) at local position 0.
GameObject* Instantiate(const Template& t, Transform* parent = nullptr);
// Builds a copy at a world position.
GameObject* Instantiate(const Template& t, Vec3 worldPosition, Transform* parent);

} // namespace engine
