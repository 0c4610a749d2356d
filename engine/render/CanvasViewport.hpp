#pragma once
// How the 720 x 1280 reference canvas sits in an output of any size: scaled uniformly to fit and
// centred, with bars (letterbox or pillarbox) on the sides that do not fit.
#include "engine/core/Camera.hpp"
#include "engine/core/Math.hpp"

namespace engine {

struct CanvasViewport {
    float scale = 1;   // output pixels per canvas unit
    float offsetX = 0; // output pixel of the canvas' left edge
    float offsetY = 0; // output pixel of the canvas' top edge

    static CanvasViewport Fit(int outputWidth, int outputHeight) {
        CanvasViewport v;
        if (outputWidth <= 0 || outputHeight <= 0) return v;
        v.scale = std::min(outputWidth / kCanvasWidth, outputHeight / kCanvasHeight);
        v.offsetX = (outputWidth - kCanvasWidth * v.scale) / 2;
        v.offsetY = (outputHeight - kCanvasHeight * v.scale) / 2;
        return v;
    }
    Vec2 ToPixels(Vec2 canvas) const { return {offsetX + canvas.x * scale, offsetY + canvas.y * scale}; }
    Vec2 ToCanvas(Vec2 pixels) const { return {(pixels.x - offsetX) / scale, (pixels.y - offsetY) / scale}; }
};

} // namespace engine
