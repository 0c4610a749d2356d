#pragma once
// Scene 1, the first-mode match, assembled from resources/dorm.json: the dormitory (floors, walls,
// corridors, decoration), the sleeper's room "1" with its door slot, bed slot and item slots, the
// path-finding grid, the sleeper, the automatic ghost and its home, the match controller and every
// registry the match needs, the camera, the HUD and panels, the character selection, the on-screen
// joystick, and the objects that survive scene loads. A broken layout file is logged (file, field,
// reason) and the scene shows the error with a way home instead of a match.
#include <string>

#include "game/scenes/DormBuilder.hpp"

namespace engine {
class Scene;
}

namespace scenes {

void BuildFirstModeScene(engine::Scene& scene);

// Builds the first-mode match from `layoutPath` (a resources path); BuildFirstModeScene uses
// "dorm.json".
void BuildFirstModeSceneFrom(engine::Scene& scene, const std::string& layoutPath);

} // namespace scenes
