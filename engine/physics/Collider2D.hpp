#pragma once
// Base of the 2D colliders: a shape attached to a GameObject that the physics queries find.
//
// - Shapes are unrotated boxes and circles. They follow the object's world position and the
//   absolute value of its lossy scale; rotation does not rotate them (every collider of the game is
//   an axis-aligned box or a circle, and the queries are exact only for those). The offset is in the
//   object's local units: scaled by the lossy scale (a mirrored object mirrors it), never rotated.
// - Tag and layer are the object's (`gameObject().tag()`, `layer()`).
// - A collider is in the physics world while it is enabled and its object is active in the
//   hierarchy: it enters in OnEnable and leaves in OnDisable (and so before OnDestroy). A collider
//   whose object is destroyed is still found until the destruction runs at the end of the frame.
// - `isTrigger` is carried for the game's use; the queries find triggers like any other collider.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Geometry.hpp"

namespace engine {

class PhysicsWorld;

class Collider2D : public Component {
public:
    ENGINE_COMPONENT(Collider2D, Component)
    ~Collider2D() override;

    bool isTrigger = false;

    Vec2 offset() const { return m_offset; }
    void SetOffset(Vec2 offset);

    const std::string& tag() const { return gameObject().tag(); }
    bool CompareTag(std::string_view t) const { return gameObject().CompareTag(t); }
    int layer() const { return gameObject().layer(); }

    // The shape in world units, computed now from the transform.
    virtual Shape2D WorldShape() const = 0;
    Rect WorldBounds() const { return WorldShape().Bounds(); }

    // True while the collider is in the physics world (enabled, on an object active in the
    // hierarchy); only such colliders are found by queries.
    bool IsInWorld() const { return m_world != nullptr; }
    // The world-wide change stamp (PhysicsWorld::CollidersChangedStamp) at the last change of this
    // collider's world shape, tag, layer, or presence in the world. Brings the world up to date
    // first. 0 for a collider that has never been in the world.
    uint64_t ChangeStamp();

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;
    void Inspect(Inspector& in) override;

protected:
    Collider2D() = default;
    // Tells the physics world that a shape field changed; setters of subclasses call it.
    void ShapeChanged();
    // The world centre: the object's world position plus the scaled offset.
    Vec2 WorldCenter(Vec3 lossyScale) const;

private:
    friend class PhysicsWorld;
    PhysicsWorld* m_world = nullptr;
    int m_proxy = -1;
    Shape2D m_syncedShape; // the shape the world last saw
    bool m_dirty = false;  // listed to be looked at again at the next sync
    std::string m_syncedTag;
    uint64_t m_syncedTagStamp = 0; // the object's TagStamp when m_syncedTag was taken
    int m_syncedLayer = 0;
    uint64_t m_stamp = 0;
    Vec2 m_offset;
};

} // namespace engine
