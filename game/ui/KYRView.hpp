#pragma once
// The base of every panel the panel manager switches. A panel is initialised at most once, on the
// first switch that touches it, not at scene start.
#include "engine/core/Component.hpp"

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

    // The start of the close a panel plays when the player shuts it: "Hide" on `panel`'s Animator
    // (when it has one) on unscaled time. The closing routine then waits on unscaled time too
    // (WaitForSecondsRealtime) and deactivates the panel, so a panel shut while the match clock
    // stands still (paused, or the exit box's pause) still closes; at time scale 1 the close looks
    // and lasts exactly as on the match clock. (A member routine of each panel, not one shared
    // free-function routine: clang 14 cannot build free-function coroutines with the fuzz preset's
    // coverage instrumentation.)
    static void PlayHide(engine::GameObject* panel);

    void Inspect(engine::Inspector& in) override;
};
