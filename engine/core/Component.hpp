#pragma once
// Base of every behaviour attached to a GameObject.
//
// Lifecycle, as the frame loop runs it (see Engine.hpp for the phases):
// - Awake: once, when the component exists on an object that is active in the hierarchy (at once
//   for AddComponent on an active object; at the end of the construction batch for objects built by
//   a template or a scene builder, after the whole subtree exists; on first activation otherwise).
//   Awake runs whether or not the component is enabled.
// - OnEnable: right after Awake when enabled, and each time the component or its object becomes
//   enabled/active again.
// - Start: once, before the component's first Update or FixedUpdate, when it is enabled and active.
// - Update / LateUpdate once per frame, FixedUpdate once per fixed step, while enabled and active.
// - OnDisable: when the component is disabled or its object leaves the active hierarchy, and before
//   OnDestroy when a live, enabled component is destroyed.
// - OnDestroy: once, when the component (or its object) is destroyed, if it was ever awoken.
// Deactivating the object or destroying the component stops every routine it owns; disabling the
// component alone does not.
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {

class GameObject;
class Transform;
class Inspector;

// Declares the type name of a component class and its place under `Base` for lookups by name
// (scenario selects match a type and its subclasses). Put it in the public part of the class.
//
// It also gives the class a type tag, through which GetComponent<Type> and its relatives recognise
// the type and its subclasses with a few pointer comparisons instead of a dynamic_cast (which,
// with type names compared as strings, made component lookups a large part of a frame). `Base`
// must be the class's own base among the classes that declare this macro.
#define ENGINE_COMPONENT(Type, Base)                                                                         \
    static constexpr const char* kTypeName = #Type;                                                          \
    using EngineComponentSelf = Type;                                                                        \
    static const void* EngineTypeTag() {                                                                     \
        static char tag;                                                                                     \
        return &tag;                                                                                         \
    }                                                                                                        \
    const char* TypeName() const override {                                                                  \
        return kTypeName;                                                                                    \
    }                                                                                                        \
    bool IsA(std::string_view n) const override {                                                            \
        return n == kTypeName || Base::IsA(n);                                                               \
    }                                                                                                        \
    bool IsKindOf(const void* tag) const override {                                                          \
        static_assert(std::is_base_of_v<Base, Type>, "ENGINE_COMPONENT: Base is not a base");                \
        return tag == EngineTypeTag() || Base::IsKindOf(tag);                                                \
    }

class Component : public Object {
public:
    Component();
    ~Component() override;

    static constexpr const char* kTypeName = "Component";
    using EngineComponentSelf = Component;
    static const void* EngineTypeTag() {
        static char tag;
        return &tag;
    }
    virtual const char* TypeName() const { return kTypeName; }
    virtual bool IsA(std::string_view n) const { return n == kTypeName; }
    // Whether this component is of the class whose EngineTypeTag() is `tag`, or of a subclass.
    virtual bool IsKindOf(const void* tag) const { return tag == EngineTypeTag(); }

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const;
    bool IsDestroyed() const { return m_destroyRequested; }

    // Lower values run first within each phase; equal values run in creation order. Read once,
    // when the component is added.
    virtual int ExecutionOrder() const { return 0; }

    // Publishes readable/writable properties and actions to the automation inspector.
    virtual void Inspect(Inspector&) {}

    // Runs `routine` on this component: synchronously to its first suspension, then from the frame
    // loop. Starting on an object that is not active in the hierarchy logs an error and runs nothing
    // (the returned handle is already done).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines();

    // Hooks (see the lifecycle above). The base Update/FixedUpdate/LateUpdate mark the component as
    // not needing that phase, so components that do not override them cost nothing per frame.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { m_skipMask |= kSkipUpdate; }
    virtual void FixedUpdate() { m_skipMask |= kSkipFixed; }
    virtual void LateUpdate() { m_skipMask |= kSkipLate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application lost (true) or regained (false) focus; delivered to every live component.
    virtual void OnApplicationPause(bool) {}

private:
    friend class GameObject;
    friend class SceneManager;
    friend class RoutineScheduler;
    static constexpr uint8_t kSkipUpdate = 1, kSkipFixed = 2, kSkipLate = 4;

    GameObject* m_gameObject = nullptr;
    uint64_t m_sequence = 0;
    int m_order = 0;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_live = false;   // OnEnable delivered and not yet followed by OnDisable
    bool m_merged = false; // in the scene manager's sorted component list (no longer staged)
    bool m_destroyRequested = false;
    bool m_destroyed = false; // hooks done, waiting to be freed
    // m_live && m_started && !m_destroyed, set with them (SetRunState): what a frame phase asks of
    // every entry, in one read.
    bool m_runnable = false;
    void SetRunState() { m_runnable = m_live && m_started && !m_destroyed; }
    uint8_t m_skipMask = 0;
    uint32_t m_firstRoutine = 0; // head of the owner's routine list in the scheduler
    // Index in each per-frame phase list of the scene manager (kNotListed: not in it).
    static constexpr uint32_t kNotListed = 0xFFFFFFFFu;
    uint32_t m_phaseSlot[3] = {kNotListed, kNotListed, kNotListed};
};

// `c` as a T, or nullptr. Component classes that declare ENGINE_COMPONENT themselves are recognised
// by their type tag; anything else (an interface, a class without the macro) by dynamic_cast.
template <class T> T* ComponentCast(Component* c) {
    using U = std::remove_cv_t<T>;
    if constexpr (requires { typename U::EngineComponentSelf; }) {
        if constexpr (std::is_base_of_v<Component, U> && std::is_same_v<typename U::EngineComponentSelf, U>)
            return c->IsKindOf(U::EngineTypeTag()) ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    } else {
        return dynamic_cast<T*>(c);
    }
}

} // namespace engine
