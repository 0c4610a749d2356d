#pragma once
// Draws a sprite of the atlas in the world at its object's position and z-rotation.
//
// The drawn size is `size` (world units) times the object's lossy scale; a negative scale flips
// that axis. Sorting: `sortingLayer` (see SortingLayer), then `sortingOrder`, then scene order.
// The colour multiplies the sprite's colours; an empty sprite draws a plain rectangle of `color`.
// Draws only while the component is enabled and its object is active in the hierarchy.
#include "engine/core/Component.hpp"
#include "engine/core/DrawList.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class SpriteRenderer : public Component, public Drawable {
public:
    ENGINE_COMPONENT(SpriteRenderer, Component)

    Sprite sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vec2 size{1, 1}; // world units before the object's scale

    void Draw(DrawList& out) override;
    void Inspect(Inspector& in) override;
};

} // namespace engine
