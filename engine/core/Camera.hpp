#pragma once
// The orthographic world camera. The world is seen through the main camera onto the 720 x 1280
// reference canvas (the whole window shows that canvas, scaled to fit), so screen points are canvas
// coordinates (origin top-left, y down) and the view is 2 * orthographicSize world units tall and
// 2 * orthographicSize * 720 / 1280 wide, centred on the camera's position.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace engine {

constexpr float kCanvasWidth = 720.0f;
constexpr float kCanvasHeight = 1280.0f;

class Camera : public Component {
public:
    ENGINE_COMPONENT(Camera, Component)

    float orthographicSize = 5.0f; // half the view height, world units
    Color backgroundColor = Color::Rgb(30, 30, 40);

    // Every camera of the running context registers itself for its lifetime, so that main() need
    // not walk the scene.
    Camera();
    ~Camera() override;

    // The main camera: the first enabled camera on an object tagged "MainCamera", else the first
    // enabled camera; nullptr when there is none.
    static Camera* main();

    float Aspect() const { return kCanvasWidth / kCanvasHeight; }
    Vec2 ViewSize() const { return {2 * orthographicSize * Aspect(), 2 * orthographicSize}; }
    // Canvas point -> world point (z = the camera's z); and back.
    Vec3 ScreenToWorldPoint(Vec2 canvasPoint) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // World units per canvas unit.
    float WorldPerCanvasUnit() const { return 2 * orthographicSize / kCanvasHeight; }

    void Inspect(Inspector& in) override;
};

} // namespace engine
