#pragma once
// What "back" (Escape, a phone's back button) does in a scene: it closes the panel or menu on top,
// by that panel's own close path (its close, cancel or back button, click and animation included),
// and when no registered panel is shown it runs the scene's fallback: in a match, open the exit
// box; on the home screen, ask before quitting. The scene builder registers its panels and the
// fallback.
//
// "On top": among the registered panels shown now (active in the hierarchy), the one drawn last —
// on the higher canvas, or later in the scene's depth-first order on the same canvas.
#include <functional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/BackHandler.hpp"

namespace engine {
class Button;
class GameObject;
} // namespace engine

class BackNavigation : public engine::Component, public engine::BackHandler {
public:
    ENGINE_COMPONENT(BackNavigation, engine::Component)

    // Back closes `panel`, while it is shown, by `close`.
    void AddPanel(engine::GameObject* panel, std::function<void()> close);
    // Back closes `panel`, while it is shown, by tapping `button` (when it can be tapped).
    void AddPanel(engine::GameObject* panel, engine::Button* button);
    // Runs when no registered panel is shown; returns whether it did something.
    std::function<bool()> fallback;

    bool OnBack() override;
    // The shown panel that back would close now, or nullptr.
    engine::GameObject* TopPanel() const;

    void Inspect(engine::Inspector& in) override;

private:
    struct Entry {
        engine::Ref<engine::GameObject> panel;
        std::function<bool()> close; // false: it could not close now
    };
    std::vector<Entry> m_entries;
};
