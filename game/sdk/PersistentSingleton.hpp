#pragma once
// Singleton that survives scene loads; the first instance wins. A later duplicate destroys its own
// object on creation, so the surviving instance keeps its state across scenes. `Instance()` never
// returns null: it finds an active T in the scene, or creates "[PersistentSingleton-T]" carrying one.
#include <string>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SingletonLookup.hpp"

namespace Quvel {

template <class T> class PersistentSingleton : public engine::Component {
public:
    static T* Instance() {
        // A new one's creation step registers it (the slot is empty) and marks it to survive loads.
        return engine::FindOrCreateInstance<T>(State()._instance,
                                               std::string("[PersistentSingleton-") + T::kTypeName + "]");
    }
    static T* InstanceOrNull() { return State()._instance.Get(); }

    bool _enabled = false;

    // Subclasses that extend the creation step call this first.
    void Awake() override {
        auto& slot = State()._instance;
        T* self = static_cast<T*>(this);
        if (!slot || slot.Get()->IsDestroyed()) {
            slot = self;
            engine::DontDestroyOnLoad(&gameObject());
            _enabled = true;
        } else if (slot.Get() != self) {
            engine::Destroy(&gameObject());
        }
    }

private:
    struct Statics {
        engine::Ref<T> _instance;
    };
    static Statics& State() { return engine::ContextLocal<Statics>(); }
};

} // namespace Quvel
