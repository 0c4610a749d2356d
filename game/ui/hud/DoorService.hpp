#pragma once
// The HUD's door service (sleeper side of both match HUDs): a free tap repairs the door for
// `timeToServiceDoor` seconds (10) and makes the button unavailable for 60; the dial empties and
// the label counts the whole seconds down meanwhile.
//
// It runs on the owner's published fields (Fields): `timeToUnableService` is the cooldown left
// (-1 idle), `timeToServiceDoorTemp` the repair left (reset to the full repair while idle), and
// `isServiceButtonClicked` is true while the repair runs (the door's view repairs the door while
// it is true). Each frame:
// - idle: dial and label hidden; the button's one tap handler wired (once, on entering idle);
// - running: both timers count down; the repair flag follows the repair left; dial = cooldown left
//   / 60; label = whole seconds left (cut toward zero); no tap handler. In the frame the cooldown
//   reaches 0 or less the flag drops, the cooldown turns idle and the handler is wired again.
#include "engine/core/Object.hpp"
#include "game/ui/hud/Countdown.hpp"
#include "game/ui/hud/ShownText.hpp"
#include "game/ui/hud/TapSlot.hpp"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

namespace hud {

class DoorService {
public:
    static constexpr float kCooldown = 60; // seconds the button stays unavailable after a tap

    // The owner's published fields that the service runs on.
    struct Fields {
        engine::Ref<engine::Button>& button;   // serviceButton
        engine::Ref<engine::Label>& countText; // serviceCountText
        engine::Ref<engine::Image>& dial;      // serviceImageChild
        float& repairSeconds;                  // timeToServiceDoor
        float& cooldownLeft;                   // timeToUnableService
        float& repairLeft;                     // timeToServiceDoorTemp
        bool& repairing;                       // isServiceButtonClicked
    };
    template <class Panel> static Fields FieldsOf(Panel& p) {
        return {p.serviceButton,       p.serviceCountText,      p.serviceImageChild,     p.timeToServiceDoor,
                p.timeToUnableService, p.timeToServiceDoorTemp, p.isServiceButtonClicked};
    }

    // `onTap`: the owner's tap handler, which calls OnTap.
    template <class C>
    DoorService(Fields fields, C* owner, void (C::*onTap)())
        : m_f(fields), m_tap(fields.button, owner, onTap) {}

    // The owner's first-frame step: idle.
    void Reset() { Countdown(m_f.cooldownLeft).Clear(); }
    void Update(float dt);
    // The tap: click sound and animation, the repair starts, the dial and label show, and the button
    // takes no further tap (a second tap before the next frame must not restart the cooldown).
    void OnTap();

private:
    void ShowDial(bool shown);

    Fields m_f;
    TapSlot m_tap;
    ShownText m_count{ShownText::Decimal};
};

} // namespace hud
