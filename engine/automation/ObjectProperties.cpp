/*
 * Publishes objects and components to an Inspector, which may read a value or change it.
 * InspectTarget picks the routine by the target's dynamic type, and InspectObject nests a record
 * for each live component, filled by InspectComponent. State behind setters passes through Proxy,
 * so that a change takes effect through the object's own methods.
 */
#include "engine/automation/ObjectProperties.hpp"

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

namespace engine::automation {

namespace {

// Publishes a copy of a value and hands a changed copy to `apply`; for state kept behind setters.
template <class T, class Apply>
void Proxy(Inspector& in, std::string_view name, T value, Apply&& apply, bool writable = true) {
    // The setter runs only if the inspector changed the copy, so merely reading an object triggers
    // none of the setter's effects.
    T before = value;
    in.Value(name, value, writable);
    if (!(value == before)) apply(value);
}

} // namespace

// Counts the live components of the same type that precede this one. The first keeps the bare type
// name, and the second and third get "#1" and "#2".
std::string ComponentKey(const GameObject& go, const Component& c) {
    int seen = 0;
    for (const auto& other : go.components()) {
        if (other.get() == &c) break;
        if (!other->IsDestroyed() && std::string_view(other->TypeName()) == c.TypeName()) ++seen;
    }
    std::string key = c.TypeName();
    if (seen > 0) key += "#" + std::to_string(seen);
    return key;
}

void InspectObject(GameObject& go, Inspector& in) {
    Proxy(in, "name", go.name(), [&](const std::string& v) { go.SetName(v); });
    in.Computed("path", [&go] { return Json(go.Path()); });
    Proxy(in, "activeSelf", go.activeSelf(), [&](bool v) { go.SetActive(v); });
    // Published as not writable and given an empty setter, because this state is not set directly;
    // activeSelf is the entry to change.
    Proxy(
        in, "activeInHierarchy", go.activeInHierarchy(), [](bool) {}, false);
    Proxy(in, "tag", go.tag(), [&](const std::string& v) { go.SetTag(v); });
    Proxy(in, "layer", go.layer(), [&](int v) { go.SetLayer(v); });
    Transform& t = go.transform();
    // Each value is read when its own call runs, so localPosition is fetched after any change made
    // through position.
    Proxy(in, "position", t.position(), [&](Vec3 v) { t.SetPosition(v); });
    Proxy(in, "localPosition", t.localPosition(), [&](Vec3 v) { t.SetLocalPosition(v); });
    Proxy(in, "rotation", t.rotationZ(), [&](float v) { t.SetRotationZ(v); });
    Proxy(in, "localScale", t.localScale(), [&](Vec3 v) { t.SetLocalScale(v); });
    in.Reference("parent", t.parent() ? &t.parent()->gameObject() : nullptr);

    // A copy: publishing may run a setter whose hooks add components to this object.
    std::vector<Component*> components;
    for (const auto& c : go.components())
        if (!c->IsDestroyed()) components.push_back(c.get());
    // This numbering must agree with ComponentKey, which skips destroyed components too; otherwise
    // a key made there would name a different record here.
    std::map<std::string, int> seen;
    for (Component* c : components) {
        int n = seen[c->TypeName()]++;
        std::string key = c->TypeName();
        if (n > 0) key += "#" + std::to_string(n);
        in.Record(key, [c](Inspector& r) { InspectComponent(*c, r); });
    }
}

void InspectComponent(Component& c, Inspector& in) {
    Proxy(in, "enabled", c.enabled(), [&](bool v) { c.SetEnabled(v); });
    in.Reference("gameObject", &c.gameObject());
    c.Inspect(in);
}

// A transform stands for its whole GameObject. A target of any other kind publishes nothing.
void InspectTarget(Object& target, Inspector& in) {
    if (auto* g = dynamic_cast<GameObject*>(&target)) return InspectObject(*g, in);
    if (auto* c = dynamic_cast<Component*>(&target)) return InspectComponent(*c, in);
    if (auto* t = dynamic_cast<Transform*>(&target)) return InspectObject(t->gameObject(), in);
}

} // namespace engine::automation
