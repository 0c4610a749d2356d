#pragma once
// Minimal for now: the first mode's automatic ghost as the match controller uses it. It does not
// walk: a mission lasts `missionDuration` seconds (capped by its time limit; a negative value means
// the whole limit) and then ends with `missionOutcome`, unless a hit killed the ghost first (Fail).
// `onMission`, when set, is called as each mission starts and may change both values (or hit
// items) to script the mission's outcome.
#include <functional>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/core/KYRPlayer.hpp"

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class HealthSliderParent;

class KYRAutoGhost : public KYRPlayer {
public:
    ENGINE_COMPONENT(KYRAutoGhost, KYRPlayer)

    std::vector<engine::Ref<engine::GameObject>> animators; // one scene object per look
    float speed = 6;
    engine::Ref<engine::Transform> target; // the current walk target
    float remainingTime = 0;               // seconds left of the current mission
    float fullhealth = 1;
    engine::Ref<HealthSliderParent> healthSlider;
    int ghostIndex = 0;

    float missionDuration = -1;
    PlayerState missionOutcome = PlayerState::Playing;
    std::function<void(KYRAutoGhost&)> onMission;
    int missionCount = 0; // missions started so far

    // The base step, then look 0.
    void Awake() override;
    // Activates look `_ghostIndex` modulo the number of looks, deactivating the others.
    void UseGhost(int _ghostIndex);
    // A timed routine run by the caller on its own component: one attack mission against
    // `_target` with a time limit of `time` seconds and `_attackSpeed` seconds between hits.
    engine::Routine DoAttackMission(engine::Ref<engine::Transform> _target, float time, float _attackSpeed);
    bool IsTimeOutOrDead() const { return remainingTime <= 0 || health <= 0; }
    // The base hit; at or below 0 health the state becomes Fail.
    void BeAttached(float damage) override;

    void Inspect(engine::Inspector& in) override;
};
