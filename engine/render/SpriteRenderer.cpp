/*
 * Turns the component's fields and its object's transform into one world-space draw command per
 * Draw call, and publishes those fields by name to an inspector.
 */
#include "engine/render/SpriteRenderer.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"

namespace engine {

void SpriteRenderer::Draw(DrawList& out) {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    DrawSpriteCmd cmd;
    cmd.sprite = sprite.name;
    cmd.center = t.position().xy();
    // The sign is kept: size {1, 2} under scale {-3, 1} gives {-3, 2}. flipX and flipY travel
    // separately and unchanged.
    cmd.size = {size.x * scale.x, size.y * scale.y};
    cmd.rotationDeg = t.rotationZ();
    cmd.color = color;
    cmd.flipX = flipX;
    cmd.flipY = flipY;
    cmd.sortingLayer = sortingLayer;
    cmd.order = sortingOrder;
    out.Sprite(DrawSpace::World, std::move(cmd));
}

void SpriteRenderer::Inspect(Inspector& in) {
    Publish(in, "sprite", sprite.name);
    Publish(in, "color", color);
    Publish(in, "flipX", flipX);
    Publish(in, "flipY", flipY);
    Publish(in, "sortingLayer", sortingLayer);
    Publish(in, "sortingOrder", sortingOrder);
    Publish(in, "size", size);
}

} // namespace engine
