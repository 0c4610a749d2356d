#pragma once
// What the inspector sees of scene objects beyond a component's own Inspect:
//
// - every GameObject publishes `name`, `path` (read-only), `activeSelf`, `activeInHierarchy`
//   (read-only), `tag`, `layer`, `position` (world), `localPosition`, `rotation` (world z, degrees),
//   `localScale`, `parent` (a reference) and each of its components as a record under its type name
//   (a second component of the same type as "Type#1", a third "Type#2", …);
// - every component publishes `enabled` and `gameObject` (a reference) before its own properties.
//
// Writes go through the objects' own setters (SetActive runs the activation hooks at once).
#include "engine/core/Inspect.hpp"

namespace engine {
class Component;
class GameObject;
} // namespace engine

namespace engine::automation {

void InspectObject(GameObject& go, Inspector& in);
void InspectComponent(Component& c, Inspector& in);
// A reference target: a GameObject, a Component, or a Transform (seen as its GameObject). Other
// objects publish nothing.
void InspectTarget(Object& target, Inspector& in);

// The record name under which `go` publishes `c` ("Label", or "Label#1" for the second Label).
std::string ComponentKey(const GameObject& go, const Component& c);

} // namespace engine::automation
