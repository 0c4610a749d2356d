#pragma once
// Named states with durations, each giving its object one of a small set of effects, and bool
// parameters that switch states.
//
// Effects (amplitude 0 takes the default shown):
//   None   no change (an idle state)
//   Punch  scale swells and returns to normal over the duration (+12 %)            - "ButtonClickAnim"
//   Hide   fades out (CanvasGroup alpha to 0) and shrinks (by 20 %); it ENDS at that hidden look
//   Show   the reverse of Hide: from the hidden look back to normal
//   Bob    moves up and down, one cycle per duration (0.06 world units, or 6 canvas units for a
//          widget with a RectTransform)                                            - "walk"
//   Shake  shakes sideways with a decaying amplitude (0.08 world units / 8 canvas units) - "attack"
// Position effects move the object's anchoredPosition when it has a RectTransform, its local
// position otherwise; fades work on UI (the CanvasGroup, added on first use); scale effects use the
// Transform's local scale, which UI layout honours.
//
// Contract:
// - Times are scaled: a state advances by Time::DeltaTime() in each Update after the frame it was
//   played in, so it freezes at time scale 0. StateTime() is the scaled time since Play. A state
//   started with PlayUnscaled advances by Time::UnscaledDeltaTime() instead (a panel closing while
//   the game is paused); the states it leads to (`next`, transitions) are scaled again.
// - Play(state) ends the current state — restoring the object's base look (the scale, position and
//   alpha it had before the effect) — and starts `state` from its beginning. Playing the current
//   state again restarts it, unless it loops (then it goes on). An unknown state logs a warning
//   (once per name) and changes nothing; an Animator that is disabled or not active in the hierarchy
//   ignores Play.
// - A non-looping state that reaches its duration restores the base look (Hide keeps the hidden look
//   until the next Play) and then enters its `next` state, if any, else stays current and finished.
//   One whose duration is 0 or less ends as soon as it is entered (its `next` follows in the next
//   Update).
// - While an effect runs, a change made by someone else to the property it animates becomes the new
//   base (a moved object is not yanked back).
// - Transitions: checked after every SetBool and in every Update, in the order added; the first whose
//   parameter equals its value and whose `from` matches (empty `from`: any state other than `to`,
//   except while a non-looping state is still running) plays `to`.
// - In an unwatched run (PresentationSkipped) a state's look is applied when it is entered and when
//   it ends, not in between; times, states, `next` and transitions run as ever.
// - On disable the base look is restored and no state is current; on enable `defaultState` (the
//   first state added when empty) is played, and again at Start if the states were added after the
//   enable and nothing has been played since.
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/Math.hpp"

namespace engine {

enum class AnimatorEffect : uint8_t { None, Punch, Hide, Show, Bob, Shake };
template <> struct EnumNames<AnimatorEffect> {
    static constexpr std::array names{"None", "Punch", "Hide", "Show", "Bob", "Shake"};
};

struct AnimatorState {
    std::string name;
    AnimatorEffect effect = AnimatorEffect::None;
    float duration = 0.25f; // scaled seconds; a looping state repeats with this period
    bool loop = false;
    float amplitude = 0; // 0: the effect's default
    std::string next;    // entered when a non-looping state ends; empty: stay

    void Inspect(Inspector& in);
};

struct AnimatorTransition {
    std::string from; // empty: any state
    std::string parameter;
    bool value = true;
    std::string to;

    void Inspect(Inspector& in);
};

class Animator : public Component {
public:
    ENGINE_COMPONENT(Animator, Component)

    std::string defaultState; // played on enable; empty: the first state added

    // Adds a state (replacing one of the same name).
    void AddState(AnimatorState state);
    void AddTransition(AnimatorTransition transition);
    // The usual set: "Idle" (None), "ButtonClickAnim" (Punch, 0.2 s), "Hide" (0.3 s), "Show"
    // (0.25 s), "walk" (Bob, looping, 0.5 s), "attack" (Shake, 0.3 s, back to "Idle"); and the
    // transitions "IsWalk" true -> "walk", false -> "Idle" from "walk".
    void AddStandardStates();
    bool HasState(const std::string& name) const;

    void Play(const std::string& state);
    // As Play, on unscaled time: the state runs its course even while the time scale is 0.
    void PlayUnscaled(const std::string& state);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const; // false for a parameter never set

    // The current state's name; empty when none.
    const std::string& CurrentState() const;
    float StateTime() const { return static_cast<float>(m_time); }
    // The current state is non-looping and has run its duration.
    bool IsStateFinished() const { return m_finished; }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    const AnimatorState* Current() const;
    const AnimatorState* Find(const std::string& name) const;
    void PlayOn(const std::string& state, bool unscaled);
    void Enter(const AnimatorState& s);
    void Finish();
    void EvaluateTransitions();
    void PlayDefault();
    void Apply();       // writes the current effect's look at m_time
    void RestoreBase(); // ends the effect's look
    void CaptureBase();

    std::vector<AnimatorState> m_states;
    std::vector<AnimatorTransition> m_transitions;
    std::map<std::string, bool> m_bools;
    std::set<std::string> m_warned;
    int m_current = -1;
    double m_time = 0;
    uint64_t m_playFrame = 0;
    bool m_finished = false;
    bool m_unscaled = false; // the current state runs on unscaled time
    bool m_nextTaken = false;
    bool m_transitionsStale = true; // something a transition reads changed since the last look

    // Base look and what the effect last wrote, per animated property.
    bool m_ownsScale = false, m_ownsOffset = false, m_ownsAlpha = false;
    Vec3 m_baseScale, m_wroteScale;
    Vec3 m_basePos, m_wrotePos; // anchoredPosition (x, y) or local position
    float m_baseAlpha = 1, m_wroteAlpha = 1;
};

} // namespace engine
