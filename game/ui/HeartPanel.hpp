#pragma once
// The heart counter: "3/5" from SaveTimePlay, or the localized "Unlimited" while unlimited play is
// on (its unlimited button hidden then). Reads the preference store once per frame. While a heart
// is missing it shows the time to the next one ("9:59") and takes the heart as soon as it is due,
// so a screen left open regenerates without a scene load.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class Button;
class Label;
class Transform;
} // namespace engine

class UnlimitedPanel;

class HeartPanel : public engine::Component {
public:
    ENGINE_COMPONENT(HeartPanel, engine::Component)

    engine::Ref<engine::Label> heartCountText;
    engine::Ref<engine::Label> nextHeartText; // time to the next heart; empty when none is missing
    engine::Ref<engine::Button> unlimitedButton;
    engine::Ref<UnlimitedPanel> unlimitedPanel;

    // When first enabled: wires the unlimited button to show the unlimited panel's offer.
    void OnEnable() override;
    void Update() override;
    void Inspect(engine::Inspector& in) override;

    // The unlimited look: the localized "Unlimited", the unlimited button hidden.
    void ShowUnlimited();

    // "m:ss" (or "h:mm:ss" from an hour on) for a number of seconds.
    static std::string Clock(int seconds);

    // Builds the counter under `canvas` at the top-left corner ("HeartPanel": a heart, the
    // "heartCountText" and "nextHeartText" labels and the "UnlimitedButton"), with its UnlimitedPanel (built
    // as a sibling, so that its offer can cover the canvas).
    static HeartPanel* Build(engine::Transform* canvas);

private:
    bool m_wired = false;
};
