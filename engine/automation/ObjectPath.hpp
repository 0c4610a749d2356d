#pragma once
// Object paths: the '/'-joined names of an object and its ancestors from a scene root
// ("Canvas/HUD/serviceButton"). This is how scenarios, dumps and failure reports name objects.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class Object;
class Scene;
} // namespace engine

namespace engine::automation {

// The object at `path` in `scene`, or nullptr. Inactive objects are found too; objects already
// destroyed (waiting for the end of the frame) are not. Where siblings share a name, the first one in
// sibling order whose subtree holds the rest of the path wins. An empty path or an empty segment
// ("a//b", "/a") names nothing.
GameObject* FindByPath(Scene& scene, std::string_view path);

// The path of a GameObject, of a component's object or of a transform's object; empty for nullptr
// and for any other kind of object.
std::string PathOf(const Object* object);

// The GameObject a target stands for: itself, a component's object or a transform's object.
GameObject* OwnerObject(Object* object);

} // namespace engine::automation
