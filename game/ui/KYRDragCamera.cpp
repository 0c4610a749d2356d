#include "game/ui/KYRDragCamera.hpp"

#include "engine/core/Camera.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/ui/EventSystem.hpp"

void KYRDragCamera::Update() {
    const engine::Input& input = engine::Context::Current().InputState();
    // The pointer query walks every canvas: ask only when a press or a pan could move the camera.
    const bool wantsPan = input.pointerPressedThisFrame || panning;
    engine::EventSystem* events = wantsPan ? engine::EventSystem::current() : nullptr;
    const bool overControl = events && events->IsPointerOverGameObject();
    engine::Camera* camera = wantsPan ? engine::Camera::main() : nullptr;
    if (!overControl && camera && wantsPan) {
        if (!panning) {
            mouseClickPos = camera->ScreenToWorldPoint(input.pointerPosition).xy();
            panning = true;
        }
        mouseCurrentPos = camera->ScreenToWorldPoint(input.pointerPosition).xy();
        const engine::Vec2 d = mouseCurrentPos - mouseClickPos;
        transform().Translate({-d.x, -d.y, 0});
    }
    // Tested even over a control: a drag released over a button must not keep panning afterwards.
    if (input.pointerReleasedThisFrame) panning = false;
}

void KYRDragCamera::Inspect(engine::Inspector& in) {
    engine::Publish(in, "mouseClickPos", mouseClickPos);
    engine::Publish(in, "mouseCurrentPos", mouseCurrentPos);
    engine::Publish(in, "panning", panning);
    engine::Publish(in, "leftTop", leftTop);
    engine::Publish(in, "bottomRight", bottomRight);
}
