#pragma once
// The lookup every singleton discipline shares: the registered instance while it lives, else an
// active T found in the scene (registered on the way), else a new object named `name` carrying a
// new T, whose creation step is expected to register it.
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

template <class T> T* FindOrCreateInstance(Ref<T>& slot, const std::string& name) {
    if (T* live = slot.Get(); live && !live->IsDestroyed()) return live;
    if (T* found = FindObjectOfType<T>()) {
        slot = found;
        return found;
    }
    T* created = Scenes().Current().CreateGameObject(name)->template AddComponent<T>();
    if (!slot) slot = created;
    return created;
}

} // namespace engine
