#pragma once
// Delivers the local ad network's notifications: once per frame, early in Update, on the main
// thread. Created by the network on first use; survives scene loads. With the interactive
// presentation it also mounts the window's ad overlay (LocalAdOverlay) under itself. Publishes the
// network's state (settings, the ad on screen, banners, queue) to the inspector.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace Quvel::Platform {

class LocalAdNetworkDriver : public engine::Component {
public:
    ENGINE_COMPONENT(LocalAdNetworkDriver, engine::Component)

    int ExecutionOrder() const override { return -900; }
    void Update() override;
    void Inspect(engine::Inspector& in) override;

private:
    engine::Ref<engine::Component> m_overlay;
};

} // namespace Quvel::Platform
