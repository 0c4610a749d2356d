#pragma once
// Layout of a widget inside its parent's rectangle, in canvas units (x right, y down).
//
// With the parent's rectangle P (its unscaled size W x H):
//   width  = (anchorMax.x - anchorMin.x) * W + sizeDelta.x      (height likewise)
//   the pivot point lies at  anchorMin*P + (anchorMax - anchorMin)*P * pivot + anchoredPosition
//   and the rectangle is placed so that its own `pivot` (0..1 of itself, (0,0) = top-left) sits there.
// The object's Transform local scale scales the rectangle about its pivot, and everything below it;
// the Transform's position and rotation are not used by UI layout.
//
// The chain is followed up to the nearest Canvas (whose rectangle is the canvas itself). An object
// without a RectTransform under a canvas stretches over its parent's rectangle (anchors 0..1, no
// offset), scaled by its local scale as any other.
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Canvas;
class GameObject;

// Where an object's rectangle lies on its canvas: canvas = origin + scale * local, local being
// unscaled units from the rectangle's top-left corner, over `size`.
struct UIFrame {
    Canvas* canvas = nullptr;
    Vec2 origin;
    Vec2 scale{1, 1};
    Vec2 size;
    // The rectangle in canvas units (x, y = the top-left, i.e. smallest, corner).
    Rect VisualRect() const;
    Vec2 LocalToCanvas(Vec2 local) const {
        return {origin.x + scale.x * local.x, origin.y + scale.y * local.y};
    }
};

class RectTransform : public Component {
public:
    ENGINE_COMPONENT(RectTransform, Component)

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition; // canvas units, y down
    Vec2 sizeDelta{100, 100};

    // The rectangle in its canvas' units (x, y = top-left). Empty (all zero) outside any canvas.
    Rect CanvasRect() const;
    bool Contains(Vec2 canvasPoint) const;
    // The rectangle as the pointer sees it: reference-canvas coordinates (through the main camera
    // for a WorldSpace canvas). Empty when it cannot be seen (no canvas, or no camera for a
    // WorldSpace canvas).
    Rect ScreenRect() const;
    // The nearest Canvas at or above this object, or nullptr.
    Canvas* canvas() const;
    // Canvas units per local unit (the product of the local scales up to the canvas).
    Vec2 CanvasScale() const;

    // Anchors all at `anchor` (pivot (0.5, 0.5)), the pivot `position` away from it, `size` big.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);
    // Stretches over the parent with the given insets from its edges.
    void Stretch(float left = 0, float top = 0, float right = 0, float bottom = 0);

    // The frame of any object (with or without a RectTransform) under a canvas.
    static std::optional<UIFrame> FrameOf(const GameObject& go);
    // The frame of `go` (not itself a canvas) given its parent's frame: what FrameOf computes one
    // level down, for walks that descend a canvas' tree and would otherwise climb it per object.
    static UIFrame ChildFrame(const UIFrame& parent, const GameObject& go);
    // The frame of `canvas`' own object: the canvas rectangle at the origin, unscaled.
    static UIFrame CanvasFrame(Canvas& canvas);

    void Inspect(Inspector& in) override;
};

} // namespace engine
