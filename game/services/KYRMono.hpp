#pragma once
// Common base of the game's scene components that need a delayed action.
#include <functional>

#include "engine/core/Component.hpp"
#include "engine/core/Routine.hpp"

class KYRMono : public engine::Component {
public:
    ENGINE_COMPONENT(KYRMono, engine::Component)

    // Runs `action` once, `after` seconds of scaled game time from now, as a routine of this
    // component: never within the call (even with 0), not while the time scale is 0, and never if
    // the component's routines are stopped first (deactivation, destruction, StopAllRoutines). An
    // empty `action` does nothing when it fires.
    void DoItAfter(float after, std::function<void()> action);
    // The same routine, not started; for callers that start it themselves.
    engine::Routine EnumDoItAfter(float after, std::function<void()> action);
};
