#pragma once
// Screenshots without a display: the current scene of the running context is drawn by the same
// Renderer as the window, through SDL's software renderer onto an offscreen surface (no video
// subsystem is started), and written as a PNG (our own encoder, PngWriter). The result depends only
// on the scene, so the same state gives the same file, headless or with a window open.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RenderedImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // rows top to bottom, opaque
    // The pixel at (x, y) as 0xRRGGBBAA.
    uint32_t Pixel(int x, int y) const {
        const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    }
};

// Renders the current scene at `width` x `height` pixels (the canvas is fitted as in a window).
// An empty image when the surface cannot be made.
RenderedImage RenderSceneImage(int width = 720, int height = 1280);

// Renders the current scene at the reference size (720 x 1280) and writes it to `pngPath`. False
// (and an error in the log naming the path) when the file cannot be written.
bool RenderScreenshot(const std::string& pngPath);

} // namespace engine
