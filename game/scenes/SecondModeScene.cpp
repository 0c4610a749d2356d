/*
 * Assembles a complete match scene from a dormitory layout file, in one pass that ends with the
 * objects wired to one another. Loading comes first and ends the build when it yields no layout;
 * controller, dormitory, ghost, sleepers, camera and screens follow, in an order set by which step
 * needs a pointer from which. Two helpers make the sleepers and their HUD markers and share one
 * index, so bot i, head i and marker i belong to the same layout room. The ghost's movement is
 * completed near the end, because its joystick, bots and markers come from separate earlier steps.
 */
#include "game/scenes/SecondModeScene.hpp"

#include <optional>

#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GameControlerMode2.hpp"
#include "game/core/GhostMovement.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/core/KYRPlayerBot.hpp"
#include "game/core/PersonKill.hpp"
#include "game/core/PersonKillContainer.hpp"
#include "game/core/PlayerBotLevel.hpp"
#include "game/scenes/ChoosePlayerPanelBuilder.hpp"
#include "game/scenes/DormBuilder.hpp"
#include "game/scenes/DormCameraDirector.hpp"
#include "game/scenes/DormLayout.hpp"
#include "game/scenes/GhostPlayerTemplate.hpp"
#include "game/scenes/GhostShopBuilder.hpp"
#include "game/scenes/PanelWidgets.hpp"
#include "game/scenes/SleeperTemplates.hpp"
#include "game/ui/ChooseGhost.hpp"
#include "game/ui/ChooseGhostPanel.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GamePlayPanel.hpp"

namespace scenes {

namespace {

using engine::GameObject;
using namespace widgets;
using engine::Vec2;
using engine::Vec3;

// How far in front of its door a sleeper starts, and where its scripted walk enters the room.
constexpr float kStartOffset = 1.6f;
// Smaller than kStartOffset, so the waypoint lies between the sleeper's start and its door and the
// walk never begins by turning back.
constexpr float kOutsideOffset = 0.55f;

// Two parallel lists, filled together in layout order. BuildMarkers reads both with the same
// index, so an entry added to one needs its partner in the other.
struct Sleepers {
    std::vector<engine::Ref<KYRPlayerBot>> bots;
    std::vector<std::string> heads; // the sprite of each one's face, for its marker
};

Sleepers BuildSleepers(engine::Scene& scene, const DormLayout& layout, KYRGhostPlayer* ghost) {
    Sleepers out;
    GameObject* holder = scene.CreateGameObject("Sleepers");
    for (size_t i = 0; i < layout.rooms.size(); ++i) {
        const DormRoomDef& room = layout.rooms[i];
        const engine::Rect gap = layout.DoorRect(room);
        // Any wall other than "bottom" is treated as having the corridor above the door.
        const bool below = room.door.wall == "bottom"; // the corridor lies below the door
        const float doorX = gap.x + gap.w / 2;
        // The edge of the gap that faces the corridor. For a gap at y 4 with height 0.2, a bottom
        // door gives doorY 4, a waypoint at 3.45 and a start at 2.4; otherwise doorY is 4.2, the
        // waypoint 4.75 and the start 5.8.
        const float doorY = below ? gap.y : gap.y + gap.h;
        const float side = below ? -1.0f : 1.0f;
        // The waypoint hangs under the holder, not under the sleeper, so it stays put while the
        // sleeper walks towards it.
        GameObject* outside = scene.CreateGameObject("Outside" + room.id, &holder->transform());
        outside->transform().SetPosition({doorX, doorY + side * kOutsideOffset, 0});
        GameObject* go = scene.CreateGameObject("Sleeper" + room.id, &holder->transform());
        // Side by side in front of the doors, a little aside so that the walk shows.
        go->transform().SetPosition({doorX + (i % 2 == 0 ? -0.7f : 0.7f), doorY + side * kStartOffset, 0});
        KYRPlayerBot* bot = BuildBotSleeper(*go, room.id, i, &outside->transform());
        bot->ghostPlayer = ghost;
        go->AddComponentWith<PlayerBotLevel>([&](PlayerBotLevel& plan) { plan.player = bot; });
        out.bots.emplace_back(bot);
        // The same modulo as in BuildBotSleeper, so the marker shows the face the character wears.
        // The two must change together.
        out.heads.push_back(SleeperLooks()[i % SleeperLooks().size()].head);
    }
    return out;
}

// The row of the sleepers' markers, where the first mode's HUD shows its wave counter.
std::vector<engine::Ref<PersonKill>> BuildMarkers(GamePlayPanel& hud, const Sleepers& sleepers) {
    constexpr float kPitch = 76;
    // One pitch per marker plus 24 units of margin: three sleepers give 76 * 3 + 24 = 252.
    const float width = kPitch * static_cast<float>(sleepers.bots.size()) + 24;
    engine::Image* row =
        widgets::Box(hud.transform(), "PersonKillContainer", {0.5f, 0}, {0, 166}, {width, 76});
    // The row only displays; as a raycast target it could take touches meant for what lies beneath
    // it.
    row->raycastTarget = false;
    row->gameObject().AddComponent<PersonKillContainer>();
    std::vector<engine::Ref<PersonKill>> markers;
    for (size_t i = 0; i < sleepers.bots.size(); ++i) {
        // Centres the row on its parent: four markers land at -114, -38, 38 and 114. Converting to
        // float before subtracting keeps the half step of an even count and avoids unsigned
        // wrap-around.
        const float x = (static_cast<float>(i) - (static_cast<float>(sleepers.bots.size()) - 1) / 2) * kPitch;
        GameObject* marker = widgets::Node(row->transform(), "PersonKill" + sleepers.bots[i]->roomId,
                                           {0.5f, 0.5f}, {x, 0}, {64, 64});
        engine::Image* icon =
            widgets::Picture(marker->transform(), "icon", sleepers.heads[i], {0.5f, 0.5f}, {0, 0}, {60, 60});
        engine::Image* kill =
            widgets::Picture(marker->transform(), "kill", "close", {0.5f, 0.5f}, {0, 0}, {52, 52});
        // The kill picture shares the icon's spot and starts inactive, so a fresh marker shows the
        // face alone.
        kill->gameObject().SetActive(false);
        markers.emplace_back(marker->AddComponentWith<PersonKill>([&](PersonKill& p) {
            p.roomID = sleepers.bots[i]->roomId;
            p.icon = icon;
            p.kill = kill;
            p.colorActive = engine::Color::White();
            p.colorDeactive = {0.3f, 0.3f, 0.34f, 0.9f};
            p.player = sleepers.bots[i];
        }));
    }
    return markers;
}

} // namespace

void BuildSecondModeScene(engine::Scene& scene) {
    BuildSecondModeSceneFrom(scene, "dorm2.json");
}

void BuildSecondModeSceneFrom(engine::Scene& scene, const std::string& layoutPath) {
    // The registries first: a controller rewrites the records the item registry holds.
    std::optional<DormLayout> loaded = BeginMatchScene(scene, layoutPath);
    // Stops before the controller, the ghost or any sleeper exists, so a failed load leaves no
    // half-built match behind.
    if (!loaded) return;
    const DormLayout& layout = *loaded;
    scene.CreateGameObject("GameController")->AddComponent<GameControlerMode2>();
    // Must precede the ghost, whose start position is read from the ghostHome object made here.
    DormWorld world = BuildDormitory(scene, layout, {kItemLayer, true});

    // The ghost at its start, in the middle of the world's drawing order.
    const DormGhostDef& g = layout.ghost;
    GameObject* ghostGo = scene.CreateGameObject("Ghost");
    ghostGo->transform().SetPosition(world.ghostHome->transform().position());
    // The ghost builder receives the layout's numbers through this struct, field by field, so a
    // number added to the layout needs its own copy here to reach it.
    GhostTuning tuning;
    tuning.gainPeriod = g.gainPeriod;
    tuning.attackCooldown = g.attackCooldown;
    tuning.attachSpeed = g.attachSpeed;
    tuning.speed = g.speed;
    tuning.stepSoundInterval = g.stepSoundInterval;
    tuning.boxSize = g.boxSize;
    KYRGhostPlayer* ghost = BuildGhostPlayer(*ghostGo, tuning);
    // Built after the ghost because it lists the objects behind the ghost's animators; the order
    // of the choices is the order of that list.
    auto* chooser = ghostGo->AddComponentWith<ChooseGhost>([&](ChooseGhost& c) {
        c.ghostPlayer = ghost;
        for (const engine::Ref<engine::Animator>& look : ghost->animators)
            c.ghosts.emplace_back(&look->gameObject());
    });

    Sleepers sleepers = BuildSleepers(scene, layout, ghost);

    // The camera follows the ghost while it moves and may be dragged while it rests.
    const Vec3 start = ghostGo->transform().position();
    DormCameraDirector* director = AddMatchCamera(scene, layout.camera, start.xy(), ghostGo->transform());

    // Screens: the HUD (ghost variant) waits for the look selection to close.
    MatchScreens screens = BuildMatchScreens(scene, true, kSecondModeScene);
    MatchUi& ui = screens.ui;
    engine::Transform* canvas = &ui.canvas->transform();
    std::vector<engine::Ref<PersonKill>> markers = BuildMarkers(*ui.hud, sleepers);
    BuildGhostShop(*canvas, *ui.hud, ghost, *ui.gui);
    // The joystick is created with the screens, after the camera, so the director can only receive
    // it now.
    director->joystick = screens.joystick;
    if (auto* movement = ghostGo->GetComponent<GhostMovement>()) {
        movement->variableJoystick = screens.joystick;
        movement->playerBots = sleepers.bots;
        movement->personKillsArray = markers;
    }

    // The user picks a ghost look in this mode, so the GUI manager's player selection slot stays
    // empty and the panel built next works through the chooser instead.
    ui.gui->choosePlayerPanel = nullptr;
    BuildChooseGhostPanel(*canvas, *chooser);
}

} // namespace scenes
