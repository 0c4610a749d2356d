#pragma once
// Base of everything that draws on a canvas (Image, Label). A Graphic below a Canvas submits its
// commands into DrawSpace::Canvas (ScreenSpace) or DrawSpace::World (WorldSpace) with `order` =
// its canvas' sortingOrder (and the canvas' sortingLayer), so the renderer can stable-sort canvases
// while keeping hierarchy order within each. A Graphic outside any canvas draws nothing and is never
// hit.
//
// The colour drawn is `color` times the tint (set by a Button that uses this graphic as its target)
// with the alpha of the enclosing CanvasGroups.
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/core/DrawList.hpp"
#include "engine/core/Math.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

class Canvas;

class Graphic : public Component, public Drawable {
public:
    ENGINE_COMPONENT(Graphic, Component)

    Color color = Color::White();
    bool raycastTarget = true; // whether the pointer hits (and is stopped by) this graphic

    Canvas* canvas() const;
    RectTransform* rectTransform() const; // nullptr when the object has none
    // The graphic's rectangle in its canvas' units; empty outside a canvas.
    Rect CanvasRect() const;
    // Whether `canvasPoint` (in this graphic's canvas' units) hits it: inside its rectangle and
    // inside every RectMask above it. `raycastTarget` is not consulted here.
    bool Raycast(Vec2 canvasPoint) const;

    // Multiplier applied to `color` by a Button's colour transition; white when none.
    Color tint = Color::White();
    // The colour this graphic draws with now.
    Color DrawnColor() const;

    void Draw(DrawList& out) final;
    void Inspect(Inspector& in) override;

protected:
    // What Submit needs to place its command: its rectangle in draw units (canvas units or world
    // units), the draw space and sorting keys, and the colour.
    struct DrawContext {
        DrawSpace space;
        Vec2 center;
        Vec2 size;
        Vec2 unitsPerCanvasUnit; // (1, 1) on a ScreenSpace canvas; world units per canvas unit otherwise
        Vec2 scale;              // accumulated local scale (canvas units per local unit)
        Color color;
        int sortingLayer;
        int order;
        DrawClip clip; // the masks above the graphic, in draw units; copy it into every command
    };
    virtual void Submit(DrawList& out, const DrawContext& ctx) = 0;

private:
    float GroupAlpha(const Canvas* canvas) const;
    bool InsideMasks(const UIFrame& frame, Vec2 point) const;
    // The intersection of the rectangles of every enabled RectMask above this graphic (up to its
    // canvas), in canvas units; nullopt when there is none. An empty intersection has w or h <= 0.
    std::optional<Rect> MaskRect(const UIFrame& frame) const;
};

} // namespace engine
