#pragma once
// Identity of runtime objects and the generational handle `Ref<T>`.
//
// Every GameObject and Component is an `Object` registered in the running context's object table.
// A `Ref<T>` names an object by (slot, generation); once the object is destroyed its slot's
// generation moves on and every Ref to it reads as null. Code that keeps an object beyond one call
// keeps a Ref, never a raw pointer.
#include <cassert>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

struct Handle {
    uint32_t index = 0; // 0 is never a live slot
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle GetHandle() const { return m_handle; }
    // Stable per-context creation number: orders objects by creation.
    uint64_t InstanceId() const { return m_instanceId; }

private:
    Handle m_handle;
    uint64_t m_instanceId;
};

// Slot table of live objects, owned by the Context.
class ObjectTable {
public:
    ObjectTable();
    Handle Register(Object* obj);
    void Release(Handle h);
    Object* Resolve(Handle h) const {
        if (h.index == 0 || h.index >= m_slots.size()) return nullptr;
        const Slot& s = m_slots[h.index];
        return s.generation == h.generation ? s.object : nullptr;
    }
    size_t LiveCount() const { return m_live; }
    uint64_t NextInstanceId() { return ++m_instanceCounter; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free;
    size_t m_live = 0;
    uint64_t m_instanceCounter = 0;
};

namespace detail {
// The object table of the context bound to this thread (kept by Context::Scope beside the context
// itself), so that resolving a Ref is a thread-local read and an index, with no call.
extern constinit thread_local ObjectTable* t_currentObjects;
} // namespace detail

inline ObjectTable& CurrentObjectTable() {
    assert(detail::t_currentObjects && "no engine::Context is bound to this thread");
    return *detail::t_currentObjects;
}

// Generational handle. Reads as null once its target is destroyed; comparing two Refs compares
// identity. Dereferencing a null Ref is a programmer error (asserts).
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_handle(p ? static_cast<const Object*>(p)->GetHandle() : Handle{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : m_handle(o.GetHandle()) {}

    T* Get() const {
        if (m_handle.index == 0) return nullptr;
        Object* o = CurrentObjectTable().Resolve(m_handle);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const;
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    Handle GetHandle() const { return m_handle; }
    void Reset() { m_handle = {}; }

    // Identity comparison: two Refs to the same (possibly dead) object are equal. A Ref to a
    // destroyed object compares equal to nullptr, as a destroyed object counts as none.
    bool operator==(const Ref& o) const { return m_handle == o.m_handle; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }

private:
    Handle m_handle;
};

void RefNullAssert(const char* typeName);

template <class T> T* Ref<T>::operator->() const {
    T* p = Get();
    if (!p) RefNullAssert(typeid(T).name());
    return p;
}

} // namespace engine
