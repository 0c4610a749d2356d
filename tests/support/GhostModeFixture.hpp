#pragma once
// Tiny second-mode scenes: the match services, the mode's controller, the shipped ghost (its level
// keeper and movement) at `ghostAt`, the on-screen joystick the test holds, and rooms of computer
// sleepers with a door slot on the door layer, a bed slot on the bed layer and a marker each in a
// marker row. One fixed step per frame of kStep seconds; the ghost moves kSpeed units a second.
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "support/SleeperFixture.hpp"

class GameControlerMode2;
class GameWinPanel;
class GhostMovement;
class GhostPlayerLevel;
class KYRGhostPlayer;
class KYRPlayerBot;
class KYRRecoveryItemMono;
class PersonKill;
class PersonKillContainer;

namespace test {

class GhostModeFixture : public SleeperFixture {
protected:
    static constexpr int kItemLayer = 11;
    static constexpr int kRecoveryLayer = 12;

    GhostModeFixture();
    // Puts the first mode's formulas back into the shared item records.
    ~GhostModeFixture() override;

    struct BotRoom {
        KYRPlayerBot* bot = nullptr;
        KYRDoorItemMono* door = nullptr;
        KYRBedItemMono* bed = nullptr;
        PersonKill* marker = nullptr;
    };

    // Builds the scene in one batch (in a fresh scene when one was built before) (the ghost at `ghostAt`;
    // `extra` adds more in the same batch) and runs one frame, so that players are registered and slots hold
    // their records.
    void BuildGhostScene(engine::Vec3 ghostAt = {}, const std::function<void()>& extra = {});
    // Inside `extra`: a sleeper of room `roomId` with its door slot ("door1", 1 x 0.3) at `doorAt`
    // and its bed slot ("bed1", 1 x 1) at `bedAt`, and a marker in the row; listed in the ghost's
    // movement.
    BotRoom AddBotRoom(const std::string& roomId, engine::Vec2 doorAt, engine::Vec2 bedAt);
    // Inside `extra`: a recovery station of the ghost ("recovery", 0.8 x 0.8) at `at`.
    KYRRecoveryItemMono* AddRecovery(engine::Vec2 at);
    // Inside `extra`: an item slot on the item layer holding `record` at `at` (0.8 x 0.8).
    KYRItemMono* AddItem(engine::Vec2 at, const std::string& record);

    // Runs fixed steps until the opening hold is over.
    void PassOpeningHold();

    KYRGhostPlayer* ghost = nullptr;
    GhostPlayerLevel* level = nullptr;
    GhostMovement* movement = nullptr;
    GameControlerMode2* controller = nullptr;
    PersonKillContainer* markers = nullptr;
    GameWinPanel* win = nullptr;
};

} // namespace test
