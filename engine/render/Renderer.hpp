#pragma once
// Turns a DrawList into pixels on an SDL renderer (a window's, or a software renderer on a surface
// for screenshots).
//
// One frame: the output is cleared to black, the 720 x 1280 reference canvas is fitted into it
// (CanvasViewport: uniform scale, centred, bars where it does not fit) and filled with the main
// camera's background colour; then world commands are drawn through the camera, ordered by
// (sortingLayer, order, submission), then canvas commands ordered by (order, submission). Nothing
// draws outside the canvas.
//
// Units and conventions of the commands:
// - World commands are in world units (centre, size and a text's fontSize alike); canvas
//   commands in canvas units. rotationDeg turns counter-clockwise as seen on screen; a negative
//   size flips like flipX / flipY.
// - An empty sprite name draws a rectangle of the command's colour. A name the atlas does not have
//   draws the same rectangle and logs a warning once per context.
// - The colour multiplies the sprite's own colours (alpha included).
// - Horizontal fill keeps the left `fillAmount` of the sprite (the left of its own frame, so a
//   flipped sprite fills from its own left too); Radial360 keeps a sector starting at 12 o'clock,
//   clockwise.
// - Sprites with a nine-slice border keep their border unstretched when drawn unrotated and
//   unflipped at another aspect ratio: border pixels scale by the smaller of the two axis scales.
// - Text wraps within the box's width (no wrapping when the width is 0), is aligned by `align`
//   and centred vertically in the box; fontSize is the font's em size. Text is rasterised at the
//   output's pixel size (crisp at any window size) and the textures are cached by their content,
//   size, colour, boldness, alignment and wrap width; entries unused in the latest frame are evicted
//   oldest first once the cache is over its limits.
#include <cstddef>
#include <cstdint>
#include <memory>

struct SDL_Renderer;

namespace engine {

class Camera;
class DrawList;

class Renderer {
public:
    // Draws onto `target`, which the caller owns and keeps alive for the Renderer's lifetime.
    explicit Renderer(SDL_Renderer* target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame into an output of `outputWidth` x `outputHeight` pixels (does not present).
    // Without a camera, world commands are skipped and the canvas is black.
    void Render(const DrawList& list, const Camera* camera, int outputWidth, int outputHeight);

    struct Stats {
        size_t sprites = 0;         // sprite commands drawn (after culling)
        size_t texts = 0;           // text commands drawn
        size_t textsRasterised = 0; // text textures made in this frame (cache misses)
        size_t textCacheSize = 0;   // entries after eviction
    };
    const Stats& LastFrame() const;
    // Limits of the text cache (defaults: 512 entries, 8 million pixels).
    void SetTextCacheLimits(size_t entries, size_t pixels);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace engine
