#pragma once
// Every actor of a match: the user's sleeper, the ghosts of both modes and the computer-controlled
// sleepers. A player belongs to a room through its text room id ("1": the user's sleeper, "-1": the
// ghost), under which it registers with KYRPlayerManager in its first-frame step (not on creation,
// so lookups made during the creation steps of a scene find nothing).
#include <array>
#include <functional>
#include <string>

#include "engine/core/Inspect.hpp"
#include "engine/core/Object.hpp"
#include "game/services/KYRMono.hpp"

class KYRItemMono;
class KYRItemCore;
class KYRRoom;

class KYRPlayer : public KYRMono {
public:
    ENGINE_COMPONENT(KYRPlayer, KYRMono)

    // Per-player multipliers and skill flags; owned by the player and renewed on its creation.
    struct PlayerSetting {
        float x2Coin = 1;           // coin income multiplier (2 while the income doubler runs)
        float ghostAttackSpeed = 1; // multiplier of a ghost's wait after a hit
        bool isShield = false;      // bullets do not hurt the ghost
        bool isStuns = false;       // turrets hold fire
        float fireSpeed = 1;        // turret fire-rate multiplier of the room's owner

        void Inspect(engine::Inspector& in);
    };

    // Stored as int; the values are part of saved scenarios.
    enum class PlayerState : int { Waiting = 0, WaitSleep = 1, Playing = 2, Sleep = 3, Win = 4, Fail = 5 };

    PlayerState state = PlayerState::Waiting;
    std::string roomId = "0";
    std::string displayName = "user";
    float health = 10;        // at or below 0 counts as dead where a caller says so
    int money = 10;           // coins; additions saturate at 2,147,483,647 (see AddMoney)
    float damage = 1;         // health taken from a target per hit
    float attachSpeed = 0.5f; // seconds between two hits, before playerSetting.ghostAttackSpeed
    int energy = 10;
    bool isSleep = false;       // becomes true once the sleeper lies in bed; never set back in a match
    bool needShowUpdate = true; // this room's slots show the upgrade marker
    int level = 0;              // declared; nothing reads it
    std::function<void(KYRPlayer*)> OnChangeData; // declared; nothing raises it
    // The bed, door and recovery slots of the player's room, attached by those slots once the player
    // is registered.
    engine::Ref<KYRItemMono> bedItemMono;
    engine::Ref<KYRItemMono> doorItemMono;
    engine::Ref<KYRItemMono> recoveryItemMono;
    PlayerSetting playerSetting;

    // Creation step: a fresh PlayerSetting with its defaults (any earlier one is dropped).
    void Awake() override;
    // First-frame step: registers the player under its room id. A subclass that extends it calls
    // it first and stops when it returns false (the id was taken: the step ends there).
    void Start() override;
    KYRRoom* GetRoom();
    // Takes a hit: `health` decreases by `damage`, without a lower bound.
    virtual void BeAttached(float damage);
    // Hits an item with this player's `damage`.
    virtual void Attach(KYRItemCore& core);
    float GetX2Coin() const { return playerSetting.x2Coin; }

    // Coin and energy changes, held within the int32 range (a level-28 bed with the doubler
    // overflows a 32-bit sum; plain addition would be undefined behaviour).
    void AddMoney(int64_t amount);
    void AddEnergy(int64_t amount);

    void Inspect(engine::Inspector& in) override;

protected:
    bool RegisterWithManager();
};

template <> struct engine::EnumNames<KYRPlayer::PlayerState> {
    static constexpr std::array names{"Waiting", "WaitSleep", "Playing", "Sleep", "Win", "Fail"};
};
