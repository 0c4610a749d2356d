/*
 * Ties an object's lifetime to a slot in the current thread's object table: construction takes a
 * slot and destruction gives it back. The same table must therefore be bound at both moments.
 */
#include "engine/core/Object.hpp"

#include "engine/core/Context.hpp"

#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace engine {

Object::Object() {
    ObjectTable& t = CurrentObjectTable();
    m_handle = t.Register(this);
    m_instanceId = t.NextInstanceId();
}

Object::~Object() {
    CurrentObjectTable().Release(m_handle);
}

ObjectTable::ObjectTable() {
    // Slot 0 is filled up front, so Register never hands out index 0, the null handle.
    m_slots.resize(1);
}

Handle ObjectTable::Register(Object* obj) {
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.push_back({});
    }
    m_slots[index].object = obj;
    ++m_live;
    return {index, m_slots[index].generation};
}

void ObjectTable::Release(Handle h) {
    if (h.index == 0 || h.index >= m_slots.size()) return;
    Slot& s = m_slots[h.index];
    // A stale handle stops here, so a second release cannot put the slot on the free list twice.
    if (s.generation != h.generation) return;
    s.object = nullptr;
    // Skips 0 on wrap-around, keeping live generations non-zero.
    if (++s.generation == 0) s.generation = 1;
    m_free.push_back(h.index);
    --m_live;
}

constinit thread_local ObjectTable* detail::t_currentObjects = nullptr;

void RefNullAssert(const char* typeName) {
    std::fprintf(stderr, "engine: dereferenced a null or destroyed Ref<%s>\n", typeName);
    std::abort();
}

} // namespace engine
