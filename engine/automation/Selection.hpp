#pragma once
// Selecting the object or component a scenario step acts on.
//
//   "Canvas/HUD/serviceButton"                      the object at a path
//   {"path": "Canvas/HUD/label", "component": "Label"}   a component of the object at a path
//   {"component": "KYRPlayer", "where": {"roomId": "1"}, "index": 0}
//                                                   the index-th component (0 by default) of that
//                                                   type or a subclass, in scene order, among those
//                                                   whose dotted properties equal the `where` values
//   {"ref": "name"}                                 what an earlier select bound with "as": "name"
//
// Scene order is depth-first over the hierarchy (roots in creation order, children in sibling
// order), components in the order they were added; inactive objects are found too. "as" binds what
// was found (the object, and the component when one was selected); a later {"ref"} returns the same
// thing even if it no longer matches, and fails once it has been destroyed.
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.hpp"

namespace engine {
class Component;
class GameObject;
class Scene;
} // namespace engine

namespace engine::automation {

using Json = nlohmann::json;

struct Selector {
    enum class Kind { Path, Component, Ref };
    Kind kind = Kind::Path;
    std::string path;      // Path
    std::string component; // Component (also narrows a Path select to one of the object's components)
    Json where = Json::object();
    size_t index = 0;
    std::string ref; // Ref
    std::string as;  // binding name, empty for none

    // Checks the form (see above); throws std::invalid_argument with the reason.
    static Selector Parse(const Json& j);
    // Short human text: `Canvas/HUD/label`, `KYRPlayer{roomId="1"}[2]`, `ref wave`.
    std::string Describe() const;
};

// What a select found: the object, and the component when the select named one.
struct Selected {
    Ref<GameObject> object;
    Ref<Component> component;
    // The component if one was selected, else the object (nullptr once destroyed).
    Object* Target() const;
    GameObject* Owner() const;
};

class Bindings {
public:
    void Bind(const std::string& name, const Selected& s) { m_bound[name] = s; }
    const Selected* Find(const std::string& name) const {
        auto it = m_bound.find(name);
        return it == m_bound.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Selected> m_bound;
};

// Resolves `s` in `scene`; on failure returns nothing and says why in `error`. Binds on success
// when the selector has "as".
std::optional<Selected> Select(const Selector& s, Scene& scene, Bindings& bindings, std::string& error);

} // namespace engine::automation
