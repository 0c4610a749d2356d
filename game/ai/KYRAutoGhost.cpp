#include "game/ai/KYRAutoGhost.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "game/items/HealthSliderParent.hpp"

void KYRAutoGhost::Awake() {
    KYRPlayer::Awake();
    UseGhost(0);
}

void KYRAutoGhost::UseGhost(int _ghostIndex) {
    const int looks = static_cast<int>(animators.size());
    if (looks == 0) return;
    ghostIndex = ((_ghostIndex % looks) + looks) % looks;
    for (auto& look : animators)
        if (engine::GameObject* go = look.Get()) go->SetActive(false);
    if (engine::GameObject* go = animators[static_cast<size_t>(ghostIndex)].Get()) go->SetActive(true);
}

engine::Routine KYRAutoGhost::DoAttackMission(engine::Ref<engine::Transform> _target, float time,
                                              float _attackSpeed) {
    // This routine runs on the caller's component; the ghost may be destroyed while it waits.
    engine::Ref<KYRAutoGhost> self(this);
    attachSpeed = _attackSpeed;
    state = PlayerState::Playing;
    remainingTime = time;
    target = _target;
    ++missionCount;
    if (onMission) onMission(*this);
    const float duration = missionDuration < 0 ? time : std::min(missionDuration, time);
    co_await engine::WaitForSeconds(duration);
    if (!self) co_return;
    remainingTime = std::max(0.0f, time - duration);
    if (state == PlayerState::Playing) state = missionOutcome;
}

void KYRAutoGhost::BeAttached(float d) {
    KYRPlayer::BeAttached(d);
    if (health <= 0) state = PlayerState::Fail;
}

void KYRAutoGhost::Inspect(engine::Inspector& in) {
    KYRPlayer::Inspect(in);
    engine::PublishComputed(in, "animators", [this] { return animators.size(); });
    engine::Publish(in, "speed", speed);
    engine::Publish(in, "target", target);
    engine::Publish(in, "remainingTime", remainingTime);
    engine::Publish(in, "fullhealth", fullhealth);
    engine::Publish(in, "healthSlider", healthSlider);
    engine::Publish(in, "ghostIndex", ghostIndex);
    engine::PublishAction(in, "UseGhost", [this](int i) { UseGhost(i); });
}
