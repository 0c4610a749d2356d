#include "game/scenes/FirstModeScene.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/ai/AutoGhostTemplate.hpp"
#include "game/ai/KYRAutoGhost.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/core/PersonMovement.hpp"
#include "game/scenes/ChoosePlayerPanelBuilder.hpp"
#include "game/scenes/DormBuilder.hpp"
#include "game/scenes/DormCameraDirector.hpp"
#include "game/scenes/DormLayout.hpp"
#include "game/scenes/HomeScene.hpp"
#include "game/scenes/SleeperTemplates.hpp"
#include "game/ui/ChoosePlayer.hpp"
#include "game/ui/ChoosePlayerPanel.hpp"
#include "game/ui/GameGUIManager.hpp"

namespace scenes {

using engine::GameObject;

namespace {

// The camera's centre that shows the sleeper's room in the part of the portrait screen the HUD
// leaves free: below the top bar and the message lines (the top 300 of 1280 canvas units), left of
// the side column (the right 160 of 720), above the banner strip. The room's slots keep a margin
// of a third of a unit to the left and below the top.
std::optional<engine::Vec2> SleeperRoomView(const DormLayout& d) {
    for (const DormRoomDef& room : d.rooms) {
        if (room.id != "1") continue;
        const float unitsPerCanvas = 2 * d.camera.orthographicSize / 1280.0f;
        const float freeLeft = 0, freeRight = 560, freeTop = 300;
        const float x = room.rect.x + room.rect.w / 2 + (360 - (freeLeft + freeRight) / 2) * unitsPerCanvas;
        const float y = room.rect.y + room.rect.h - (640 - freeTop) * unitsPerCanvas;
        return engine::Vec2{x, y};
    }
    return std::nullopt;
}

} // namespace

void BuildFirstModeScene(engine::Scene& scene) {
    BuildFirstModeSceneFrom(scene, "dorm.json");
}

void BuildFirstModeSceneFrom(engine::Scene& scene, const std::string& layoutPath) {
    // The registries first: a controller rewrites the records the item registry holds.
    std::optional<DormLayout> loaded = BeginMatchScene(scene, layoutPath);
    if (!loaded) return;
    const DormLayout& layout = *loaded;
    DormWorld world = BuildDormitory(scene, layout);

    // The sleeper, ready at the corridor in front of its room.
    const engine::Template* sleeperTemplate = engine::Resources::LoadTemplate(SleeperTemplatePaths::kSleeper);
    GameObject* sleeperGo =
        engine::Instantiate(*sleeperTemplate, {layout.sleeper.start.x, layout.sleeper.start.y, 0}, nullptr);
    KYRPlayer* sleeper = sleeperGo->GetComponent<KYRPlayer>();
    for (PersonMovement* m : sleeperGo->GetComponentsInChildren<PersonMovement>(true)) {
        m->speed = layout.sleeper.speed;
        m->timeToPlayStepSound = layout.sleeper.stepSoundInterval;
    }

    // The ghost waits at its home.
    GameObject* ghostGo = scene.CreateGameObject("Ghost");
    ghostGo->transform().SetPosition(world.ghostHome->transform().position());
    KYRAutoGhost* ghost = BuildAutoGhost(*ghostGo);
    ghost->finding = world.grid;

    scene.CreateGameObject("GameController")->AddComponentWith<KYRGameController>([&](KYRGameController& c) {
        c.GhostHome = &world.ghostHome->transform();
    });

    // The camera follows the sleeper, then lets the player look around.
    DormCameraDirector* director =
        AddMatchCamera(scene, layout.camera, layout.sleeper.start, sleeperGo->transform());
    director->sleeper = sleeper;
    director->roomView = SleeperRoomView(layout);
    for (const DormRoomDef& room : layout.rooms)
        if (room.id == "1") director->room = room.rect;

    // Screens: the HUD waits for the character selection to close.
    MatchScreens screens = BuildMatchScreens(scene, false, kFirstModeScene);
    MatchUi& ui = screens.ui;
    engine::Transform* canvas = &ui.canvas->transform();
    ConnectSleeperJoystick(*sleeperGo, screens.joystick);

    if (auto* choose = sleeperGo->GetComponent<ChoosePlayer>()) {
        ChoosePlayerPanel* panel = BuildChoosePlayerPanel(*canvas, *choose);
        if (screens.joystick) panel->joystick = &screens.joystick->gameObject();
        ui.gui->choosePlayerPanel = panel;
    }
}

} // namespace scenes
