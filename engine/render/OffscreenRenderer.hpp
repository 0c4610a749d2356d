#pragma once
// A Renderer drawing onto an offscreen surface through SDL's software renderer: no window, no
// video subsystem, the same pixels for the same commands. Screenshots and tests draw with it.
#include <memory>

#include "engine/render/RenderScreenshot.hpp"

namespace engine {

class Camera;
class DrawList;
class Renderer;

class OffscreenRenderer {
public:
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // False when the surface or the renderer could not be made (logged); then nothing draws.
    bool ok() const;
    int width() const { return m_width; }
    int height() const { return m_height; }
    Renderer& renderer();
    void Render(const DrawList& list, const Camera* camera);
    // The surface as opaque RGBA.
    RenderedImage Read() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_width, m_height;
};

} // namespace engine
