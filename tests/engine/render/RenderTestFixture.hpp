/*
 * Gives each renderer test a scene with a tagged camera on a known background, then compares
 * rendered pixels with expected colours. The constructor sets up the camera before the test body
 * runs, and the static helpers forward to free functions so that code outside the fixture can
 * share them.
 */
#pragma once
// A fresh engine with a main camera, and pixel helpers for the renderer tests.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "support/EngineFixture.hpp"

namespace test {

// Whether the pixel 0xRRGGBBAA is `c` within `tolerance` per channel (alpha ignored).
inline bool PixelIs(uint32_t pixel, engine::Color c, int tolerance = 3) {
    // Scales a 0..1 channel to a byte before comparing: 0.5 rounds to 128, so a tolerance of 3
    // accepts 125 to 131.
    auto close = [&](int shift, float v) {
        return std::abs(int((pixel >> shift) & 0xFF) - int(std::lround(v * 255))) <= tolerance;
    };
    return close(24, c.r) && close(16, c.g) && close(8, c.b);
}
inline std::string PixelHex(uint32_t pixel) {
    char buf[16];
    // The shift drops alpha: 0xDC2828FF prints as #dc2828.
    std::snprintf(buf, sizeof buf, "#%06x", pixel >> 8);
    return buf;
}

class RenderFixture : public EngineFixture {
protected:
    static constexpr engine::Color kBackground = engine::Color::Rgb(30, 30, 40);

    RenderFixture() {
        engine::GameObject* go = Make("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<engine::Camera>();
        camera->backgroundColor = kBackground;
    }

    // Position is in world units at z = 0; the returned component can still be changed before
    // rendering.
    engine::SpriteRenderer* MakeSprite(const std::string& name, const std::string& sprite,
                                       engine::Vec2 position, engine::Vec2 size, engine::Color color) {
        engine::GameObject* go = Make(name);
        go->transform().SetPosition({position.x, position.y, 0});
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->sprite = {sprite};
        r->size = size;
        r->color = color;
        return r;
    }

    static bool Is(uint32_t pixel, engine::Color c, int tolerance = 3) {
        return PixelIs(pixel, c, tolerance);
    }
    static std::string Hex(uint32_t pixel) { return PixelHex(pixel); }

    engine::Camera* camera = nullptr;
};

} // namespace test
