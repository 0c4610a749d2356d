#pragma once
// The panel shown once the revive is no longer offered. Restart() and Close() are wired to its two
// buttons when it is first enabled and do nothing themselves: what the buttons do is bound in the
// scene (the match scene binds restart to loading the match again and close to going home). Its
// handlers play no click sound.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
}

class RestartPanel : public engine::Component {
public:
    ENGINE_COMPONENT(RestartPanel, engine::Component)

    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> closeButton;

    void OnEnable() override;
    void Restart() {}
    void Close() {}

    void Inspect(engine::Inspector& in) override;

private:
    bool m_wired = false;
};
