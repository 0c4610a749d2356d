#pragma once
// The home screen's question before the game closes ("Quit the game?"): Quit asks the application
// to end (Context::RequestQuit), Cancel closes the box. Both play the click. The box is
// `quitContainer`, hidden until Show().
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
class GameObject;
} // namespace engine

class QuitPanel : public engine::Component {
public:
    ENGINE_COMPONENT(QuitPanel, engine::Component)

    engine::Ref<engine::Button> quitButton;
    engine::Ref<engine::Button> cancelButton;
    engine::Ref<engine::GameObject> quitContainer;

    // Wires the two buttons, once.
    void OnEnable() override;
    void Show();
    bool IsShown() const;
    void Quit();
    void Cancel();

    void Inspect(engine::Inspector& in) override;

private:
    bool m_wired = false;
};
