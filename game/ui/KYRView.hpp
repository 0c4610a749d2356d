#pragma once
// The base of every panel the panel manager switches. A panel is initialised at most once, on the
// first switch that touches it, not at scene start.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace engine {
class GameObject;
}

class KYRView : public engine::Component {
public:
    ENGINE_COMPONENT(KYRView, engine::Component)

    bool isInit = false;

    // InitView(), then isInit = true.
    virtual void Initialize();
    // Wires the panel's buttons and fills its fixed content; runs once.
    virtual void InitView() = 0;
    virtual void WillHide() {}
    // Deactivates the panel's scene object.
    virtual void Hide();
    // Activates the panel's scene object.
    virtual void Show();
    virtual void WillShow() {}
    // Declared hook; nothing calls it.
    virtual void Destroy() {}
    // Initialize() when not initialised yet.
    void InitIfNeed();

    // The close a panel plays when the player shuts it: "Hide" on `panel`'s Animator (when it has
    // one), then `seconds` of waiting, both on unscaled time; the caller deactivates the panel after
    // it. A panel shut while the match clock stands still (paused, or the exit box's pause) therefore
    // still closes; at time scale 1 the close looks and lasts exactly as on the match clock.
    static engine::Routine PlayHide(engine::Ref<engine::GameObject> panel, float seconds);

    void Inspect(engine::Inspector& in) override;
};
