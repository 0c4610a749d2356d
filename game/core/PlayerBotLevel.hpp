#pragma once
// The build plan of a computer sleeper of the second mode: 25 rows, one per level of the ghost
// (row index = the ghost's level index), built by formula on creation. It sits beside its
// KYRPlayerBot, which asks for a row after each walk over its slots.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/core/KYRGame2PlayerBotMission.hpp"

class KYRPlayerBot;

class PlayerBotLevel : public engine::Component {
public:
    ENGINE_COMPONENT(PlayerBotLevel, engine::Component)

    static constexpr int kLevels = 25;
    static constexpr int kBonusMin = 50; // per-unit bonus draws, inclusive
    static constexpr int kBonusMax = 249;

    std::vector<KYRGame2PlayerBotMission> missions; // filled on creation
    engine::Ref<KYRPlayerBot> player;               // linked in the scene

    static std::vector<KYRGame2PlayerBotMission> BuildMissions();

    void Awake() override;
    // First enable: row 0.
    void OnEnable() override;

    // Copies row `level` into the sleeper (all but bulletTimeLife) and sets its currentLevel. Any
    // row but 0 also grants a bonus of r1 x n coins and r2 x n energy, n being the room id read as
    // a 16-bit number and r1, r2 drawn from 50 to 249 (an id that is not such a number gives none).
    // A level outside the table changes nothing.
    void SetUpBotLevel(int level);
    // bulletTimeLife of the row at the sleeper's currentLevel (0 outside the table).
    float GetCurrentBulletLife() const;

    void Inspect(engine::Inspector& in) override;

private:
    bool m_enabledOnce = false;
};
