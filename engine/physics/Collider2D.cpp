/*
 * Ties a collider's enabled life to its place in the physics world and reports shape changes to
 * it. While it is in a world, a setter marks it dirty, and the next sync looks at it again.
 */
#include "engine/physics/Collider2D.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

Collider2D::~Collider2D() {
    // Normally gone since OnDisable; this covers a component freed without its hooks.
    if (m_world) m_world->Remove(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
    m_offset = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    if (m_world) m_world->MarkDirty(*this);
    // The context may be absent, so a setter also works outside a running one.
    if (Context* c = Context::CurrentOrNull()) c->TouchWorld();
}

// The scale keeps its sign: position 5, offset 1 and scale -2 give 3.
Vec2 Collider2D::WorldCenter(Vec3 s) const {
    Vec2 p = transform().position().xy();
    return {p.x + m_offset.x * s.x, p.y + m_offset.y * s.y};
}

uint64_t Collider2D::ChangeStamp() {
    if (m_world) m_world->SyncStamps();
    return m_stamp;
}

void Collider2D::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Collider2D::OnDisable() {
    if (m_world) m_world->Remove(*this);
}

void Collider2D::OnDestroy() {
    if (m_world) m_world->Remove(*this);
}

void Collider2D::Inspect(Inspector& in) {
    Vec2 o = m_offset;
    Publish(in, "offset", o);
    // Edits go through the setter, so the physics world hears of them.
    if (!(o == m_offset)) SetOffset(o);
    Publish(in, "isTrigger", isTrigger);
    in.Record("bounds", [this](Inspector& r) {
        Rect b = WorldBounds();
        Vec2 min{b.x, b.y}, size{b.w, b.h};
        Publish(r, "min", min, false);
        Publish(r, "size", size, false);
    });
    bool inWorld = IsInWorld();
    Publish(in, "inWorld", inWorld, false);
}

} // namespace engine
