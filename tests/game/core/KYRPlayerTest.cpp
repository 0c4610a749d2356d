/*
 * Checks how players, rooms and their managers work together in a small scene built by the
 * fixture, which holds a player manager and a room manager with three rooms. Player components are
 * given a room id while they are being added, and a frame then has to run before the manager can
 * find them by that id. Later tests call the damage, money and energy methods directly on a
 * player, without running a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/core/KYRRoom.hpp"
#include "game/core/KYRRoomManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "support/EngineFixture.hpp"

namespace {

class Players : public test::EngineFixture {
protected:
    Players() {
        manager = Make("PlayerManager")->AddComponent<KYRPlayerManager>();
        rooms =
            Make("RoomManager")->AddComponentWith<KYRRoomManager>([](KYRRoomManager& r) { r.roomCount = 3; });
    }
    // The room id is set in the setup callback, so it is in place before the first frame, when the
    // player registers under it.
    template <class T = KYRPlayer> T* Player(const std::string& roomId) {
        return Make("Player" + roomId)->AddComponentWith<T>([&](T& p) { p.roomId = roomId; });
    }
    KYRPlayerManager* manager = nullptr;
    KYRRoomManager* rooms = nullptr;
};

TEST_F(Players, RoomsAreMadeForTheDecimalIdsBelowTheCount) {
    for (const char* id : {"0", "1", "2"}) {
        ASSERT_NE(rooms->GetRoom(id), nullptr) << id;
        EXPECT_EQ(rooms->GetRoom(id)->roomId, id);
    }
    // Lookup goes by the exact text: "01" finds nothing although it has the same numeric value as
    // "1".
    for (const char* id : {"3", "-1", "01", ""})
        EXPECT_EQ(rooms->GetRoom(id), nullptr) << id;
}

TEST_F(Players, PlayersRegisterInTheirFirstFrameStepUnderTheirRoomId) {
    KYRPlayer* sleeper = Player("1");
    KYRPlayer* ghost = Player("-1");
    EXPECT_EQ(manager->GetCurrentPlayer(), nullptr) << "not before the first-frame step";
    Frames(1);
    EXPECT_EQ(manager->GetCurrentPlayer(), sleeper);
    EXPECT_EQ(manager->GhostPlayer(), ghost);
    EXPECT_EQ(manager->GetPlayer("2"), nullptr);
    EXPECT_EQ(sleeper->GetRoom(), rooms->GetRoom("1"));
    EXPECT_EQ(ghost->GetRoom(), nullptr) << "there is no room for the ghost";
    EXPECT_EQ(rooms->GetRoom("1")->GetPlayer(), sleeper);
}

TEST_F(Players, DuplicateRoomIdIsRefusedAndTheFirstKeepsIt) {
    // Overrides Start to keep what RegisterWithManager returns; false means the id was refused.
    struct Extended : KYRPlayer {
        bool continued = false;
        void Start() override { continued = RegisterWithManager(); }
    };
    KYRPlayer* first = Player("1");
    Extended* second = Player<Extended>("1");
    Frames(1);
    EXPECT_EQ(manager->GetPlayer("1"), first);
    EXPECT_FALSE(second->continued) << "the refused player's first-frame step ends there";
    EXPECT_EQ(engine.context().Journal().Count("room id \"1\" is already taken", 0, engine::LogLevel::Error),
              1u);
}

TEST_F(Players, DestroyedPlayerCountsAsNone) {
    KYRPlayer* p = Player("2");
    Frames(1);
    engine::Destroy(&p->gameObject());
    Frames(1);
    EXPECT_EQ(manager->GetPlayer("2"), nullptr);
}

TEST_F(Players, CreationRenewsTheSettingsAndBeAttachedHasNoFloor) {
    KYRPlayer* p = Make("P")->AddComponentWith<KYRPlayer>([](KYRPlayer& pl) {
        pl.playerSetting.x2Coin = 3;
        pl.health = 1;
    });
    // Only the settings are renewed: the health of 1 set in the same callback survives, so the hit
    // below gives 1 - 2.5 = -1.5.
    EXPECT_EQ(p->GetX2Coin(), 1) << "settings set before creation are dropped";
    p->BeAttached(2.5f);
    EXPECT_FLOAT_EQ(p->health, -1.5f);
    EXPECT_EQ(p->state, KYRPlayer::PlayerState::Waiting);
    EXPECT_EQ(p->money, 10);
}

TEST_F(Players, AttachHitsAnItemWithThePlayersDamage) {
    KYRPlayer* p = Player("-1");
    p->damage = 4;
    auto core = std::make_shared<KYRItemCore>();
    core->health = 10;
    p->Attach(*core);
    EXPECT_EQ(core->health, 6);
}

TEST_F(Players, CoinAndEnergyChangesStayWithinTheInt32Range) {
    KYRPlayer* p = Player("1");
    struct Case {
        int start;
        int64_t add;
        int expected;
    };
    // The second row would reach 2147483740 and stops at the int32 maximum. The lowest value is
    // written as -2147483647 - 1 because 2147483648 does not fit an int literal. The last row
    // shows that going below zero is allowed.
    const Case cases[] = {
        {10, 5, 15},
        {2147483640, 100, 2147483647},
        {2147483647, 2147483647, 2147483647},
        {-2147483647, -100, -2147483647 - 1},
        {5, -10, -5},
    };
    for (const Case& c : cases) {
        p->money = c.start;
        p->energy = c.start;
        p->AddMoney(c.add);
        p->AddEnergy(c.add);
        EXPECT_EQ(p->money, c.expected) << c.start << " + " << c.add;
        EXPECT_EQ(p->energy, c.expected) << c.start << " + " << c.add;
    }
}

} // namespace
