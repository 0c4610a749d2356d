// The second mode's dormitory leaves the ghost a safe start: no item slot, where a sleeper may put
// a turret, is within a turret's reach of the ghost's home (a revived ghost there would otherwise be
// shot dead again and again, with the game-over screen back at once).
#include <gtest/gtest.h>

#include <cmath>

#include "game/items/KYRWeaponItemView.hpp"
#include "game/scenes/DormLayout.hpp"
#include "support/EngineFixture.hpp"

namespace {

class SecondModeFairnessTest : public test::EngineFixture {};

TEST_F(SecondModeFairnessTest, NoTurretSlotReachesTheGhostsHome) {
    const DormLayout d = DormLayout::Load("dorm2.json");
    for (const DormRoomDef& room : d.rooms)
        for (const DormSlotDef& slot : room.slots) {
            if (slot.kind != "item") continue;
            const float dx = room.rect.x + slot.at.x - d.ghostHome.x;
            const float dy = room.rect.y + slot.at.y - d.ghostHome.y;
            EXPECT_GT(std::sqrt(dx * dx + dy * dy), KYRWeaponItemView::kGhostModeDistance + 0.25f)
                << "room " << room.id << " slot at " << slot.at.x << ", " << slot.at.y;
        }
}

} // namespace
