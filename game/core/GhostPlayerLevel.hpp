#pragma once
// The second mode's level keeper of the user's ghost: the 25-row level table (row index = level
// index, 0-based), applying a row to the ghost, the per-level answers the ghost asks for, the
// level-up after a gain of experience, and the 6-second opening hold. It sits on the ghost's own
// object; a turret whose target carries one fires from farther away. Singleton discipline: the
// last one created wins.
//
// The level state (currentLevel, currentExp) lives on the ghost. A level only rises, one per
// level-up, up to the last row (index 24); experience past a row's need is lost.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/core/KYRGame2Mission.hpp"

class KYRGhostPlayer;

class GhostPlayerLevel : public engine::Component {
public:
    ENGINE_COMPONENT(GhostPlayerLevel, engine::Component)

    static constexpr int kLevels = 25;
    static constexpr float kOpeningHold = 6; // seconds of scaled time the ghost is held at the start

    std::vector<KYRGame2Mission> missions; // filled on creation
    engine::Ref<KYRGhostPlayer> ghost;     // set in the scene

    // The level keeper of the running scene, or nullptr.
    static GhostPlayerLevel* Instance();
    // The table's rows, built by formula: row n is level n + 1.
    static std::vector<KYRGame2Mission> BuildMissions();

    // Creation: publishes Instance and builds the table.
    void Awake() override;
    // First enable: level 0, the opening hold, and the ghost's defaultPos = this object's position.
    void OnEnable() override;

    // A valid row's health (also the full health), speed and damage go to the ghost; the ghost's
    // currentLevel becomes `level` in every case.
    void SetUpGhostLevel(int level);
    // One level up when the ghost's experience has reached the row's need (below the last row);
    // the experience goes back to 0.
    void CheckExpToUpgrade();
    // Values of the ghost's current row (0 without a ghost or a row).
    float PlusExp() const;
    float GetMaxExpLevel() const;
    float GetMaxHealthLevel() const;
    int GetCurrentLevelCoinPlus() const;
    float GetCurrentLevelDamege() const;
    // Adds `money` to moneyPlus of every row (the ghost's coin upgrade).
    void PlusCoinToAllLevel(int money);
    // Whether the ghost's level is below the last row.
    bool CanLevelUp() const;

    void Inspect(engine::Inspector& in) override;

private:
    const KYRGame2Mission* Current() const;
    engine::Routine OpeningHold();
    bool m_enabledOnce = false;
};
