/*
 * Turns a dormitory layout into scene objects and sets up what a match needs around them.
 * BeginMatchScene comes first: it loads the layout, registers layers and templates and creates the
 * managers, or builds an error screen and returns nothing. BuildDormitory then hangs floors,
 * walls, decoration, slots, the path grid and the ghost's home under one root, and its slots load
 * the marker template registered before. AddMatchCamera and BuildMatchScreens add the view and the
 * controls. Callers must test the optional before going on, because after a failure the scene
 * already holds the error screen.
 */
#include "game/scenes/DormBuilder.hpp"

#include <algorithm>

#include "engine/core/Camera.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/DataFile.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/Label.hpp"
#include "game/ai/AutoGhostTemplate.hpp"
#include "game/ai/KYRGridAStarFinding.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/core/KYRRoomManager.hpp"
#include "game/items/ItemRecordStore.hpp"
#include "game/items/ItemTemplates.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRFxDefaultManager.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/items/KYRRecoveryItemMono.hpp"
#include "game/scenes/DormCameraDirector.hpp"
#include "game/scenes/DormLayout.hpp"
#include "game/scenes/GhostPlayerTemplate.hpp"
#include "game/scenes/HomeScene.hpp"
#include "game/scenes/NavigationBuilder.hpp"
#include "game/scenes/SceneCommon.hpp"
#include "game/scenes/SleeperTemplates.hpp"
#include "game/services/KYRPoolingGameManager.hpp"
#include "game/services/LoadScene.hpp"
#include "game/ui/CameraMotor.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/KYRCameraView.hpp"
#include "game/ui/KYRDragCamera.hpp"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

// RegisterTemplates registers the marker under this key and Slot loads it by the same key, so both
// must keep using this constant.
constexpr const char* kUpgradeMarker = "Dorm/UpgradeMarker";

// Sorting orders of the world, back to front.
constexpr int kFloorOrder = -100;
// Fixed doors are drawn at this order plus one, -39, so that they cover the wall piece WallRects
// puts in their gap.
constexpr int kWallOrder = -40;
// Decoration adds its own `order` to this base: 5 gives -15, while -20 gives -40 and ties with the
// walls.
constexpr int kDecorOrder = -20;

// A Rect is stored by its lower-left corner but objects are placed by their centre: {2, 4, 6, 2}
// gives (5, 5, 0).
Vec3 Centre(const Rect& r) {
    return {r.x + r.w / 2, r.y + r.h / 2, 0};
}

// Declared ahead because PrepareDormScene is visible outside this unnamed namespace and calls both
// before their definitions.
void NameLayers();
void RegisterTemplates();

} // namespace

// Run this before BuildDormitory, whose slots load the upgrade marker while they are built.
// BeginMatchScene does it for a match.
void PrepareDormScene() {
    NameLayers();
    RegisterTemplates();
}

namespace {

// Objects here get their layer by number. The names come from constants in SleeperTemplatePaths
// and GhostLayers, and this is the one place where number and name are joined.
void NameLayers() {
    engine::Layers::SetName(kWallLayer, SleeperTemplatePaths::kWallLayer);
    engine::Layers::SetName(kDoorLayer, SleeperTemplatePaths::kDoorLayer);
    engine::Layers::SetName(kBedLayer, SleeperTemplatePaths::kBedLayer);
    engine::Layers::SetName(kItemLayer, GhostLayers::kItem);
    engine::Layers::SetName(kRecoveryLayer, GhostLayers::kRecovery);
}

void RegisterTemplates() {
    RegisterItemTemplates();
    RegisterSleeperTemplates();
    RegisterAutoGhostTemplate();
    // The upgrade hint over a slot whose owner can afford an upgrade: a bouncing arrow.
    engine::Context::Current().Templates().Register(kUpgradeMarker, [](GameObject& root) {
        // The arrow is a child with its own offset and animator, so the marker's root can sit at
        // the slot's position while only the arrow moves.
        GameObject* arrow = root.scene().CreateGameObject("Arrow", &root.transform());
        arrow->transform().SetLocalPosition({0.28f, 0.3f, 0});
        arrow->AddComponentWith<engine::SpriteRenderer>([](engine::SpriteRenderer& s) {
            s.sprite.name = "upgrade";
            s.size = {0.32f, 0.32f};
            // Higher than the floors, the walls and the base order of decoration (-100, -40 and
            // -20), so the hint is drawn over them.
            s.sortingOrder = 40;
        });
        // The states are added first so that "walk" exists when it is played on the next line.
        arrow->AddComponent<engine::Animator>()->AddStandardStates();
        arrow->GetComponent<engine::Animator>()->Play("walk");
    });
}

// The parent only groups the object: `at` goes through SetPosition, not SetLocalPosition, so it is
// a world position whatever the parent.
GameObject* Sprite(engine::Scene& scene, const std::string& name, const std::string& sprite, Vec3 at,
                   Vec2 size, int order, engine::Transform* parent = nullptr) {
    GameObject* go = scene.CreateGameObject(name, parent);
    go->transform().SetPosition(at);
    go->AddComponentWith<engine::SpriteRenderer>([&](engine::SpriteRenderer& s) {
        s.sprite.name = sprite;
        s.size = size;
        s.sortingOrder = order;
    });
    return go;
}

// Floors as tiles of about one unit, so the pattern keeps its scale whatever the room's size.
void Floor(engine::Scene& scene, engine::Transform* parent, const Rect& r, const std::string& sprite) {
    // Each side is rounded to a whole number of tiles, at least one, and the tiles stretch to fill
    // it. A width of 5.4 gives 5 tiles of 1.08, 5.5 gives 6 tiles of about 0.917, and 0.3 gives a
    // single tile of 0.3.
    int nx = std::max(1, static_cast<int>(r.w + 0.5f)), ny = std::max(1, static_cast<int>(r.h + 0.5f));
    float w = r.w / nx, h = r.h / ny;
    // Tiles are drawn two percent larger than their cells, so neighbours overlap a little and no
    // gap shows between them: a cell 1.08 wide gets a picture about 1.10 wide.
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j)
            Sprite(scene, "Tile", sprite, {r.x + w * (i + 0.5f), r.y + h * (j + 0.5f), 0},
                   {w * 1.02f, h * 1.02f}, kFloorOrder, parent);
}

// The object sits at the rectangle's centre, so the picture and the collider cover the same area
// without an offset to keep in step.
void Wall(engine::Scene& scene, engine::Transform* parent, const Rect& r, const std::string& sprite) {
    GameObject* go = Sprite(scene, "Wall", sprite, Centre(r), {r.w, r.h}, kWallOrder, parent);
    go->SetTag("Wall");
    go->SetLayer(kWallLayer);
    go->AddComponentWith<engine::BoxCollider2D>([&](engine::BoxCollider2D& b) { b.SetSize({r.w, r.h}); });
}

// Shared by door, bed, item and recovery slots, which differ in component type, physics layer and
// box. `roomId` ties the slot to its owner, and `layers` are added in the layout's order.
// `colliderOffset` shifts the box without moving the object, which the first mode's bed needs.
template <class T>
T* Slot(engine::Scene& scene, engine::Transform* parent, const std::string& name, const std::string& roomId,
        Vec3 at, Vec2 size, const std::vector<std::string>& layers, int physicsLayer,
        Vec2 colliderOffset = {}) {
    GameObject* go = scene.CreateGameObject(name, parent);
    go->SetTag("Building");
    go->SetLayer(physicsLayer);
    go->transform().SetPosition(at);
    go->AddComponentWith<engine::BoxCollider2D>([&](engine::BoxCollider2D& b) {
        b.SetSize(size);
        b.SetOffset(colliderOffset);
    });
    return go->AddComponentWith<T>([&](T& slot) {
        slot.roomId = roomId;
        slot.UpgradeItemTemplate = engine::Resources::LoadTemplate(kUpgradeMarker);
        for (const std::string& record : layers)
            slot.AddLayer(record);
    });
}

} // namespace

// Expects a layout that has passed DormLayout's checks: sizes and slot kinds are not tested again,
// and any kind other than "bed" becomes an item slot.
DormWorld BuildDormitory(engine::Scene& scene, const DormLayout& d, const DormBuildOptions& options) {
    DormWorld w;
    GameObject* dorm = scene.CreateGameObject("Dormitory");
    w.root = dorm;
    engine::Transform* root = &dorm->transform();

    // All three passes draw at kFloorOrder, so only the order of creation sets them apart: the
    // whole bounds, then the corridors, then the rooms. Keep that order when adding another floor.
    GameObject* floors = scene.CreateGameObject("Floors", root);
    Floor(scene, &floors->transform(), d.bounds, "floor");
    for (const Rect& c : d.corridors)
        Floor(scene, &floors->transform(), c, d.corridorFloor);
    for (const DormRoomDef& room : d.rooms)
        Floor(scene, &floors->transform(), room.rect, room.floor);

    // The gap of a door with a slot is not among these rectangles, because the door's own collider
    // closes it. The gap of a fixed door is, and blocks as a wall.
    GameObject* walls = scene.CreateGameObject("Walls", root);
    for (const Rect& r : d.WallRects())
        Wall(scene, &walls->transform(), r, d.wallSprite);

    GameObject* decor = scene.CreateGameObject("Decor", root);
    for (const DormDecorDef& item : d.decor)
        Sprite(scene, item.sprite, item.sprite, {item.at.x, item.at.y, 0}, item.size,
               kDecorOrder + item.order, &decor->transform());

    for (const DormRoomDef& room : d.rooms) {
        GameObject* roomGo = scene.CreateGameObject("Room" + room.id, root);
        engine::Transform* rt = &roomGo->transform();
        for (const DormDecorDef& item : room.decor) {
            // A room's decoration and slots are given relative to the room, so they are converted
            // here. The dormitory's own decoration above is already in world coordinates.
            Vec2 at = DormLayout::ToWorld(room, item.at);
            Sprite(scene, item.sprite, item.sprite, {at.x, at.y, 0}, item.size, kDecorOrder + item.order, rt);
        }
        Rect gap = d.DoorRect(room);
        if (room.door.slot) {
            // Doors block the sleeper on the door layer; opening slides the slot aside.
            Slot<KYRDoorItemMono>(scene, rt, "DoorSlot", room.id, Centre(gap), {gap.w, gap.h},
                                  room.door.layers, kDoorLayer);
        } else {
            // Only a picture: the collider is the wall piece that WallRects adds for this gap. It
            // is 2.2 times the wall's thickness high, so with walls of 0.5 it is 1.1 high and
            // stands out 0.3 on either side.
            Sprite(scene, "ClosedDoor", "door", Centre(gap), {gap.w, gap.h * 2.2f}, kWallOrder + 1, rt);
        }
        // Counts item slots only, starting again in each room: the kinds item, bed, item give
        // ItemSlot0, BedSlot, ItemSlot1. The names therefore repeat between rooms, and `roomId`
        // tells the slots apart.
        int n = 0;
        for (const DormSlotDef& s : room.slots) {
            Vec2 at = DormLayout::ToWorld(room, s.at);
            if (s.kind == "bed" && options.bedSlotIsTheBed) {
                // The collider is 92 percent of the slot's width and at most 1.5 high: a slot of 2
                // by 1.8 gets a box of 1.84 by 1.5, centred on the slot.
                float frameH = std::min(1.5f, s.size.y);
                Slot<KYRBedItemMono>(scene, rt, "BedSlot", room.id, {at.x, at.y, 0},
                                     {s.size.x * 0.92f, frameH}, s.layers, kBedLayer);
            } else if (s.kind == "bed") {
                // The bed stands at the top of the slot's box. The box ("Building") also covers the
                // spot in front of the bed where the sleeper stands to lie down, so that the ghost's
                // last probe meets the bed. The bed's own collider is a child on the bed layer: that
                // is what blocks the sleeper and what the sleeper lies on.
                float frameH = std::min(1.5f, s.size.y * 0.6f);
                // Lines up the bed's top edge with the box's. For a slot 2 high centred at y = 3,
                // frameH is min(1.5, 1.2) = 1.2 and the bed's centre is 3 + 1 - 0.6 = 3.4. The bed
                // covers 2.8 to 4, and 2 to 2.8 stays free for the sleeper.
                Vec2 bedAt{at.x, at.y + s.size.y / 2 - frameH / 2};
                // The object stands at the bed, so its box is shifted back by the same distance: 3
                // - 3.4 = -0.4 in the example above, which makes the box cover the whole slot from
                // 2 to 4 again. It goes on layer 0 because the bed layer belongs to the child
                // frame.
                auto* bed = Slot<KYRBedItemMono>(scene, rt, "BedSlot", room.id, {bedAt.x, bedAt.y, 0}, s.size,
                                                 s.layers, 0, {0, at.y - bedAt.y});
                GameObject* frame = scene.CreateGameObject("Bed", &bed->transform());
                frame->SetLayer(kBedLayer);
                frame->AddComponentWith<engine::BoxCollider2D>([&](engine::BoxCollider2D& b) {
                    b.SetSize({s.size.x * 0.92f, frameH});
                });
            } else {
                Slot<KYRItemMono>(scene, rt, "ItemSlot" + std::to_string(n++), room.id, {at.x, at.y, 0},
                                  s.size, s.layers, options.itemLayer);
            }
        }
    }

    // The ghost's recovery stations (second mode), owned by the ghost ("-1").
    for (size_t k = 0; k < d.recovery.size(); ++k) {
        // Stations belong to no room, so they hang directly under the dormitory's root and their
        // positions need no conversion.
        const DormRecoveryDef& r = d.recovery[k];
        Slot<KYRRecoveryItemMono>(scene, root, "RecoverySlot" + std::to_string(k), "-1", {r.at.x, r.at.y, 0},
                                  r.size, r.layers, kRecoveryLayer);
    }

    GameObject* gridGo = scene.CreateGameObject("PathGrid", root);
    // The grid's origin is handed over as this object's position, the other grid values as fields
    // of the component.
    gridGo->transform().SetPosition({d.grid.origin.x, d.grid.origin.y, 0});
    w.grid = gridGo->AddComponentWith<KYRGridAStarFinding>([&](KYRGridAStarFinding& f) {
        f.step = d.grid.step;
        f.maxX = d.grid.maxX;
        f.maxY = d.grid.maxY;
        f.radius = d.grid.radius;
    });

    GameObject* home = scene.CreateGameObject("GhostHome", root);
    home->transform().SetPosition({d.ghostHome.x, d.ghostHome.y, 0});
    w.ghostHome = home;
    return w;
}

namespace {

// Callers stop after this, so the screen brings its own services, camera, event system and canvas.
// The Home button needs the event system to receive taps.
void BuildLayoutError(engine::Scene& scene, const std::string& message) {
    AddPersistentServices(scene);
    AddMainCamera(scene, 6);
    AddEventSystem(scene);
    engine::Canvas* canvas = AddScreenCanvas(scene);
    engine::Label* title = AddLabel(&canvas->transform(), "Title", "The match could not be loaded", {0.5f, 0},
                                    {0, 360}, {660, 80}, 40);
    title->bold = true;
    engine::Label* text =
        AddLabel(&canvas->transform(), "Error", message, {0.5f, 0}, {0, 560}, {640, 300}, 26, false);
    text->color = engine::Color::Rgb(255, 170, 160);
    engine::Button* home =
        AddButton(&canvas->transform(), "HomeButton", "Home", {0.5f, 0}, {0, 860}, {360, 110});
    // Goes straight to the scene manager, because the LoadScene object that BuildMatchScreens
    // creates is not there on this screen.
    home->onClick.AddListener([] { engine::Scenes().LoadScene(kHomeScene); });
}

} // namespace

// Three steps, each ending in the error screen when it fails: the layout file, the item store,
// then the records that the layout names. The store has to be loaded before the last step, which
// looks the names up in it.
std::optional<DormLayout> LoadDormOrShowError(engine::Scene& scene, const std::string& layoutPath) {
    DormLayout layout;
    // Only a DataError becomes an error screen; any other exception passes on to the caller.
    try {
        layout = DormLayout::Load(layoutPath);
    } catch (const engine::DataError& e) {
        engine::Log::Error("{}", e.what());
        BuildLayoutError(scene, e.what());
        return std::nullopt;
    }
    if (!ItemRecordStore::Current().EnsureLoaded()) {
        BuildLayoutError(scene, ItemRecordStore::Current().Error()); // already logged by the store
        return std::nullopt;
    }
    try {
        // A well-formed layout can still name a record that does not exist or does not suit its
        // slot. Finding that here stops the match before any of the dormitory is built.
        layout.CheckItemRecords(
            [](const std::string& name) { return ItemRecordStore::Current().Find(name); });
    } catch (const engine::DataError& e) {
        engine::Log::Error("{}", e.what());
        BuildLayoutError(scene, e.what());
        return std::nullopt;
    }
    return layout;
}

std::optional<DormLayout> BeginMatchScene(engine::Scene& scene, const std::string& layoutPath) {
    std::optional<DormLayout> layout = LoadDormOrShowError(scene, layoutPath);
    // Nothing more may be added after a failure: the error screen already has its own persistent
    // services and camera, and the steps below would set up a match around it.
    if (!layout) return layout;
    ApplyLanguageSetting();
    PrepareDormScene();
    AddPersistentServices(scene);

    // The store is known to be loaded here, since LoadDormOrShowError returns a layout only after
    // EnsureLoaded has succeeded.
    scene.CreateGameObject("ItemConfigManager")
        ->AddComponentWith<KYRItemConfigManager>(
            [](KYRItemConfigManager& m) { m.itemConfigs = ItemRecordStore::Current().List(); });
    scene.CreateGameObject("Pool")->AddComponent<KYRPoolingGameManager>();
    scene.CreateGameObject("PlayerManager")->AddComponent<KYRPlayerManager>();
    scene.CreateGameObject("RoomManager")->AddComponentWith<KYRRoomManager>([&](KYRRoomManager& m) {
        m.roomCount = static_cast<int>(layout->rooms.size());
    });
    scene.CreateGameObject("ItemMonoManager")->AddComponent<KYRItemMonoManager>();
    scene.CreateGameObject("FxDefaultManager")
        ->AddComponentWith<KYRFxDefaultManager>([](KYRFxDefaultManager& fx) { UseShippedEffects(fx); });
    return layout;
}

DormCameraDirector* AddMatchCamera(engine::Scene& scene, const DormCameraDef& cam, engine::Vec2 start,
                                   engine::Transform& target) {
    // std::clamp requires min not to exceed max, which Validate ensures for a layout that was read
    // from data. With limits of -3 and 3 a start at x = 5 puts the camera at 3. Its z is -10, away
    // from the world's objects at z = 0.
    engine::Camera* camera = AddMainCamera(
        scene, cam.orthographicSize,
        {std::clamp(start.x, cam.min.x, cam.max.x), std::clamp(start.y, cam.min.y, cam.max.y), -10});
    GameObject* cameraGo = &camera->gameObject();
    cameraGo->AddComponent<KYRCameraView>();
    auto* motor = cameraGo->AddComponentWith<CameraMotor>([&](CameraMotor& m) {
        m.lookAt = &target;
        m.boundX = 0.6f;
        m.boundY = 1.2f;
    });
    auto* drag = cameraGo->AddComponent<KYRDragCamera>();
    // The follow and the drag both move the camera, so just one of them starts enabled; from then
    // on the director switches between them.
    drag->SetEnabled(false);
    return cameraGo->AddComponentWith<DormCameraDirector>([&](DormCameraDirector& d) {
        d.motor = motor;
        d.drag = drag;
        d.min = cam.min;
        d.max = cam.max;
    });
}

MatchScreens BuildMatchScreens(engine::Scene& scene, bool isGhost, int sceneIndex) {
    GameObject* loaderGo = scene.CreateGameObject("SceneLoader");
    // The callbacks below can run long after this function has returned, so they copy this
    // reference and test it on every call; once the loader is gone they do nothing.
    engine::Ref<LoadScene> loader(loaderGo->AddComponent<LoadScene>());
    MatchUiOptions options;
    options.isGhost = isGhost;
    options.hudVisible = false;
    options.onRestart = [loader, sceneIndex] {
        if (LoadScene* l = loader.Get()) l->LoadSceneInBuildSetup(sceneIndex);
    };
    options.onClose = [loader] {
        if (LoadScene* l = loader.Get()) l->LoadSceneInBuildSetup(kHomeScene);
    };
    MatchScreens out;
    out.ui = BuildMatchUi(scene, options);
    // The HUD's pause button changes only its own look; in a match it also pauses and resumes.
    out.ui.hud->pauseTogglesTime = true;
    // Takes the finished panels, so it has to come after BuildMatchUi.
    AddMatchNavigation(scene, out.ui); // back and the pause while the window is away
    engine::Canvas* controls = AddScreenCanvas(scene, "ControlsCanvas", options.canvasOrder - 1);
    out.joystick = engine::Joystick::Create(controls->transform(), "Joystick", {0.5f, 1}, {0, -260}, 260);
    return out;
}

} // namespace scenes
