/*
 * Animates positions, scale and alpha over time. Each Tween function reads the present value as
 * its start, gets or adds a TweenRunner on the target's object and queues an item there. The
 * returned handle keeps the runner and the item's id and looks the item up on each call. Update
 * advances the live items, applies their eased values, runs the completion callbacks and finally
 * erases the dead items. Items that end are only marked dead until then, so indexes hold during
 * the loop.
 */
#include "engine/ui/Tween.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// Lets a tween whose summed frame times fall a hair short of its duration finish in this frame
// instead of the next.
constexpr double kTweenTimeEpsilon = 1e-6;

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

TweenRunner* RunnerFor(GameObject& go) {
    // A destroyed or inactive object gets no runner; the Tween functions then return an empty
    // handle and the target keeps its value.
    if (go.IsDestroyed() || !go.activeInHierarchy()) return nullptr;
    if (auto* r = go.GetComponent<TweenRunner>()) return r;
    return go.AddComponent<TweenRunner>();
}

} // namespace

float EaseValue(Ease ease, float t) {
    t = Clamp01(t);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // The two halves meet at 0.5; for example 0.25 gives 0.125 and 0.75 gives 0.875.
        return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    }
    return t;
}

// ---- handle -----------------------------------------------------------------------------------

TweenHandle::TweenHandle(TweenRunner* runner, uint32_t id) : m_runner(runner), m_id(id) {}

// Also true for a killed tween and when the runner itself is gone, so it does not prove that the
// target value was reached.
bool TweenHandle::IsDone() const {
    TweenRunner* r = m_runner.Get();
    if (!r) return true;
    TweenRunner::Item* it = r->Find(m_id);
    return !it;
}

void TweenHandle::Kill() {
    if (TweenRunner* r = m_runner.Get())
        if (TweenRunner::Item* it = r->Find(m_id)) {
            // Only marked, because a callback may call Kill while Update walks the items. The
            // target stays where the last step left it, and OnComplete is not run.
            it->alive = false;
            r->m_dirty = true;
        }
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (TweenRunner* r = m_runner.Get())
        if (TweenRunner::Item* it = r->Find(m_id)) it->ease = ease;
    return *this;
}

// Replaces a callback set earlier. On a tween that has already ended the function is dropped
// without being called.
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (TweenRunner* r = m_runner.Get())
        if (TweenRunner::Item* it = r->Find(m_id)) it->onComplete = std::move(fn);
    return *this;
}

// ---- starting -----------------------------------------------------------------------------------

TweenHandle Tween::Move(Transform& t, Vec3 worldTarget, float duration) {
    TweenRunner* r = RunnerFor(t.gameObject());
    if (!r) return {};
    return {r, r->Launch(TweenRunner::Kind::Position, t.position(), worldTarget, duration, nullptr)};
}

TweenHandle Tween::MoveLocal(Transform& t, Vec3 localTarget, float duration) {
    TweenRunner* r = RunnerFor(t.gameObject());
    if (!r) return {};
    return {r,
            r->Launch(TweenRunner::Kind::LocalPosition, t.localPosition(), localTarget, duration, nullptr)};
}

TweenHandle Tween::MoveAnchored(RectTransform& rt, Vec2 target, float duration) {
    TweenRunner* r = RunnerFor(rt.gameObject());
    if (!r) return {};
    // The component is passed along because it can go away while the object and its runner live
    // on; the transform kinds pass nullptr, as Apply uses the runner's own transform.
    return {r,
            r->Launch(TweenRunner::Kind::Anchored, Vec3(rt.anchoredPosition), Vec3(target), duration, &rt)};
}

TweenHandle Tween::Scale(Transform& t, Vec3 target, float duration) {
    TweenRunner* r = RunnerFor(t.gameObject());
    if (!r) return {};
    return {r, r->Launch(TweenRunner::Kind::Scale, t.localScale(), target, duration, nullptr)};
}

TweenHandle Tween::Fade(Graphic& g, float alpha, float duration) {
    TweenRunner* r = RunnerFor(g.gameObject());
    if (!r) return {};
    // Alpha travels in the x component, and Apply writes only that channel, so the colour may be
    // changed during a fade.
    return {r, r->Launch(TweenRunner::Kind::Alpha, {g.color.a, 0, 0}, {alpha, 0, 0}, duration, &g)};
}

// ---- runner -------------------------------------------------------------------------------------

uint32_t TweenRunner::Launch(Kind kind, Vec3 from, Vec3 to, float duration, Component* target) {
    Item it;
    it.id = m_nextId++;
    // When the counter overflows it goes on at 1, skipping 0.
    if (m_nextId == 0) m_nextId = 1;
    it.kind = kind;
    it.from = from;
    it.to = to;
    it.duration = duration;
    it.target = target;
    // Update skips an item in its launch frame, so the first step falls in the next frame whether
    // it was launched before or during Update.
    it.startFrame = Time::FrameCount();
    m_items.push_back(std::move(it));
    return m_items.back().id;
}

TweenRunner::Item* TweenRunner::Find(uint32_t id) {
    for (auto& it : m_items)
        if (it.id == id && it.alive) return &it;
    return nullptr;
}

size_t TweenRunner::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(m_items.begin(), m_items.end(), [](const Item& i) { return i.alive; }));
}

bool TweenRunner::Apply(Item& it, float e) {
    Vec3 v = Lerp(it.from, it.to, e);
    switch (it.kind) {
    case Kind::Position:
        transform().SetPosition(v);
        return true;
    case Kind::LocalPosition:
        transform().SetLocalPosition(v);
        return true;
    case Kind::Scale:
        transform().SetLocalScale(v);
        return true;
    case Kind::Anchored:
        // A false result tells Update that the target is gone, and the item is then dropped
        // without its callback.
        if (auto* rt = dynamic_cast<RectTransform*>(it.target.Get())) {
            rt->anchoredPosition = v.xy();
            return true;
        }
        return false;
    case Kind::Alpha:
        if (auto* g = dynamic_cast<Graphic*>(it.target.Get())) {
            g->color.a = v.x;
            return true;
        }
        return false;
    }
    return false;
}

void TweenRunner::Update() {
    const uint64_t frame = Time::FrameCount();
    const float dt = Time::DeltaTime();
    // Indexes, not iterators: an OnComplete may start tweens here (they wait for the next frame).
    for (size_t i = 0; i < m_items.size(); ++i) {
        Item& it = m_items[i];
        if (!it.alive || it.startFrame == frame) continue;
        it.time += dt;
        // A duration of 0 or less counts as done at the first step, so the division below is never
        // reached with it. With a duration of 0.5 and frames of 0.2, progress runs 0.4, 0.8 and
        // then 1, not 1.2.
        const bool done = it.time + kTweenTimeEpsilon >= it.duration;
        const float p = done ? 1.0f : static_cast<float>(it.time / it.duration);
        if (!Apply(it, EaseValue(it.ease, p))) {
            it.alive = false; // its target component is gone
            m_dirty = true;
            continue;
        }
        if (done) {
            it.alive = false;
            m_dirty = true;
            // The item is marked dead and its callback moved out before the call, because a tween
            // launched by the callback can reallocate m_items and destroy the function while it
            // runs.
            std::function<void()> cb = std::move(it.onComplete);
            if (cb) cb(); // `it` may dangle from here on
        }
    }
    if (m_dirty) {
        // Waits until the loop is over, since erasing inside it would shift later items under the
        // index.
        std::erase_if(m_items, [](const Item& i) { return !i.alive; });
        m_dirty = false;
    }
}

void TweenRunner::OnDisable() {
    // Pending tweens are dropped without OnComplete, and their targets stay at the last applied
    // value. Enabling the object again does not resume them.
    m_items.clear();
    m_dirty = false;
}

void TweenRunner::Inspect(Inspector& in) {
    PublishComputed(in, "activeCount", [this] { return ActiveCount(); });
}

} // namespace engine
