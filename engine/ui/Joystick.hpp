#pragma once
// The on-screen joystick: a round background (an Image on this object, which catches the press)
// with a `handle` child that follows the thumb.
//
// Output: Direction() = (Horizontal(), Vertical()), each in [-1, 1], x to the right and y UP (the
// world's way, not the canvas'). It comes from, in this order of precedence:
//   1. Input::joystickOverride while Input::joystickOverrideActive (scenarios);
//   2. a drag that began on the joystick (the pointer's offset from the centre, over the radius);
//   3. Input::keyAxis (keyboard / gamepad).
// Every source is shaped the same way: `axisOptions` drops the other axis; a vector whose length is
// at most `deadZone` reads zero; a longer vector than 1 is normalised; then snapping: a snapped axis
// reads -1, 0 or 1 — with both axes in use, x reads 0 within 22.5 degrees of straight up or down and
// y reads 0 within 22.5 degrees of straight left or right (eight directions when both snap); with a
// single axis in use a snapped axis is its sign. Values are computed when read, so a fixed step
// sees this frame's input.
// A joystick that is disabled or not active in the hierarchy reads (0, 0) and drops its drag.
// The handle shows the shaped, unsnapped vector, `handleRange` radii at full tilt; it should be
// anchored at the joystick's centre. In an unwatched run (PresentationSkipped) it moves only with
// the pointer's own presses and drags, not with the keys or the override.
#include <array>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

enum class AxisOptions : uint8_t { Both, Horizontal, Vertical };
template <> struct EnumNames<AxisOptions> {
    static constexpr std::array names{"Both", "Horizontal", "Vertical"};
};

class Joystick : public Component, public PointerHandler, public DragHandler {
public:
    ENGINE_COMPONENT(Joystick, Component)

    float deadZone = 0;
    float handleRange = 1;
    bool snapX = false;
    bool snapY = false;
    AxisOptions axisOptions = AxisOptions::Both;
    Ref<RectTransform> handle; // none: the first child with a RectTransform, found on Awake

    float Horizontal() const { return Direction().x; }
    float Vertical() const { return Direction().y; }
    Vec2 Direction() const;
    bool IsDragging() const { return m_dragging; }

    // Shaping and snapping of a raw vector, as described above.
    Vec2 Shape(Vec2 raw) const;
    Vec2 Snap(Vec2 shaped) const;

    // Builds a joystick under `parent` (an object below a canvas): background "joystick_base" and
    // handle "joystick_knob" sprites, `diameter` canvas units wide, its centre `position` away from
    // `anchor` of the parent.
    static Joystick* Create(Transform& parent, const std::string& name, Vec2 anchor, Vec2 position,
                            float diameter = 240);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    Vec2 ShapedInput() const;
    void Track(Vec2 screenPoint);
    void PlaceHandle();

    bool m_dragging = false;
    Vec2 m_dragRaw;
};

} // namespace engine
