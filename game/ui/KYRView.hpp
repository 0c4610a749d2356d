#pragma once
// The base of every panel the panel manager switches. A panel is initialised at most once, on the
// first switch that touches it, not at scene start.
#include "engine/core/Component.hpp"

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

    void Inspect(engine::Inspector& in) override;
};
