#pragma once
// Position, z-rotation (degrees) and scale of a GameObject, with its parent and children.
//
// Local values are relative to the parent; world values compose the parent chain (scale applies
// component-wise, rotation only about z). Children are kept in sibling order (the order they were
// attached). Every change bumps the context's world epoch so that the physics world re-syncs.
//
// World values are cached per transform: a change of local values or of the parent marks the
// transform and its subtree stale, and the next read recomputes (from the parent's cached values,
// with the same arithmetic, so the results are identical to composing the chain afresh).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class GameObject;
class Transform;

// Told when a watched transform's world values go stale: a change of its own local values or
// parent, or of a transform above it. Called once per change from fresh to stale, inside the
// change, with the stale transform (the watched one or one below it that is watched as well).
class TransformWatcher {
public:
    virtual void WorldValuesStale(Transform& t) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : m_gameObject(&owner) {}

    GameObject& gameObject() const { return *m_gameObject; }

    Vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p);
    float localRotationZ() const { return m_localRotation; }
    void SetLocalRotationZ(float degrees);
    Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const {
        // Asked far more often than it changes: a root's, or a cached one, costs no call.
        if (!m_parent) return m_localPosition;
        return m_worldValid ? m_world.pos : WorldValues().pos;
    }
    void SetPosition(Vec3 world);
    float rotationZ() const;
    void SetRotationZ(float worldDegrees);
    Vec3 lossyScale() const;
    // Moves by a world-space offset.
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    // Converts a point from this transform's local space to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    Transform* parent() const { return m_parent; }
    // Re-parents (nullptr: to the scene root). With `worldPositionStays` the world position,
    // rotation and scale are kept; otherwise the local values are kept. Re-parenting under one's own
    // descendant is a programmer error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t childCount() const { return m_children.size(); }
    Transform* GetChild(size_t i) const { return m_children[i]; }
    const std::vector<Transform*>& children() const { return m_children; }
    // Makes room for `n` children in all, so that attaching up to that many allocates nothing.
    void ReserveChildren(size_t n) { m_children.reserve(n); }
    // First direct child with the name, or a descendant when `name` is a '/'-separated path.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();
    // Index among the parent's children (or the scene's roots).
    size_t GetSiblingIndex() const;

    // World position, z-rotation and scale together (composed up the chain when stale).
    struct World {
        Vec3 pos;
        float rot = 0;
        Vec3 scale{1, 1, 1};
    };
    const World& WorldValues() const;
    // Moves on each time the world values above are composed anew; 0 while they are stale. Equal
    // non-zero stamps read at two moments mean the world values did not change in between.
    uint64_t WorldStamp() const { return m_worldValid ? m_worldStamp : 0; }

    // The one watcher of this transform (nullptr: none); the watcher must outlive the watch.
    void SetWatcher(TransformWatcher* watcher) { m_watcher = watcher; }
    TransformWatcher* watcher() const { return m_watcher; }

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Scene;
    void DetachFromParent();

    // Marks this transform and its subtree stale. A stale transform's subtree is stale already.
    void MarkWorldStale();

    GameObject* m_gameObject;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    // Where this transform stood among its siblings when last asked: checked before use, and found
    // again when the list changed since.
    mutable size_t m_siblingIndexSeen = 0;
    Vec3 m_localPosition;
    float m_localRotation = 0;
    Vec3 m_localScale{1, 1, 1};
    mutable World m_world;
    mutable bool m_worldValid = false;
    mutable uint64_t m_worldStamp = 0;
    TransformWatcher* m_watcher = nullptr;
};

} // namespace engine
