#pragma once
// The root of a UI tree. Every widget below a Canvas (down to the next Canvas, which starts a tree
// of its own) is laid out in that canvas' units and drawn and hit-tested through it.
//
// - ScreenSpace: the canvas is the 720 x 1280 reference canvas (origin top-left, y down); pointer
//   positions are already in its units. Its own transform is ignored.
// - WorldSpace: the canvas is a `size` rectangle of canvas units centred on the object's world
//   position, one canvas unit being `worldUnitsPerPixel` world units (times the object's lossy
//   scale); x grows right and y grows down in canvas units (up in the world). It draws into the
//   world with `sortingLayer` / `sortingOrder` and is hit-tested through Camera::main(). Rotation
//   of the object is not applied.
//
// Draw and hit order: every WorldSpace canvas lies below every ScreenSpace canvas (canvas commands
// draw after all world commands). Among ScreenSpace canvases a higher `sortingOrder` is on top; among
// WorldSpace ones a higher (`sortingLayer`, `sortingOrder`); ties go to the canvas later in the
// scene's depth-first order. Within a canvas, later graphics in depth-first order are on top.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/Math.hpp"

namespace engine {

class Camera;

enum class RenderMode : uint8_t { ScreenSpace, WorldSpace };
template <> struct EnumNames<RenderMode> { static constexpr std::array names{"ScreenSpace", "WorldSpace"}; };

class Canvas : public Component {
public:
    ENGINE_COMPONENT(Canvas, Component)

    RenderMode renderMode = RenderMode::ScreenSpace;
    int sortingOrder = 0;             // higher draws on top and wins hit tests
    int sortingLayer = 0;             // WorldSpace only, as SpriteRenderer's
    float worldUnitsPerPixel = 0.01f; // WorldSpace only: world units per canvas unit
    Vec2 size{100, 100};              // WorldSpace only: the canvas in canvas units

    // The canvas rectangle's size in canvas units (720 x 1280 for ScreenSpace).
    Vec2 Size() const;
    bool IsWorldSpace() const { return renderMode == RenderMode::WorldSpace; }

    // WorldSpace mapping between canvas units and world units (identity-free for ScreenSpace:
    // these are only meaningful for WorldSpace canvases).
    Vec3 CanvasToWorld(Vec2 canvasPoint) const;
    Vec2 WorldToCanvas(Vec3 world) const;
    // World units per canvas unit along x and y (the lossy scale included); (1, 1) for ScreenSpace.
    Vec2 WorldPerCanvasUnit() const;

    // A pointer (reference-canvas) point in this canvas' units, and back. WorldSpace goes through
    // Camera::main(); without a main camera there is no answer.
    std::optional<Vec2> ScreenToCanvas(Vec2 screenPoint) const;
    std::optional<Vec2> CanvasToScreen(Vec2 canvasPoint) const;
    // The same through a given camera (nullptr: none), for callers that map many points at once.
    std::optional<Vec2> ScreenToCanvas(Vec2 screenPoint, const Camera* camera) const;

    // The active, enabled canvases of the current context, bottom-most first (draw order).
    static std::vector<Canvas*> ActiveInDrawOrder();
    // The same into `out` (replaced), reusing storage kept in the context: no allocation once
    // warm. For the pointer queries, which run on every press and release.
    static void ActiveInDrawOrder(std::vector<Canvas*>& out);
    // The active, enabled canvases of the current context in no particular order (replaces `out`).
    static void Active(std::vector<Canvas*>& out);
    // Whether `a` draws below `b` (see the order above).
    static bool DrawsBelow(const Canvas& a, const Canvas& b);
    // The order of `a` and `b` by render mode, sorting layer and sorting order alone: negative when
    // `a` draws below `b`, positive when above, 0 when only their places in the scene decide.
    static int CompareDrawKeys(const Canvas& a, const Canvas& b);
    // The same for callers that order few of many canvases: `pa` and `pb` are their ScenePathOf.
    static bool DrawsBelow(const Canvas& a, const std::vector<size_t>& pa, const Canvas& b,
                           const std::vector<size_t>& pb);
    // Sibling indices from the scene root down to `t` (replaces `out`): compared as sequences,
    // they order objects as a depth-first walk of the scene meets them.
    static void ScenePathOf(const Transform& t, std::vector<size_t>& out);

    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;
};

} // namespace engine
