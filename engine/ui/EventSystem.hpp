#pragma once
// Routes the primary pointer to the UI, one per scene (`EventSystem::current()`).
//
// Runs early in Update (ExecutionOrder -1000), in every frame whatever the time scale (a paused
// game's panels still take taps). It reads the context's Input (this frame's press, movement and
// release of the primary pointer; touch and mouse already arrive as that one pointer) and:
// - raycasts the active canvases top-most first (see Canvas.hpp for the order) over the graphics
//   that are raycast targets; the top-most graphic under the press decides who gets the press
//   (the nearest PointerHandler at or above it) and the drag (the nearest DragHandler at or above);
// - a press and a release over the same handler make one click (a Button's tap), unless the press
//   became a drag: once the pointer has moved `dragThreshold` canvas units from the press (at once
//   for handlers that turn the threshold off) the drag handler gets OnBeginDrag, and a press handler
//   that is not the drag handler is cancelled (OnPointerUp, no click);
// - a press and a release in the same frame make one click too; each press is handled once.
// Handlers that have been destroyed, disabled or deactivated since the press get no more events.
// A back press (Input::backPressedThisFrame) goes to the scene's BackHandlers (BackHandler.hpp).
// While another EventSystem is current, this one does nothing.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace engine {

class Button;

class EventSystem : public Component {
public:
    ENGINE_COMPONENT(EventSystem, Component)

    float dragThreshold = 10; // reference-canvas units

    // The first enabled EventSystem of the running context, or nullptr when there is none.
    static EventSystem* current();

    // Whether the pointer (its current position) is over any raycast-target graphic of an active
    // canvas: "over a control".
    bool IsPointerOverGameObject() const;
    // The objects of every raycast-target graphic under `screenPoint` (reference-canvas
    // coordinates), top-most first.
    std::vector<GameObject*> RaycastAll(Vec2 screenPoint) const;
    // The Button a press at `screenPoint` would go to (the nearest enabled Button at or above the
    // top-most graphic there), or nullptr. It may be non-interactable.
    Button* ButtonAt(Vec2 screenPoint) const;
    bool IsDragging() const { return m_active && m_dragging; }

    int ExecutionOrder() const override { return -1000; }
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Inspect(Inspector& in) override;

private:
    void OfferBack();
    void Press(Vec2 p);
    void Move(Vec2 p);
    void Release(Vec2 p);
    void Cancel();

    PointerEventData m_data;
    Ref<Component> m_pressHandler;
    Ref<Component> m_dragHandler;
    bool m_active = false; // a press is being tracked
    bool m_dragging = false;
    bool m_eligibleForClick = false;
    Vec2 m_lastPosition;
};

} // namespace engine
