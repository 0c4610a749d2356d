#pragma once
// The runtime's sandbox scene, a test fixture that uses nothing of the game: a dormitory room drawn
// from atlas sprites (floor, wall, bed, door, a floating ghost), a player sprite walked by the
// on-screen joystick, and a button that counts taps into a label. The sandbox scenarios
// (tests/engine/automation/sandbox/) run in it through the `sandbox_script` test program, which
// registers it under build index kSandboxScene.
//
// Paths scenarios use: "Canvas/TapButton", "Canvas/TapLabel", "Canvas/Joystick", "Room/Player",
// "Sandbox" (the SandboxController).
namespace engine {
class Scene;
}

namespace sandbox {

constexpr int kSandboxScene = 9;

void BuildSandboxScene(engine::Scene& scene);

} // namespace sandbox
