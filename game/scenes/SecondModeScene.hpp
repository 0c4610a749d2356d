#pragma once
// Scene 2, the second-mode match, assembled from resources/dorm2.json: the dormitory with one
// computer sleeper per room (its door slot, bed slot and item slots), the ghost's recovery
// stations, the user's ghost at the layout's ghostHome with its level keeper, movement, bars, looks
// and skill effects, the mode's controller and every registry the match needs, the camera (it
// follows the ghost while the joystick is pushed and may be dragged while it rests, clamped), the
// HUD in its ghost variant with the sleepers' markers, the end, exit, error and ad-error screens in
// their second-mode form, the ghost-look selection, the on-screen joystick, and the objects that
// survive scene loads. A broken layout file shows the error with a way home instead of a match.
#include <string>

namespace engine {
class Scene;
}

namespace scenes {

constexpr int kSecondModeScene = 2;

void BuildSecondModeScene(engine::Scene& scene);
// Builds the second-mode match from `layoutPath` (a resources path).
void BuildSecondModeSceneFrom(engine::Scene& scene, const std::string& layoutPath);

} // namespace scenes
