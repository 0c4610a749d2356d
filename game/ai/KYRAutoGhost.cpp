/*
 * Runs a ghost's mission as a chain of routines that communicate through the component's fields.
 * Update counts `remainingTime` down, while the walk polls it between steps and the attack after
 * each hit. `target` outlives a single walk: AttachBuilding reads it after breaking an item to
 * decide between a win and a new plan. The outcome is left in `state`, written by the walk, the
 * attack or BeAttached, and none of those writes stops a routine by itself; only the time and
 * health test or a return does.
 */
#include "game/ai/KYRAutoGhost.hpp"

#include <string_view>
#include <utility>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/ui/Animator.hpp"
#include "game/ai/KYRGridAStarFinding.hpp"
#include "game/ai/PathStep.hpp"
#include "game/items/HealthSliderParent.hpp"
#include "game/items/KYRFxDefaultManager.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/services/KYRPoolingGameManager.hpp"
#include "game/services/SoundManager.hpp"

void KYRAutoGhost::Awake() {
    KYRPlayer::Awake();
    UseGhost(0);
}

void KYRAutoGhost::Update() {
    // The countdown stops at the first value at or below zero, which may be slightly negative:
    // 0.01 s left and a frame of 0.016 s give -0.006. That is why IsTimeOutOrDead tests <= 0 and
    // not == 0.
    if (remainingTime > 0) remainingTime -= engine::Time::DeltaTime();
    // The bar is written only when the health differs from the value last handled, so a changed
    // `fullhealth` reaches it together with the next change of health.
    if (health != oldHealth) {
        oldHealth = health;
        if (HealthSliderParent* bar = healthSlider.Get()) {
            bar->SetSliderMaxValue(fullhealth);
            bar->SetSliderValue(health);
        }
    }
}

void KYRAutoGhost::UseGhost(int _ghostIndex) {
    const int looks = static_cast<int>(animators.size());
    if (looks == 0) return;
    // The remainder keeps the sign of the dividend, so a second step brings negative indices into
    // range: with six looks, -1 gives -1, then 5, and 7 gives 1.
    ghostIndex = ((_ghostIndex % looks) + looks) % looks;
    for (auto& look : animators)
        if (engine::Animator* a = look.Get()) a->gameObject().SetActive(false);
    if (engine::Animator* a = animators[static_cast<size_t>(ghostIndex)].Get())
        a->gameObject().SetActive(true);
}

engine::Animator* KYRAutoGhost::Look() const {
    // A negative index becomes a huge unsigned value here, so the single comparison below covers
    // negative, too large and empty-list cases alike.
    const size_t i = static_cast<size_t>(ghostIndex);
    return i < animators.size() ? animators[i].Get() : nullptr;
}

void KYRAutoGhost::PlayLook(const char* stateName) {
    engine::Animator* a = Look();
    if (!a) return;
    // The usual look animators also switch between walking and idling on "IsWalk"; keep that
    // parameter in step so that it does not undo the state played here.
    a->SetBool("IsWalk", std::string_view(stateName) == "walk");
    a->Play(stateName);
}

engine::Routine KYRAutoGhost::DoAttackMission(engine::Ref<engine::Transform> _target, float time,
                                              float _attackSpeed) {
    // These fields must be set before the walk starts: MoveFollowPath tests the time limit before
    // its first step, and a `remainingTime` left at zero from an earlier mission would end the new
    // one at once.
    attachSpeed = _attackSpeed;
    state = PlayerState::Playing;
    remainingTime = time;
    // The walk runs on the ghost; this routine, on the caller, only waits for it. Nothing of the
    // ghost is touched after the wait: the ghost may be gone by then.
    engine::RoutineHandle walk = StartRoutine(AttatchObject(std::move(_target)));
    co_await walk;
}

std::vector<engine::Vec3> KYRAutoGhost::Plan(engine::Vec3 to) {
    KYRGridAStarFinding* f = finding.Get();
    if (!f) {
        // The warning is logged once per component, since a mission may plan many times; the empty
        // result makes the walk end without a step.
        if (!m_warnedNoFinder)
            engine::Log::Warn("KYRAutoGhost {}: no path finder is set; its missions find no path",
                              gameObject().Path());
        m_warnedNoFinder = true;
        return {};
    }
    const engine::Vec3 from = transform().position();
    std::vector<engine::Vec3> path = f->FindMovePath(from, to, {"Wall", "Building"});
    // Nothing around the items: through them, breaking the obstacles on the way.
    if (path.empty()) path = f->FindMovePath(from, to, {"Wall"});
    return path;
}

engine::Routine KYRAutoGhost::AttatchObject(engine::Ref<engine::Transform> _target) {
    // Kept in the member as well, because AttachBuilding later compares the broken slot with it
    // and plans towards it again.
    target = _target;
    engine::Transform* t = _target.Get();
    if (!t) co_return; // a destroyed target counts as none: there is no path to it
    _paths = Plan(t->position());
    // The routine takes the points by value, so a new plan made during an attack can replace
    // `_paths` while this walk still holds its own list.
    co_await MoveFollowPath(_paths);
}

engine::Routine KYRAutoGhost::MoveFollowPath(std::vector<engine::Vec3> paths) {
    for (size_t i = 0; i + 1 < paths.size(); ++i) {
        PlayLook("walk");
        const engine::Vec3 point = paths[i];
        while (!IsTimeOutOrDead()) {
            if (path_step::StepTowards(transform(), point, speed * engine::Time::DeltaTime())) break;
            co_await engine::EndOfFrame();
        }
        // The loop above ends either on arrival or because the mission is over; this second test
        // tells the two apart before anything on the next point is probed or attacked.
        if (IsTimeOutOrDead()) co_return;

        // What stands on the next point. Kept as Refs: an attack below waits across frames.
        engine::Physics2D::OverlapCircleNonAlloc(paths[i + 1].xy(), kProbeRadius, m_probeHits);
        m_probeFound.clear();
        for (engine::Collider2D* c : m_probeHits)
            m_probeFound.emplace_back(c);
        for (const engine::Ref<engine::Collider2D>& ref : m_probeFound) {
            engine::Collider2D* c = ref.Get();
            if (!c) continue;
            if (c->CompareTag("Building")) {
                abc = &c->gameObject();
                KYRItemMono* slot = c->gameObject().GetComponent<KYRItemMono>();
                KYRItemMonoLayer* layer =
                    slot && !slot->listItemCore.empty() ? slot->listItemCore.front().get() : nullptr;
                KYRItemCore* core = layer ? layer->core.get() : nullptr;
                // An empty slot, or one whose item is no obstacle, does not block: the search goes
                // on through the remaining colliders on the point.
                if (!core || !core->itemConfig() || !core->itemConfig()->isObstacle) continue;
                co_await AttachBuilding(engine::Ref<engine::Transform>(&slot->transform()),
                                        engine::Ref<KYRItemMono>(slot), layer, true);
                // The attack re-planned and walked on by itself, unless the mission is over.
                if (!IsTimeOutOrDead()) co_return;
                // After the wait this loop must be left without advancing, because a nested walk
                // may have refilled the shared `m_probeFound` and so invalidated the iterators of
                // the range-for.
                break;
            }
            if (c->CompareTag("Player")) {
                state = PlayerState::Win; // the walk goes on
                break;
            }
        }
    }
}

engine::Routine KYRAutoGhost::AttachBuilding(engine::Ref<engine::Transform> _target,
                                             engine::Ref<KYRItemMono> slot, KYRItemMonoLayer* layer,
                                             bool autoFindPath) {
    // The slot owns the layer for as long as the slot lives; the layer's current item is read
    // afresh after every wait (a destroyed item is replaced by the empty one at once).
    auto current = [&slot, layer]() -> KYRItemCore* { return slot ? layer->core.get() : nullptr; };
    bool fail = false;
    // An item at exactly 0 health still takes one hit, while a missing item or one below 0 is
    // treated as already broken and goes straight to the win check.
    if (KYRItemCore* item = current(); item && item->health >= 0) {
        // The first hit lands before any wait, and a full wait follows every hit, including the
        // breaking one, so the result is judged one interval after the blow.
        while (true) {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayAttack();
            PlayLook("attack");
            if (KYRItemCore* hit = current()) hit->BeAttached(damage);
            co_await engine::WaitForSeconds(attachSpeed * playerSetting.ghostAttackSpeed);
            // `ghostAttackSpeed` is a factor for one wait only: with `attachSpeed` 0.5 and a
            // factor of 2 this wait lasts 1 second and, unless the factor is set again, the next
            // lasts 0.5.
            playerSetting.ghostAttackSpeed = 1;
            // Tested before the item's health, so a breaking blow whose wait outlasts the time
            // limit does not count as a win.
            if (IsTimeOutOrDead()) {
                fail = true;
                break;
            }
            KYRItemCore* now = current();
            if (!now || now->health <= 0) break;
        }
    }
    // `target` is what the ghost walks towards, `_target` the slot it has just hit. They match
    // when the slot itself is the goal; when the goal is a player, the slot is compared with that
    // player's bed instead.
    engine::Transform* walkTarget = target.Get();
    if (!fail && walkTarget && _target) {
        bool won = _target.Get() == walkTarget;
        if (!won)
            if (KYRPlayer* sleeper = walkTarget->gameObject().GetComponent<KYRPlayer>())
                if (KYRItemMono* bed = sleeper->bedItemMono.Get()) won = &bed->transform() == _target.Get();
        if (won) {
            engine::Log::Info("Finished Game");
            state = PlayerState::Win;
            co_return;
        }
    }
    // The new walk is awaited inside this attack, so each obstacle broken on the way nests one
    // level deeper and the outer routines finish only after the innermost walk. When the mission
    // is already over, that walk stops at its first time and health test.
    if (autoFindPath) co_await AttatchObject(target);
}

void KYRAutoGhost::BeAttached(float d) {
    KYRPlayer::BeAttached(d);
    if (health > 0) return;
    state = PlayerState::Fail;
    KYRPoolingGameManager* pool = KYRPoolingGameManager::Instance();
    KYRFxDefaultManager* fx = KYRFxDefaultManager::Instance();
    // The effect is optional: without the pool, the effects manager or its `ghostDead` entry, the
    // Fail state and the sound still follow.
    if (pool && fx && fx->ghostDead) {
        engine::GameObject* effect = pool->GenerateObject(fx->ghostDead, nullptr);
        effect->transform().SetPosition(transform().position());
        pool->DestroyObject(effect, 1.0f);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->Play("expostion");
}

void KYRAutoGhost::Inspect(engine::Inspector& in) {
    KYRPlayer::Inspect(in);
    engine::Publish(in, "animators", animators);
    engine::Publish(in, "finding", finding);
    engine::Publish(in, "speed", speed);
    engine::Publish(in, "_paths", _paths, false);
    engine::Publish(in, "abc", abc);
    engine::Publish(in, "target", target);
    engine::Publish(in, "remainingTime", remainingTime);
    engine::Publish(in, "fullhealth", fullhealth);
    engine::Publish(in, "healthSlider", healthSlider);
    engine::Publish(in, "ghostIndex", ghostIndex, false);
    engine::Publish(in, "oldHealth", oldHealth, false);
    engine::PublishComputed(in, "IsTimeOutOrDead", [this] { return IsTimeOutOrDead(); });
    // Any integer is accepted here, since UseGhost wraps it into the range of looks.
    engine::PublishAction(in, "UseGhost", [this](int i) { UseGhost(i); });
}
