/*
 * Checks two ways of moving a camera: a motor that follows a target outside a dead zone, stepped
 * by hand with FixedUpdate, and a pan by pointer drag, run through engine frames. The drag tests
 * share a fixture that builds the camera, an event system and one button. Each of them queues
 * pointer input, runs a frame so that the components react to it, and then compares the camera's
 * position or the world point under the pointer.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Input.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ui/CameraMotor.hpp"
#include "game/ui/KYRCameraView.hpp"
#include "game/ui/KYRDragCamera.hpp"
#include "support/EngineFixture.hpp"

namespace {

TEST(CameraMotorDeadZone, MovesOnlyAsFarAsPutsTheTargetOnTheBoxEdge) {
    struct Case {
        engine::Vec3 offset; // target minus camera
        engine::Vec3 move;   // expected camera move
    };
    // The rows imply a box reaching 0.15 to each side and 0.05 up and down: an offset of 0.25
    // exceeds it by 0.10, which is the expected move. An offset exactly on the edge moves nothing,
    // and a z offset of 7 is ignored.
    const Case cases[] = {
        {{0.10f, 0, 0}, {0, 0, 0}},     {{0.25f, 0, 0}, {0.10f, 0, 0}},   {{-0.25f, 0, 0}, {-0.10f, 0, 0}},
        {{0, -0.03f, 0}, {0, 0, 0}},    {{0, -0.08f, 0}, {0, -0.03f, 0}}, {{0.15f, 0.05f, 0}, {0, 0, 0}},
        {{1, 1, 7}, {0.85f, 0.95f, 0}},
    };
    engine::Engine e;
    engine::Context::Scope scope(e.context());
    e.context().Scenes().Register(0, "T", [](engine::Scene&) {});
    e.context().Scenes().LoadSceneNow(0);
    auto& scene = e.context().Scenes().Current();
    for (const Case& c : cases) {
        engine::GameObject* cam = scene.CreateGameObject("Camera");
        engine::GameObject* target = scene.CreateGameObject("Target");
        const engine::Vec3 start{2, 3, -10};
        cam->transform().SetPosition(start);
        target->transform().SetPosition(start + c.offset);
        auto* motor =
            cam->AddComponentWith<CameraMotor>([&](CameraMotor& m) { m.lookAt = &target->transform(); });
        motor->FixedUpdate();
        const engine::Vec3 moved = cam->transform().position() - start;
        EXPECT_NEAR(moved.x, c.move.x, 1e-5) << c.offset.x << "," << c.offset.y;
        EXPECT_NEAR(moved.y, c.move.y, 1e-5) << c.offset.x << "," << c.offset.y;
        // Compared exactly, unlike x and y: the motor must leave z alone, so no rounding is
        // allowed for.
        EXPECT_EQ(moved.z, 0);
    }
}

class DragCamera : public test::EngineFixture {
protected:
    DragCamera() {
        cameraObject = Make("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<engine::Camera>();
        view = cameraObject->AddComponent<KYRCameraView>();
        drag = cameraObject->AddComponent<KYRDragCamera>();
        Make("EventSystem")->AddComponent<engine::EventSystem>();
        // A control in the top-left corner of the screen: canvas x and y from 0 to 100.
        engine::GameObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* button = Make("Button", &canvas->transform());
        button->AddComponent<engine::RectTransform>()->Place({0, 0}, {50, 50}, {100, 100});
        button->AddComponent<engine::Image>();
        Frames(1);
    }
    engine::Input& input() { return engine.context().InputState(); }
    // Worked out from the camera's present position, so the result changes when either the pointer
    // or the camera moves.
    engine::Vec2 WorldUnderPointer() { return camera->ScreenToWorldPoint(input().pointerPosition).xy(); }
    engine::Vec3 CameraAt() { return cameraObject->transform().position(); }

    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    KYRCameraView* view = nullptr;
    KYRDragCamera* drag = nullptr;
};

TEST_F(DragCamera, CameraViewPublishesTheCameraOnItsObject) {
    EXPECT_EQ(KYRCameraView::Instance(), view);
    EXPECT_EQ(view->camera.Get(), camera);
}

TEST_F(DragCamera, DragKeepsTheGrabbedWorldPointUnderThePointer) {
    input().PointerDown({360, 640});
    Frames(1);
    const engine::Vec2 grabbed = WorldUnderPointer();
    EXPECT_TRUE(drag->panning);
    // The moves reverse direction, and each is compared with the point grabbed at the press, so an
    // error that built up from move to move would show.
    for (engine::Vec2 p : {engine::Vec2{400, 600}, engine::Vec2{500, 700}, engine::Vec2{200, 1000}}) {
        input().PointerMove(p);
        Frames(1);
        EXPECT_NEAR(WorldUnderPointer().x, grabbed.x, 1e-4);
        EXPECT_NEAR(WorldUnderPointer().y, grabbed.y, 1e-4);
    }
    // Only the net distance counts: the pointer went from x 360 to 200, and the camera moves right
    // by those 160 units.
    EXPECT_NEAR(CameraAt().x, 160 * camera->WorldPerCanvasUnit(), 1e-4) << "dragged 160 canvas units left";
    input().PointerUp({200, 1000});
    Frames(1);
    EXPECT_FALSE(drag->panning);
    const engine::Vec3 rest = CameraAt();
    input().PointerMove({600, 300});
    Frames(1);
    EXPECT_EQ(CameraAt(), rest);
}

TEST_F(DragCamera, DragStartingOverAControlDoesNotPan) {
    input().PointerDown({50, 50});
    Frames(1);
    EXPECT_FALSE(drag->panning);
    // The pointer leaves the button while still held, which must not start a pan either.
    input().PointerMove({300, 300});
    Frames(1);
    input().PointerUp({300, 300});
    Frames(1);
    EXPECT_EQ(CameraAt(), (engine::Vec3{0, 0, 0}));
}

// A drag released over a control ends there: moving the pointer afterwards must not pan.
TEST_F(DragCamera, ReleaseOverAControlEndsTheDrag) {
    input().PointerDown({360, 640});
    Frames(1);
    input().PointerMove({50, 50});
    Frames(1);
    input().PointerUp({50, 50});
    Frames(1);
    EXPECT_FALSE(drag->panning);
    const engine::Vec3 rest = CameraAt();
    input().PointerMove({600, 900});
    Frames(2);
    EXPECT_EQ(CameraAt(), rest);
}

} // namespace
