#pragma once
// Builds a match's dormitory from its layout, for the scenes of both modes: floors, walls and
// decoration, each room's door slot, bed slot and item slots, the path-finding grid and the ghost's
// home; the registries every match scene needs; the layout's loading with its error screen.
#include <optional>
#include <string>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/scenes/MatchUiBuilder.hpp"

namespace engine {
class GameObject;
class Joystick;
class Scene;
class Transform;
} // namespace engine
struct DormCameraDef;
struct DormLayout;
class DormCameraDirector;
class KYRBedItemMono;
class KYRDoorItemMono;
class KYRGridAStarFinding;
class KYRItemMono;

namespace scenes {

// Physics layers of the dormitory.
constexpr int kWallLayer = 8;
constexpr int kDoorLayer = 9;
constexpr int kBedLayer = 10;
constexpr int kItemLayer = 11;     // second mode: the ghost attacks what stands on it
constexpr int kRecoveryLayer = 12; // second mode: the ghost's recovery stations

struct DormBuildOptions {
    // The physics layer of item slots (the first mode leaves them on layer 0).
    int itemLayer = 0;
    // false (first mode): a bed slot's box also covers the spot in front of the bed, and the bed's
    // own collider is a child on the bed layer. true (second mode): the slot's object itself, sized
    // like the bed, is on the bed layer, so that moving it to "Default" stops contact with it.
    bool bedSlotIsTheBed = false;
};

struct DormWorld {
    engine::Ref<KYRGridAStarFinding> grid;
    engine::Ref<engine::GameObject> ghostHome;
    engine::Ref<engine::GameObject> root; // "Dormitory"
};

// Names the dormitory's physics layers and registers the item, sleeper and ghost templates and the
// upgrade marker.
void PrepareDormScene();
// Loads resources/`layoutPath` and checks its item records. On failure it logs the error, builds
// the error screen (with a way home) into `scene` and returns nothing.
std::optional<DormLayout> LoadDormOrShowError(engine::Scene& scene, const std::string& layoutPath);
// The start of a match scene: the layout (LoadDormOrShowError), the language setting, the layers
// and templates (PrepareDormScene), the objects that survive scene loads, and the registries of a
// match, the item registry first (the controllers rewrite its records). Nothing when the layout
// failed (the error screen is built instead).
std::optional<DormLayout> BeginMatchScene(engine::Scene& scene, const std::string& layoutPath);
DormWorld BuildDormitory(engine::Scene& scene, const DormLayout& layout,
                         const DormBuildOptions& options = {});

// The match camera at `start` (clamped to the layout's limits): it follows `target` (CameraMotor),
// may be dragged (KYRDragCamera) and is steered between the two and clamped by the returned
// director, whose sleeper or joystick the scene sets.
DormCameraDirector* AddMatchCamera(engine::Scene& scene, const DormCameraDef& camera, engine::Vec2 start,
                                   engine::Transform& target);

// The panel layer of a match (the HUD starts hidden: a selection shows it), its restart panel
// loading `sceneIndex` again and going home through LoadScene, the HUD's pause button pausing and
// resuming, back and focus handling (AddMatchNavigation), and the on-screen joystick on a canvas of its own
// below the panels (so that a screen that opens covers it).
struct MatchScreens {
    MatchUi ui;
    engine::Joystick* joystick = nullptr;
};
MatchScreens BuildMatchScreens(engine::Scene& scene, bool isGhost, int sceneIndex);

} // namespace scenes
