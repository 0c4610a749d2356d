#pragma once
// The state of a scene as JSON (for `somnivore dump`, the scenario `dump` step and failure reports):
//
//   {"scene": 0, "name": "Home", "frame": 120, "time": 2.0, "unscaledTime": 2.0, "timeScale": 1,
//    "objects": [{"name": "Canvas", "path": "Canvas", "activeSelf": true, "activeInHierarchy": true,
//                 "tag": "Untagged", "layer": 5, "position": [0, 0, 0], "localPosition": [0, 0, 0],
//                 "components": [{"type": "Canvas", "enabled": true, "properties": {…},
//                                 "actions": ["…"]}],
//                 "children": [...]}]}
//
// Objects in scene order, inactive ones included; properties as the inspector reads them
// (references as object paths).
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class GameObject;
class Input;
class Scene;
} // namespace engine

namespace engine::automation {

using Json = nlohmann::json;

class SceneDump {
public:
    static Json DumpScene(Scene& scene);
    static Json DumpObject(GameObject& go);
    // One line per object, indented by depth: "+" active in the hierarchy, "-" inactive itself, "~"
    // active itself under an inactive parent; then the name and the component types.
    static std::string ObjectTree(Scene& scene);
    // The pointer, key axis and joystick override, as JSON.
    static Json DumpInput(const Input& input);
};

} // namespace engine::automation
