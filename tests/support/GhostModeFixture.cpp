/*
 * Sets up second-mode matches, where a ghost steered by a joystick meets bots in their rooms.
 * BuildGhostScene comes first, because it creates the ghost, its movement and the marker row that
 * AddBotRoom links to. The Add helpers then place slots with colliders on the layers that tell
 * doors, beds, items and recovery stations apart. The item level formula and the time scale
 * outlast a single case, so they are put back between cases.
 */
#include "support/GhostModeFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Layers.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/core/GameControlerMode2.hpp"
#include "game/core/GhostMovement.hpp"
#include "game/core/GhostPlayerLevel.hpp"
#include "game/core/KYRGhostPlayer.hpp"
#include "game/core/KYRPlayerBot.hpp"
#include "game/core/PersonKill.hpp"
#include "game/core/PersonKillContainer.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRItemLevelFormula.hpp"
#include "game/items/KYRRecoveryItemMono.hpp"
#include "game/scenes/GhostPlayerTemplate.hpp"
#include "game/ui/GameWinPanel.hpp"
#include "game/ui/KYRViewManagement.hpp"

namespace test {

GhostModeFixture::GhostModeFixture() {
    engine::Layers::SetName(kItemLayer, GhostLayers::kItem);
    engine::Layers::SetName(kRecoveryLayer, GhostLayers::kRecovery);
}

// Puts the registry on the first-mode formula again for whatever runs next. This body runs before
// the base class destroys the engine, so the registry is still alive; it is null when the test
// built no scene.
GhostModeFixture::~GhostModeFixture() {
    if (s.registry) KYRItemLevelFormula::Apply(*s.registry, KYRItemLevelFormula::Mode::First);
}

void GhostModeFixture::BuildGhostScene(engine::Vec3 ghostAt, const std::function<void()>& extra) {
    if (ghost) { // a case before this one: start again from an empty scene
        // Must precede the scene load, which discards the registry that `s` still points to.
        if (s.registry) KYRItemLevelFormula::Apply(*s.registry, KYRItemLevelFormula::Mode::First);
        engine.context().Scenes().LoadSceneNow(0);
        // Loading a scene is not relied on to reset the time scale, so a case that ended paused
        // cannot freeze this one.
        engine::Time::SetTimeScale(1);
    }
    BuildRoom({-50, -50, 0}, [&] {
        controller = Make("GameController")->AddComponent<GameControlerMode2>();
        engine::GameObject* go = Make("Ghost");
        go->transform().SetPosition(ghostAt);
        GhostTuning tuning;
        tuning.speed = kSpeed;
        tuning.boxSize = 0.5f;
        ghost = BuildGhostPlayer(*go, tuning);
        // BuildGhostPlayer puts these components on the object, so they can be fetched only after
        // it returns.
        level = go->GetComponent<GhostPlayerLevel>();
        movement = go->GetComponent<GhostMovement>();
        movement->variableJoystick = joystick;
        engine::GameObject* row = Make("Markers");
        row->AddComponent<engine::RectTransform>();
        markers = row->AddComponent<PersonKillContainer>();
        engine::GameObject* winGo = Make("GameWinPanel", &s.views->transform());
        win = winGo->AddComponent<GameWinPanel>();
        winGo->SetActive(false);
        // Added by hand because AddServices lists only its own panels.
        s.views->_views.emplace_back(win);
        // Runs last inside the construction, so it can already use the ghost, the movement and the
        // marker row, for example through AddBotRoom.
        if (extra) extra();
    });
    Release();
    Steps(1);
}

// Builds the bot, its door and bed, and its HUD marker under one room id, the bot standing where
// the bed is. The bot comes before the marker, which keeps a pointer to it.
GhostModeFixture::BotRoom GhostModeFixture::AddBotRoom(const std::string& roomId, engine::Vec2 doorAt,
                                                       engine::Vec2 bedAt) {
    BotRoom r;
    engine::GameObject* botGo = Make("Bot" + roomId);
    botGo->transform().SetPosition(bedAt);
    r.bot = botGo->AddComponentWith<KYRPlayerBot>([&](KYRPlayerBot& b) {
        b.roomId = roomId;
        b.ghostPlayer = ghost;
    });
    r.door = AddSlot<KYRDoorItemMono>(roomId, {doorAt.x, doorAt.y, 0}, {"door1"});
    r.door->gameObject().SetLayer(kDoorLayer);
    r.door->gameObject().AddComponent<engine::BoxCollider2D>()->SetSize({1, 0.3f});
    r.bed = AddSlot<KYRBedItemMono>(roomId, {bedAt.x, bedAt.y, 0}, {"bed1"});
    r.bed->gameObject().SetLayer(kBedLayer);
    r.bed->gameObject().AddComponent<engine::BoxCollider2D>()->SetSize({1, 1});

    engine::GameObject* markerGo = Make("Marker" + roomId, &markers->transform());
    markerGo->AddComponent<engine::RectTransform>();
    auto* icon = markerGo->AddComponent<engine::Image>();
    engine::GameObject* killGo = Make("Kill", &markerGo->transform());
    killGo->AddComponent<engine::RectTransform>();
    auto* kill = killGo->AddComponent<engine::Image>();
    // The kill image starts hidden, as the bot is still alive.
    killGo->SetActive(false);
    r.marker = markerGo->AddComponentWith<PersonKill>([&](PersonKill& m) {
        m.roomID = roomId;
        m.icon = icon;
        m.kill = kill;
        m.player = r.bot;
    });
    // Bot and marker are appended together, so the same index in both lists means the same room.
    movement->playerBots.emplace_back(r.bot);
    movement->personKillsArray.emplace_back(r.marker);
    return r;
}

// Room "-1" is the id AddGhost also gives its ghost, which keeps the station apart from the bots'
// numbered rooms.
KYRRecoveryItemMono* GhostModeFixture::AddRecovery(engine::Vec2 at) {
    auto* station = AddSlot<KYRRecoveryItemMono>("-1", {at.x, at.y, 0}, {"recovery"});
    station->gameObject().SetLayer(kRecoveryLayer);
    station->gameObject().AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
    return station;
}

// The room is fixed at "2", so the item shares its id with a bot room added under "2".
KYRItemMono* GhostModeFixture::AddItem(engine::Vec2 at, const std::string& record) {
    KYRItemMono* slot = AddItemSlot("2", {at.x, at.y, 0}, {record});
    slot->gameObject().SetLayer(kItemLayer);
    slot->gameObject().AddComponent<engine::BoxCollider2D>()->SetSize({0.8f, 0.8f});
    return slot;
}

void GhostModeFixture::PassOpeningHold() {
    // The cast drops the fraction and the extra step makes up for it, so the steps always last
    // longer than the hold. A hold of 1 s with steps of 0.3 s would give 3 + 1 = 4 steps, or 1.2
    // s.
    const int steps = static_cast<int>(GhostPlayerLevel::kOpeningHold / kStep) + 1;
    Steps(steps);
}

} // namespace test
