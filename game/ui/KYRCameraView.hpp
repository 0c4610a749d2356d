#pragma once
// Publishes the scene's camera; item slots read its position to tell whether they are near the view.
// Singleton discipline: the last one created wins.
#include "engine/core/Camera.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

class KYRCameraView : public engine::Component {
public:
    ENGINE_COMPONENT(KYRCameraView, engine::Component)

    engine::Ref<engine::Camera> camera; // the camera on the same object, found on creation

    static KYRCameraView* Instance();

    void Awake() override;
    void Inspect(engine::Inspector& in) override;
};
