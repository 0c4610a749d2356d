#pragma once
// The match spine plus what the first mode's ghost needs to play for real: a path-finding grid,
// walls, item slots with colliders, a sleeper with a "Player" body, the ghost with looks, a health
// bar and the grid, and weapon turrets. AddDorm builds one small room of the user's sleeper off a
// corridor:
//
//   y=6   . . . # # # # # . .      # wall, B bed slot (the sleeper lies on it),
//   y=5   . . . # . B . # . .      D door slot, T turret slot (in the wall, no collider of its
//   y=4   . . . # . . . # . .        own: the wall stands in its cell), G the ghost's start and
//   y=3   . . . # T D T # . .        home. One world unit per cell, cell (0, 0) at the origin;
//   y=2   . . . . . . . . . .        the camera looks at (5, 3), so every slot shows its view.
//   y=1   G . . . . . . . . .
//   y=0   . . . . . . . . . .
//         0 1 2 3 4 5 6 7 8 9
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "game/core/KYRGame1Mission.hpp"
#include "support/GameSpineFixture.hpp"

namespace engine {
class BoxCollider2D;
}
class KYRGridAStarFinding;

namespace test {

class GhostSceneFixture : public GameSpineFixture {
protected:
    static constexpr engine::Vec3 kGhostStart{0, 1, 0};
    static constexpr engine::Vec3 kBedAt{5, 5, 0};
    static constexpr engine::Vec3 kDoorAt{5, 3, 0};
    static constexpr engine::Vec3 kBeforeDoor{5, 2, 0}; // the cell the ghost hits the door from
    static constexpr engine::Vec3 kCameraAt{5, 3, 0};

    KYRGridAStarFinding* AddGrid(int maxX, int maxY, engine::Vec3 origin = {}, float step = 1,
                                 float radius = 0.3f);
    engine::BoxCollider2D* AddWall(engine::Vec2 at, engine::Vec2 size = {1, 1});
    // A "Building" box (0.9 of a cell) on the slot's own object.
    static void GiveCollider(KYRItemMono& slot, float size = 0.9f);
    // A "Player" circle on the player's own object, as a sleeper's body.
    static void GiveBody(KYRPlayer& player, float radius = 0.3f);
    // The ghost (AddGhost) with `grid` as its path finder.
    KYRAutoGhost* AddWalkingGhost(engine::Vec3 at, KYRGridAStarFinding* grid, int looks = 3);

    struct DormOptions {
        bool turrets = true;        // the two turrets beside the door ("weapon1")
        bool sleeperWalker = false; // the sleeper's walking component (for the bed pointer)
        bool ghost = true;
        bool controller = false; // the match controller, GhostHome at the ghost's start
        // Waves stored in the scene before the generated ones (the controller's own list).
        std::vector<KYRGame1Mission> waves;
        // More of the scene, built in the same construction batch (after the room).
        std::function<void()> alsoBuild;
    };
    struct Dorm {
        SpineServices s;
        KYRGridAStarFinding* grid = nullptr;
        KYRPlayer* sleeper = nullptr;
        KYRItemMono* bed = nullptr;
        KYRItemMono* door = nullptr;
        std::vector<KYRItemMono*> turrets;
        KYRAutoGhost* ghost = nullptr;
        KYRGameController* controller = nullptr;
    };
    // Builds the room above (inside a construction batch) and runs one frame, so that every slot
    // has its record and the players are registered.
    Dorm AddDorm(const DormOptions& options);

    // The sleeper lies in its bed: on the bed slot, asleep, the bed built ("bed1").
    static void LieDown(Dorm& d);
    // Gives the HUD the labels the match controller writes to (wave counter, countdown, ghost
    // notification, the sleeper's line), so that tests can read what it shows.
    void WireHudTexts(GamePlayPanel& hud);
};

} // namespace test
