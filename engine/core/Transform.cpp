/*
 * Keeps local values as the source of truth and derives world values from them on demand. Setters
 * store a local value, mark the subtree stale and bump the world epoch; the next read composes
 * down from the parent's cache. World-space setters first convert into the parent's space, then go
 * through the local setters. Re-parenting moves the transform between sibling lists, and at the
 * end hands the object's active state to the scene manager.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

namespace {
struct WorldTRS {
    Vec3 pos;
    float rot = 0;
    Vec3 scale{1, 1, 1};
};

// Turns counter-clockwise about z and leaves z as it is. Zero degrees returns the input untouched,
// free of rounding.
Vec3 Rotate(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float r = degrees * kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

WorldTRS WorldOf(const Transform* t);

// A parent scaled to 0 on an axis has no inverse there; the local value becomes 0 instead of
// infinity or NaN.
float SafeDiv(float a, float b) {
    return b == 0 ? 0 : a / b;
}
void Touch() {
    Context::Current().TouchWorld();
}
} // namespace

// Scales the local position, then rotates it, then adds the parent's position. Under a parent at
// (10, 0) turned 90 degrees with scale 2, local (1, 0) becomes (2, 0), then (0, 2), then world
// (10, 2).
const Transform::World& Transform::WorldValues() const {
    if (!m_worldValid) {
        World p;
        if (m_parent) p = m_parent->WorldValues();
        Vec3 scaled{m_localPosition.x * p.scale.x, m_localPosition.y * p.scale.y,
                    m_localPosition.z * p.scale.z};
        m_world = {p.pos + Rotate(scaled, p.rot),
                   p.rot + m_localRotation,
                   {p.scale.x * m_localScale.x, p.scale.y * m_localScale.y, p.scale.z * m_localScale.z}};
        m_worldValid = true;
        ++m_worldStamp;
    }
    return m_world;
}

// Stopping at a stale transform is sound because a child becomes fresh only by reading its parent,
// which makes the parent fresh too. The flag drops before the watcher is told, so a read inside
// the callback recomputes instead of returning old values.
void Transform::MarkWorldStale() {
    if (!m_worldValid) return;
    m_worldValid = false;
    if (m_watcher) m_watcher->WorldValuesStale(*this);
    for (Transform* c : m_children)
        c->MarkWorldStale();
}

namespace {
WorldTRS WorldOf(const Transform* t) {
    if (!t) return {};
    const auto& w = t->WorldValues();
    return {w.pos, w.rot, w.scale};
}
} // namespace

void Transform::SetLocalPosition(Vec3 p) {
    m_localPosition = p;
    MarkWorldStale();
    Touch();
}
void Transform::SetLocalRotationZ(float d) {
    m_localRotation = d;
    MarkWorldStale();
    Touch();
}
void Transform::SetLocalScale(Vec3 s) {
    m_localScale = s;
    MarkWorldStale();
    Touch();
}

// Undoes the composition in reverse order: subtract, rotate back, divide. With a parent at (10,
// 0), 90 degrees and scale 2, world (10, 2) gives (0, 2), then (2, 0), then local (1, 0).
void Transform::SetPosition(Vec3 world) {
    if (!m_parent) {
        SetLocalPosition(world);
        return;
    }
    WorldTRS p = WorldOf(m_parent);
    Vec3 d = Rotate(world - p.pos, -p.rot);
    SetLocalPosition({SafeDiv(d.x, p.scale.x), SafeDiv(d.y, p.scale.y), SafeDiv(d.z, p.scale.z)});
}

float Transform::rotationZ() const {
    return m_parent ? WorldOf(this).rot : m_localRotation;
}

void Transform::SetRotationZ(float worldDegrees) {
    SetLocalRotationZ(m_parent ? worldDegrees - WorldOf(m_parent).rot : worldDegrees);
}

Vec3 Transform::lossyScale() const {
    return m_parent ? WorldOf(this).scale : m_localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    WorldTRS w = WorldOf(this);
    return w.pos + Rotate({local.x * w.scale.x, local.y * w.scale.y, local.z * w.scale.z}, w.rot);
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    WorldTRS w = WorldOf(this);
    Vec3 d = Rotate(world - w.pos, -w.rot);
    return {SafeDiv(d.x, w.scale.x), SafeDiv(d.y, w.scale.y), SafeDiv(d.z, w.scale.z)};
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return t;
}

size_t Transform::GetSiblingIndex() const {
    const auto& list = m_parent ? m_parent->m_children : m_gameObject->scene().roots();
    // Asked often (ordering of what is drawn and hit), changed rarely: the place seen last is
    // usually still right.
    if (m_siblingIndexSeen < list.size() && list[m_siblingIndexSeen] == this) return m_siblingIndexSeen;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return 0;
    m_siblingIndexSeen = static_cast<size_t>(it - list.begin());
    return m_siblingIndexSeen;
}

// Takes the first live match at each level and does not go back: for "a/b" only the first "a" is
// searched, even if a later one holds "b". An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view head = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->m_children)
            if (c->gameObject().name() == head && !c->gameObject().IsDestroyed()) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// Leaves the transform in neither a parent's list nor the roots, so the caller has to place it
// again, as SetParent does.
void Transform::DetachFromParent() {
    auto& list = m_parent ? m_parent->m_children : m_gameObject->scene().m_roots;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_parent = nullptr;
    MarkWorldStale();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    assert(!parent || !parent->IsChildOf(this));
    WorldTRS w;
    // Must be read before detaching, which clears the parent these values depend on.
    if (worldPositionStays) w = WorldOf(this);
    DetachFromParent();
    m_parent = parent;
    if (parent)
        parent->m_children.push_back(this);
    else
        m_gameObject->scene().m_roots.push_back(this);
    if (worldPositionStays) {
        // A null parent yields position 0, rotation 0 and scale 1, so the same arithmetic serves a
        // move to the root.
        WorldTRS p = WorldOf(parent);
        Vec3 d = Rotate(w.pos - p.pos, -p.rot);
        m_localPosition = {SafeDiv(d.x, p.scale.x), SafeDiv(d.y, p.scale.y), SafeDiv(d.z, p.scale.z)};
        m_localRotation = w.rot - p.rot;
        m_localScale = {SafeDiv(w.scale.x, p.scale.x), SafeDiv(w.scale.y, p.scale.y),
                        SafeDiv(w.scale.z, p.scale.z)};
    }
    // Detaching left the subtree stale already; this counts when a watcher read world values
    // during that call and so cached them without the new parent.
    MarkWorldStale();
    Touch();
    bool parentActive = !parent || parent->gameObject().activeInHierarchy();
    Scenes().ActivateHierarchy(*m_gameObject, parentActive);
}

} // namespace engine
