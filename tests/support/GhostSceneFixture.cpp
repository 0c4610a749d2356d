/*
 * Builds a small walled room with its bed, door and sleeper, plus an optional ghost, turrets and
 * match controller, and hands back pointers to the parts. AddDorm drives the other builders inside
 * one construction batch and runs a frame before it returns; the builders can also be called
 * singly to compose another scene. LieDown works on a finished Dorm, because it reads the bed's
 * slot layers. WireHudTexts stands apart and fills the label and panel fields of a HUD.
 */
#include "support/GhostSceneFixture.hpp"

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/ui/Label.hpp"
#include "game/ai/KYRAutoGhost.hpp"
#include "game/ai/KYRGridAStarFinding.hpp"
#include "game/core/KYRGameController.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/ui/GamePlayPanel.hpp"

namespace test {

KYRGridAStarFinding* GhostSceneFixture::AddGrid(int maxX, int maxY, engine::Vec3 origin, float step,
                                                float radius) {
    engine::GameObject* go = Make("Grid");
    go->transform().SetPosition(origin);
    return go->AddComponentWith<KYRGridAStarFinding>([&](KYRGridAStarFinding& f) {
        f.step = step;
        f.maxX = maxX;
        f.maxY = maxY;
        f.radius = radius;
    });
}

engine::BoxCollider2D* GhostSceneFixture::AddWall(engine::Vec2 at, engine::Vec2 size) {
    engine::GameObject* go = Make("Wall");
    go->SetTag("Wall");
    go->transform().SetPosition(at);
    return go->AddComponentWith<engine::BoxCollider2D>([&](engine::BoxCollider2D& b) { b.SetSize(size); });
}

// At the default 0.9 a slot at x = 5 spans 4.55 to 5.45, which leaves 0.05 between it and a unit
// wall centred at x = 4 or x = 6.
void GhostSceneFixture::GiveCollider(KYRItemMono& slot, float size) {
    slot.gameObject().AddComponentWith<engine::BoxCollider2D>([&](engine::BoxCollider2D& b) {
        b.SetSize({size, size});
    });
}

void GhostSceneFixture::GiveBody(KYRPlayer& player, float radius) {
    player.gameObject().SetTag("Player");
    player.gameObject().AddComponentWith<engine::CircleCollider2D>(
        [&](engine::CircleCollider2D& c) { c.SetRadius(radius); });
}

KYRAutoGhost* GhostSceneFixture::AddWalkingGhost(engine::Vec3 at, KYRGridAStarFinding* grid, int looks) {
    KYRAutoGhost* ghost = AddGhost(at, looks);
    ghost->finding = grid;
    return ghost;
}

// Pointers for parts switched off in the options stay null, and the turret list stays empty.
GhostSceneFixture::Dorm GhostSceneFixture::AddDorm(const DormOptions& o) {
    Dorm d;
    Build([&] {
        d.s = AddServices(3, kCameraAt);
        d.grid = AddGrid(10, 7);
        // The loops and the two single walls make 13 boxes: five along y = 6, three on each side,
        // and two beside the door. The one gap in the ring is (5, 3), where the door slot goes.
        for (int x = 3; x <= 7; ++x)
            AddWall({static_cast<float>(x), 6});
        for (int y = 3; y <= 5; ++y) {
            AddWall({3, static_cast<float>(y)});
            AddWall({7, static_cast<float>(y)});
        }
        AddWall({4, 3});
        AddWall({6, 3});
        // The bed before the sleeper: a probe of the bed's point meets the bed first.
        d.bed = AddSlot<KYRBedItemMono>("1", kBedAt, {"emptyBed"});
        GiveCollider(*d.bed);
        d.door = AddSlot<KYRDoorItemMono>("1", kDoorAt, {"door1"});
        GiveCollider(*d.door);
        d.sleeper = AddPlayer("1", {5, 4, 0}, o.sleeperWalker);
        GiveBody(*d.sleeper);
        // Stored left to right: turrets[0] is at x = 4, turrets[1] at x = 6.
        if (o.turrets)
            for (float x : {4.0f, 6.0f})
                d.turrets.push_back(AddItemSlot("1", {x, 3, 0}, {"weapon1"}));
        if (o.ghost) d.ghost = AddWalkingGhost(kGhostStart, d.grid);
        if (o.controller) {
            engine::GameObject* home = Make("GhostHome");
            home->transform().SetPosition(kGhostStart);
            d.controller =
                Make("GameController")->AddComponentWith<KYRGameController>([&](KYRGameController& c) {
                    c.GhostHome = &home->transform();
                    c.missions = o.waves;
                });
        }
        // Runs before AddDorm returns, so the callback cannot reach the room through the returned
        // Dorm.
        if (o.alsoBuild) o.alsoBuild();
    });
    Frames(1);
    return d;
}

void GhostSceneFixture::WireHudTexts(GamePlayPanel& hud) {
    auto label = [&](const char* name, engine::Transform* parent) {
        return Make(name, parent)->AddComponent<engine::Label>();
    };
    engine::Transform* panel = &hud.transform();
    hud.ghostPlayCountText = label("ghostPlayCountText", panel);
    hud.personNotiText = label("personNotiText", panel);
    engine::GameObject* container = Make("ghostNotiContainer", panel);
    // No HUD field keeps this label; it is reached through its container.
    label("Text", &container->transform());
    container->SetActive(false);
    hud.ghostNotiContainer = container;
    engine::GameObject* countDown = Make("CountDownPanel", panel);
    hud.countDownText = label("countDownText", &countDown->transform());
    countDown->SetActive(false);
    hud.CountDownPanel = countDown;
}

// Sets the end state directly, without any walk to the bed. The slot's first layer, created as
// "emptyBed", is what gets upgraded.
void GhostSceneFixture::LieDown(Dorm& d) {
    d.sleeper->transform().SetPosition(d.bed->transform().position());
    d.sleeper->isSleep = true;
    d.bed->listItemCore[0]->UpgradeToItem("bed1", false);
}

} // namespace test
