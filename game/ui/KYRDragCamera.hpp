#pragma once
// Pans the object it sits on (normally the camera) by dragging with the primary pointer, so that the
// world point grabbed at the press stays under the pointer. A drag does not start or move while the
// pointer is over an on-screen control; a release ends it wherever it happens.
#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

class KYRDragCamera : public engine::Component {
public:
    ENGINE_COMPONENT(KYRDragCamera, engine::Component)

    engine::Vec2 mouseClickPos;   // world point under the pointer when the drag began
    engine::Vec2 mouseCurrentPos; // world point under the pointer this frame
    bool panning = false;
    // Editor markers only; the position is not limited by them.
    engine::Vec2 leftTop{-10, -10};
    engine::Vec2 bottomRight{10, 10};

    void Update() override;
    void Inspect(engine::Inspector& in) override;
};
