/*
 * Describes a live scene in two forms: JSON for tools and an indented text tree for people. Both
 * start from the scene's roots and recurse through the transforms' children, leaving out destroyed
 * objects and components but keeping inactive ones. Component properties come from each
 * component's own Inspect, collected by a PropertyDump. Frame and time come from the context bound
 * to the thread and are left out when there is none.
 */
#include "engine/automation/SceneDump.hpp"

#include "engine/automation/PropertyDump.hpp"
#include "engine/automation/ValueCodec.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"

namespace engine::automation {

// Recurses into the children, so the result holds the whole subtree below the object.
Json SceneDump::DumpObject(GameObject& go) {
    Json o = Json::object();
    o["name"] = go.name();
    o["path"] = go.Path();
    o["activeSelf"] = go.activeSelf();
    o["activeInHierarchy"] = go.activeInHierarchy();
    o["tag"] = go.tag();
    o["layer"] = go.layer();
    o["position"] = ToJson(go.transform().position());
    o["localPosition"] = ToJson(go.transform().localPosition());
    Json comps = Json::array();
    // The live components are gathered first, so that the loop calling Inspect does not walk the
    // object's own list while component code runs.
    std::vector<Component*> list;
    for (const auto& c : go.components())
        if (!c->IsDestroyed()) list.push_back(c.get());
    for (Component* c : list) {
        PropertyDump d;
        c->Inspect(d);
        Json entry = Json::object();
        entry["type"] = c->TypeName();
        entry["enabled"] = c->enabled();
        entry["properties"] = d.Result();
        // The key is present only for components that offer actions, so a reader must not count on
        // it.
        if (!d.Actions().empty()) {
            Json actions = Json::array();
            for (const std::string& a : d.Actions())
                actions.push_back(a);
            entry["actions"] = std::move(actions);
        }
        comps.push_back(std::move(entry));
    }
    o["components"] = std::move(comps);
    Json children = Json::array();
    // A vector of its own, like the component list above, so the recursion does not depend on the
    // transform's list staying unchanged.
    std::vector<Transform*> kids = go.transform().children();
    for (Transform* t : kids)
        if (!t->gameObject().IsDestroyed()) children.push_back(DumpObject(t->gameObject()));
    o["children"] = std::move(children);
    return o;
}

Json SceneDump::DumpScene(Scene& scene) {
    Json s = Json::object();
    s["scene"] = scene.buildIndex();
    s["name"] = scene.name();
    // Without a bound context, the keys from "frame" to "timeScale" are absent, not zero.
    if (Context* c = Context::CurrentOrNull()) {
        const TimeState& t = c->Time();
        s["frame"] = t.frameCount;
        s["time"] = t.time;
        s["unscaledTime"] = t.unscaledTime;
        s["timeScale"] = ToJson(t.timeScale);
    }
    Json objects = Json::array();
    std::vector<Transform*> roots = scene.roots();
    for (Transform* r : roots)
        if (!r->gameObject().IsDestroyed()) objects.push_back(DumpObject(r->gameObject()));
    s["objects"] = std::move(objects);
    return s;
}

namespace {

// Writes one line for the object, then its children one level deeper. At depth 1, an enabled Image
// and a disabled Button on an active object named Play give "  + Play  [Image, Button
// (disabled)]".
void TreeLines(GameObject& go, int depth, std::string& out) {
    // The hierarchy state is tested first; only when it is false does the object's own flag tell
    // an inactive parent (~) from an object switched off itself (-).
    char flag = go.activeInHierarchy() ? '+' : (go.activeSelf() ? '~' : '-');
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += flag;
    out += ' ';
    out += go.name();
    std::string types;
    for (const auto& c : go.components()) {
        if (c->IsDestroyed()) continue;
        types += types.empty() ? "" : ", ";
        types += c->TypeName();
        if (!c->enabled()) types += " (disabled)";
    }
    if (!types.empty()) out += "  [" + types + "]";
    out += '\n';
    for (Transform* t : go.transform().children())
        if (!t->gameObject().IsDestroyed()) TreeLines(t->gameObject(), depth + 1, out);
}

} // namespace

// The heading line and the key to the signs come first, then the roots at depth 0.
std::string SceneDump::ObjectTree(Scene& scene) {
    std::string out = "scene " + std::to_string(scene.buildIndex()) + " \"" + scene.name() + "\"";
    if (Context* c = Context::CurrentOrNull())
        out += " at frame " + std::to_string(c->Time().frameCount) + ", " +
               std::to_string(c->Time().unscaledTime) + " s";
    out += "\n(+ active, - inactive, ~ active itself under an inactive parent)\n";
    for (Transform* r : scene.roots())
        if (!r->gameObject().IsDestroyed()) TreeLines(r->gameObject(), 0, out);
    return out;
}

// Only reads the input state, so it can be called at any point between frames. The runner adds the
// objects under the pointer to this result before writing it out.
Json SceneDump::DumpInput(const Input& in) {
    Json j = Json::object();
    j["pointerPosition"] = ToJson(in.pointerPosition);
    j["pointerHeld"] = in.pointerHeld;
    j["pointerPressPosition"] = ToJson(in.pointerPressPosition);
    j["keyAxis"] = ToJson(in.keyAxis);
    j["joystickOverrideActive"] = in.joystickOverrideActive;
    j["joystickOverride"] = ToJson(in.joystickOverride);
    return j;
}

} // namespace engine::automation
