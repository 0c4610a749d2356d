#pragma once
// The sandbox scene's behaviour: counts taps of its button into a label (with a click sound) and
// walks the player sprite with the on-screen joystick (or the arrow keys / WASD, which the
// joystick reads when nobody drags it), kept inside the room's walkable area. Scaled time.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class AudioSource;
class Button;
class Joystick;
class Label;
class SpriteRenderer;
} // namespace engine

namespace sandbox {

class SandboxController : public engine::Component {
public:
    ENGINE_COMPONENT(SandboxController, engine::Component)

    engine::Ref<engine::Button> tapButton;
    engine::Ref<engine::Label> tapLabel;
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::SpriteRenderer> player; // the sprite that walks; faces where it goes
    engine::Ref<engine::AudioSource> clickSound;
    float speed = 3;                                 // world units per second at full tilt
    engine::Rect walkArea{-3.0f, -2.9f, 6.0f, 6.1f}; // world units, x/y = the lower-left corner
    int taps = 0;

    void ResetTaps();

    void Awake() override;
    void Update() override;
    void Inspect(engine::Inspector& in) override;

private:
    void OnTap();
    void ShowTaps();
};

} // namespace sandbox
