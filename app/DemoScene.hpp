#pragma once
// The runtime demo scene, shown until the game registers its own scenes: a dormitory room drawn
// from atlas sprites (floor, wall, bed, door, a floating ghost), a player sprite walked by the
// on-screen joystick, and a button that counts taps into a label.
//
// Paths scenarios use: "Canvas/TapButton", "Canvas/TapLabel", "Canvas/Joystick", "Room/Player",
// "Demo" (the DemoController).
namespace engine {
class Scene;
}

namespace app {

void BuildDemoScene(engine::Scene& scene);

} // namespace app
