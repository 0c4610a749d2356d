#pragma once
// Tweens: move, scale or fade something to a target value over a duration.
//
//   Tween::Move(door->transform(), target, 0.5f);                 // world position
//   Tween::MoveAnchored(*panelRect, {0, -200}, 0.3f).SetEase(Ease::Linear).OnComplete([] { ... });
//
// Contract:
// - The default easing is OutQuad (fast start, gentle stop: 1 - (1 - t)^2).
// - The start value is read when the tween is started. Time is scaled: a tween advances by
//   Time::DeltaTime() in each frame after the one it was started in, and freezes at time scale 0.
//   A tween of duration d started in frame N reaches its target exactly in the first later frame by
//   which d scaled seconds have passed (the same frame in which a WaitForSeconds(d) started in frame
//   N resumes); a duration of 0 or less reaches it in the next frame.
// - On reaching the target it writes the exact target value, then calls its OnComplete.
// - It stops (without completing) when its target object is destroyed or deactivated, or on Kill();
//   the value stays where it got to. Starting a tween on an object that is not active in the
//   hierarchy does nothing (the handle is done at once).
// - Starting a tween does not stop others on the same target; when several drive one property the
//   one updated last in a frame wins.
// Move / MoveLocal / Scale drive the Transform (widgets ignore Transform positions: move them with
// MoveAnchored; their scale does follow the Transform).
// Each target object gets one TweenRunner component that owns its tweens, so their life follows
// the object's. Steady-state updating does not allocate.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {

class Transform;
class RectTransform;
class Graphic;
class TweenRunner;

enum class Ease : uint8_t { Linear, InQuad, OutQuad, InOutQuad };
float EaseValue(Ease ease, float t); // t in [0, 1] -> eased [0, 1]

// Names one started tween. Cheap to copy; safe to keep after the tween or its target is gone.
class TweenHandle {
public:
    TweenHandle() = default;
    // True once the tween has completed or stopped (or never started).
    bool IsDone() const;
    // Stops the tween where it is, without completing it.
    void Kill();
    TweenHandle& SetEase(Ease ease);
    // Called once, when the tween reaches its target (never when it is killed or stopped).
    TweenHandle& OnComplete(std::function<void()> fn);

private:
    friend struct Tween;
    TweenHandle(TweenRunner* runner, uint32_t id);
    Ref<TweenRunner> m_runner;
    uint32_t m_id = 0;
};

struct Tween {
    static TweenHandle Move(Transform& target, Vec3 worldTarget, float duration);
    static TweenHandle MoveLocal(Transform& target, Vec3 localTarget, float duration);
    static TweenHandle MoveAnchored(RectTransform& target, Vec2 anchoredTarget, float duration);
    static TweenHandle Scale(Transform& target, Vec3 localScaleTarget, float duration);
    // Fades the graphic's colour alpha.
    static TweenHandle Fade(Graphic& target, float alpha, float duration);
};

class TweenRunner : public Component {
public:
    ENGINE_COMPONENT(TweenRunner, Component)

    size_t ActiveCount() const;

    void Update() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    friend struct Tween;
    friend class TweenHandle;
    enum class Kind : uint8_t { Position, LocalPosition, Anchored, Scale, Alpha };
    struct Item {
        uint32_t id = 0;
        Kind kind = Kind::Position;
        Ease ease = Ease::OutQuad;
        bool alive = true;
        float duration = 0;
        double time = 0;
        Vec3 from, to;
        Ref<Component> target; // the RectTransform or Graphic; none for transform tweens
        uint64_t startFrame = 0;
        std::function<void()> onComplete;
    };
    uint32_t Launch(Kind kind, Vec3 from, Vec3 to, float duration, Component* target);
    Item* Find(uint32_t id);
    bool Apply(Item& item, float eased);

    std::vector<Item> m_items;
    uint32_t m_nextId = 1;
    bool m_dirty = false;
};

} // namespace engine
