#pragma once
// PhysicsFixture plus builders for path-finding tests: a grid finder, walls, and item slots whose
// first layer holds an item of a test record that is or is not an obstacle. The slots are disabled
// so that they never run their first-frame step (which would look their records up by name); the
// path finder reads a slot whether or not it is enabled.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "game/ai/KYRGridAStarFinding.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "support/PhysicsFixture.hpp"

namespace test {

class PathFindingFixture : public PhysicsFixture {
protected:
    PathFindingFixture() {
        obstacleRecord.name = "testObstacle";
        obstacleRecord.isObstacle = true;
        walkableRecord.name = "testWalkable";
        walkableRecord.isObstacle = false;
    }

    KYRGridAStarFinding* AddFinder(int maxX, int maxY, engine::Vec3 origin = {}, float step = 1,
                                   float radius = 0.3f) {
        engine::GameObject* go = Make("Grid");
        go->transform().SetPosition(origin);
        return go->AddComponentWith<KYRGridAStarFinding>([&](KYRGridAStarFinding& f) {
            f.step = step;
            f.maxX = maxX;
            f.maxY = maxY;
            f.radius = radius;
        });
    }

    engine::BoxCollider2D* AddWall(engine::Vec2 at, engine::Vec2 size = {1, 1}) {
        return Box("Wall", at, size, 0, "Wall");
    }

    // A "Building" box at `at` with an item slot whose first layer holds an obstacle (or not).
    KYRItemMono* AddItem(engine::Vec2 at, bool obstacle, engine::Vec2 size = {1, 1}) {
        engine::BoxCollider2D* box = Box("Item", at, size, 0, "Building");
        KYRItemMono* slot = box->gameObject().AddComponentWith<KYRItemMono>([](KYRItemMono& s) {
            s.SetEnabled(false);
            s.AddLayer("testItem");
        });
        SetObstacle(*slot, obstacle);
        return slot;
    }

    // Puts a new item in the slot's first layer, as building or destroying an item does.
    void SetObstacle(KYRItemMono& slot, bool obstacle) {
        auto core = std::make_shared<KYRItemCore>();
        core->_itemConfig = obstacle ? &obstacleRecord : &walkableRecord;
        slot.listItemCore.front()->core = core;
    }

    // Rows from the top (y = rows - 1) down to y = 0, one character per cell of `step` from
    // `origin`: '#' wall, 'D' obstacle item, 'o' item that is not an obstacle, 'b' "Building"
    // without a slot, anything else free.
    void Layout(const std::vector<std::string>& rows, engine::Vec2 origin = {}, float step = 1) {
        const int height = static_cast<int>(rows.size());
        for (int r = 0; r < height; ++r) {
            const int y = height - 1 - r;
            for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(r)].size()); ++x) {
                const engine::Vec2 at{origin.x + step * static_cast<float>(x),
                                      origin.y + step * static_cast<float>(y)};
                const engine::Vec2 size{step, step};
                switch (rows[static_cast<size_t>(r)][static_cast<size_t>(x)]) {
                case '#':
                    AddWall(at, size);
                    break;
                case 'D':
                    AddItem(at, true, size);
                    break;
                case 'o':
                    AddItem(at, false, size);
                    break;
                case 'b':
                    Box("Building", at, size, 0, "Building");
                    break;
                default:
                    break;
                }
            }
        }
    }

    static const std::vector<std::string>& WallsAndItems() {
        static const std::vector<std::string> tags{"Wall", "Building"};
        return tags;
    }
    static const std::vector<std::string>& WallsOnly() {
        static const std::vector<std::string> tags{"Wall"};
        return tags;
    }

    KYRItemConfig obstacleRecord;
    KYRItemConfig walkableRecord;
};

} // namespace test
