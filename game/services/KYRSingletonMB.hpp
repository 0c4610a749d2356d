#pragma once
// Scene singleton: the last instance created wins; nothing is destroyed. `Instance()` never returns
// null: without a live instance it finds an active one in the scene, or creates an unnamed object
// carrying a new T.
#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/SingletonLookup.hpp"

template <class T> class KYRSingletonMB : public engine::Component {
public:
    static T* Instance() { return engine::FindOrCreateInstance<T>(State()._instance, ""); }
    // The registered instance without lookup or creation (may be null).
    static T* InstanceOrNull() { return State()._instance.Get(); }

    void Awake() override { State()._instance = static_cast<T*>(this); }

private:
    struct Statics {
        engine::Ref<T> _instance;
    };
    static Statics& State() { return engine::ContextLocal<Statics>(); }
};
