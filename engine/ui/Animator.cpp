/*
 * Plays named states on a game object, each of which moves its scale, position or alpha around a
 * base value. Play and the transitions lead to Enter, which restores the old base, captures a new
 * one and writes the first pose; Update advances the time and leads to Apply or Finish. The base
 * values, the last written values and the ownership flags tie these steps together: a value that
 * differs from the last write was changed by other code and is respected. m_transitionsStale marks
 * when the transitions need another look.
 */
#include "engine/ui/Animator.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

// Summed frame times can end a hair short of the duration; this margin saves an extra frame.
constexpr double kTimeEpsilon = 1e-6;
constexpr float kPi = std::numbers::pi_v<float>;

// These three tests decide which values CaptureBase takes over, so a new effect has to be added to
// those it needs.
bool AnimatesScale(AnimatorEffect e) {
    return e == AnimatorEffect::Punch || e == AnimatorEffect::Hide || e == AnimatorEffect::Show;
}
bool AnimatesAlpha(AnimatorEffect e) {
    return e == AnimatorEffect::Hide || e == AnimatorEffect::Show;
}
bool AnimatesOffset(AnimatorEffect e) {
    return e == AnimatorEffect::Bob || e == AnimatorEffect::Shake;
}

// Fast at first, then slowing: 0.5 gives 0.75.
float OutQuad(float p) {
    return 1 - (1 - p) * (1 - p);
}

} // namespace

void AnimatorState::Inspect(Inspector& in) {
    Publish(in, "name", name);
    Publish(in, "effect", effect);
    Publish(in, "duration", duration);
    Publish(in, "loop", loop);
    Publish(in, "amplitude", amplitude);
    Publish(in, "next", next);
}

void AnimatorTransition::Inspect(Inspector& in) {
    Publish(in, "from", from);
    Publish(in, "parameter", parameter);
    Publish(in, "value", value);
    Publish(in, "to", to);
}

void Animator::AddState(AnimatorState state) {
    for (auto& s : m_states)
        if (s.name == state.name) {
            // Replacing in place keeps the state's index, so m_current still points at the same
            // name.
            s = std::move(state);
            m_transitionsStale = true;
            return;
        }
    m_states.push_back(std::move(state));
    m_transitionsStale = true;
}

void Animator::AddTransition(AnimatorTransition t) {
    m_transitions.push_back(std::move(t));
    m_transitionsStale = true;
}

// Idle comes first and is therefore the default when defaultState is empty. The transition with an
// empty `from` starts walk from other states, while only walk itself falls back to Idle.
void Animator::AddStandardStates() {
    AddState({"Idle", AnimatorEffect::None, 0, false, 0, ""});
    AddState({"ButtonClickAnim", AnimatorEffect::Punch, 0.2f, false, 0, ""});
    AddState({"Hide", AnimatorEffect::Hide, 0.3f, false, 0, ""});
    AddState({"Show", AnimatorEffect::Show, 0.25f, false, 0, ""});
    AddState({"walk", AnimatorEffect::Bob, 0.5f, true, 0, ""});
    AddState({"attack", AnimatorEffect::Shake, 0.3f, false, 0, "Idle"});
    AddTransition({"", "IsWalk", true, "walk"});
    AddTransition({"walk", "IsWalk", false, "Idle"});
}

// The pointer leads into m_states and is valid only until that list changes.
const AnimatorState* Animator::Find(const std::string& name) const {
    for (auto& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::HasState(const std::string& name) const {
    return Find(name) != nullptr;
}

const AnimatorState* Animator::Current() const {
    return m_current >= 0 && m_current < static_cast<int>(m_states.size()) ? &m_states[m_current] : nullptr;
}

const std::string& Animator::CurrentState() const {
    // A static empty string lets the function return a reference even without a current state.
    static const std::string none;
    const AnimatorState* s = Current();
    return s ? s->name : none;
}

void Animator::Play(const std::string& name) {
    PlayOn(name, false);
}

void Animator::PlayUnscaled(const std::string& name) {
    PlayOn(name, true);
}

void Animator::PlayOn(const std::string& name, bool unscaled) {
    if (!isActiveAndEnabled()) return;
    const AnimatorState* s = Find(name);
    if (!s) {
        // insert reports a new name only once, so a missing state played each frame logs a single
        // warning.
        if (m_warned.insert(name).second)
            Log::Warn("Animator on {}: no state \"{}\"", gameObject().Path(), name);
        return;
    }
    // Playing a running loop again keeps its phase; a one-shot restarts from the beginning.
    if (s == Current() && s->loop) return;
    Enter(*s);
    m_unscaled = unscaled;
}

void Animator::Enter(const AnimatorState& s) {
    // Restoring has to precede CaptureBase. Otherwise a punch interrupted at scale 1.1 would take
    // 1.1 as its base, and repeated clicks would make the object grow.
    RestoreBase();
    // The index comes from pointer subtraction, so `s` must be an element of m_states, not a copy.
    m_current = static_cast<int>(&s - m_states.data());
    m_time = 0;
    m_finished = false;
    // Update skips this frame, so the first pose is not advanced by time that passed before the
    // state began.
    m_playFrame = Time::FrameCount();
    m_nextTaken = false;
    m_transitionsStale = true;
    CaptureBase();
    Apply();
    if (!s.loop && s.duration <= 0) Finish(); // an instant state (an idle one) ends on entry
}

void Animator::Finish() {
    const AnimatorState* s = Current();
    m_time = s->duration > 0 ? s->duration : 0;
    m_finished = true;
    m_transitionsStale = true;
    Apply();
    // Hide keeps its last pose, alpha 0, and its ownership until another state or OnDisable
    // restores the base.
    if (s->effect != AnimatorEffect::Hide) RestoreBase();
}

void Animator::CaptureBase() {
    const AnimatorState* s = Current();
    if (!s) return;
    if (AnimatesScale(s->effect)) {
        m_baseScale = m_wroteScale = transform().localScale();
        m_ownsScale = true;
    }
    if (AnimatesOffset(s->effect)) {
        if (auto* rt = gameObject().GetComponent<RectTransform>())
            m_basePos = Vec3(rt->anchoredPosition);
        else
            m_basePos = transform().localPosition();
        m_wrotePos = m_basePos;
        m_ownsOffset = true;
    }
    if (AnimatesAlpha(s->effect)) {
        auto* group = gameObject().GetComponent<CanvasGroup>();
        if (!group) group = gameObject().AddComponent<CanvasGroup>();
        m_baseAlpha = m_wroteAlpha = group->alpha;
        m_ownsAlpha = true;
    }
}

// Puts a base value back only where the object still holds what Apply wrote last; a value set by
// other code in between stays.
void Animator::RestoreBase() {
    if (m_ownsScale && transform().localScale() == m_wroteScale) transform().SetLocalScale(m_baseScale);
    if (m_ownsOffset) {
        if (auto* rt = gameObject().GetComponent<RectTransform>()) {
            if (Vec3(rt->anchoredPosition) == m_wrotePos) rt->anchoredPosition = m_basePos.xy();
        } else if (transform().localPosition() == m_wrotePos) {
            transform().SetLocalPosition(m_basePos);
        }
    }
    if (m_ownsAlpha)
        if (auto* group = gameObject().GetComponent<CanvasGroup>(); group && group->alpha == m_wroteAlpha)
            group->alpha = m_baseAlpha;
    m_ownsScale = m_ownsOffset = m_ownsAlpha = false;
}

void Animator::Apply() {
    const AnimatorState* s = Current();
    if (!s) return;
    float p = 1;
    if (s->duration > 0) {
        // A loop wraps: 1.25 s into a 0.5 s state leaves 0.25 s, so p is 0.5. A one-shot stops at
        // 1.
        p = s->loop ? static_cast<float>(std::fmod(m_time, s->duration) / s->duration)
                    : static_cast<float>(std::min(m_time / s->duration, 1.0));
    } else if (s->loop) {
        p = 0;
    }
    const float amp = s->amplitude;

    if (m_ownsScale) {
        Vec3 cur = transform().localScale();
        if (!(cur == m_wroteScale)) m_baseScale = cur; // someone else scaled it: that is the new base
        float k = 1;
        switch (s->effect) {
        case AnimatorEffect::Punch:
            // Amplitude 0 selects the effect's default: the scale peaks at 1.12 times the base at
            // p = 0.5 and is back at the end.
            k = 1 + (amp != 0 ? amp : 0.12f) * std::sin(kPi * p);
            break;
        case AnimatorEffect::Hide:
            // By default Hide shrinks from 1 to 0.8 of the base, and Show runs the same curve back
            // up.
            k = 1 - (amp != 0 ? amp : 0.2f) * OutQuad(p);
            break;
        case AnimatorEffect::Show:
            k = 1 - (amp != 0 ? amp : 0.2f) * (1 - OutQuad(p));
            break;
        default:
            break;
        }
        m_wroteScale = {m_baseScale.x * k, m_baseScale.y * k, m_baseScale.z};
        transform().SetLocalScale(m_wroteScale);
    }
    if (m_ownsAlpha) {
        if (auto* group = gameObject().GetComponent<CanvasGroup>()) {
            if (group->alpha != m_wroteAlpha) m_baseAlpha = group->alpha;
            float k = s->effect == AnimatorEffect::Hide ? 1 - OutQuad(p) : OutQuad(p);
            m_wroteAlpha = m_baseAlpha * k;
            group->alpha = m_wroteAlpha;
        }
    }
    if (m_ownsOffset) {
        auto* rt = gameObject().GetComponent<RectTransform>();
        Vec3 cur = rt ? Vec3(rt->anchoredPosition) : transform().localPosition();
        if (!(cur == m_wrotePos)) m_basePos = cur;
        Vec3 offset;
        if (s->effect == AnimatorEffect::Bob) {
            float a = amp != 0 ? amp : (rt ? 6.0f : 0.06f);
            float y = a * std::sin(2 * kPi * p);
            offset.y = rt ? -y : y; // up on screen either way
        } else {
            float a = amp != 0 ? amp : (rt ? 8.0f : 0.08f);
            // Four swings that fade out: with a = 8, p = 1/16 gives 8 * 1 * 15/16 = 7.5.
            offset.x = a * std::sin(2 * kPi * 4 * p) * (1 - p);
        }
        m_wrotePos = m_basePos + offset;
        if (rt)
            rt->anchoredPosition = m_wrotePos.xy();
        else
            transform().SetLocalPosition(m_wrotePos);
    }
}

void Animator::Update() {
    const AnimatorState* s = Current();
    if (s && !m_finished && Time::FrameCount() != m_playFrame) {
        m_time += m_unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        // The end is handled even when presentation is skipped, because the follow-up state and
        // the transitions depend on it.
        if (!s->loop && m_time + kTimeEpsilon >= s->duration)
            Finish();
        else if (!PresentationSkipped()) // the poses between a state's entry and its end are only seen
            Apply();
    }
    if (s && m_finished && !m_nextTaken) {
        // Set before Play, since Enter clears it for the new state; set afterwards, it would block
        // that state's own `next`.
        m_nextTaken = true;
        if (!s->next.empty()) Play(s->next);
    }
    EvaluateTransitions();
}

void Animator::EvaluateTransitions() {
    // The outcome depends only on the parameters, the current state and whether it finished, and
    // the lists of states and transitions: unchanged since the last look, nothing can fire.
    if (!m_transitionsStale || !isActiveAndEnabled()) return;
    // Cleared before the search, because a Play that enters a state sets it again and so asks for
    // another look from there.
    m_transitionsStale = false;
    const AnimatorState* cur = Current();
    for (const auto& t : m_transitions) {
        // A parameter never set reads as false, so it satisfies a transition that waits for false.
        if (GetBool(t.parameter) != t.value) continue;
        if (t.from.empty()) {
            // Without this, a transition from any state would keep restarting its own target.
            if (cur && cur->name == t.to) continue;
            if (cur && !cur->loop && !m_finished) continue; // let a one-shot finish
        } else if (!cur || cur->name != t.from) {
            continue;
        }
        if (!Find(t.to)) continue;
        Play(t.to);
        // At most one transition fires per call, and the earliest added match wins.
        return;
    }
}

void Animator::SetBool(const std::string& name, bool value) {
    m_bools[name] = value;
    m_transitionsStale = true;
    // Evaluated at once, so a change can start a state before the next Update; a running one-shot
    // holds back transitions from any state until Finish marks them stale again.
    EvaluateTransitions();
}

bool Animator::GetBool(const std::string& name) const {
    auto it = m_bools.find(name);
    return it != m_bools.end() && it->second;
}

void Animator::OnEnable() {
    m_current = -1;
    m_transitionsStale = true;
    PlayDefault();
}

void Animator::Start() {
    // Covers states that were added only after OnEnable had found nothing to play.
    if (m_current < 0) PlayDefault();
}

void Animator::PlayDefault() {
    std::string first = !defaultState.empty() ? defaultState : (m_states.empty() ? "" : m_states[0].name);
    if (!first.empty()) Play(first);
}

void Animator::OnDisable() {
    // Also undoes a finished Hide, so the object has its old scale and alpha when it is enabled
    // again. The parameters in m_bools survive.
    RestoreBase();
    m_current = -1;
    m_time = 0;
    m_finished = false;
    m_unscaled = false;
    m_transitionsStale = true;
}

void Animator::Inspect(Inspector& in) {
    // The inspector may write states and transitions.
    m_transitionsStale = true;
    Publish(in, "defaultState", defaultState);
    Publish(in, "states", m_states);
    Publish(in, "transitions", m_transitions);
    PublishComputed(in, "currentState", [this] { return CurrentState(); });
    PublishComputed(in, "stateTime", [this] { return StateTime(); });
    PublishComputed(in, "parameters", [this] { return m_bools; });
    PublishAction(in, "Play", [this](std::string s) { Play(s); });
    PublishAction(in, "SetBool", [this](std::string n, bool v) { SetBool(n, v); });
}

} // namespace engine
