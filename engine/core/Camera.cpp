#include "engine/core/Camera.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

Camera* Camera::main() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    Scenes().Current().ForEachObject(
        [&](GameObject& g) {
            if (tagged) return;
            for (Camera* c : g.GetComponents<Camera>()) {
                if (!c->isActiveAndEnabled()) continue;
                if (!first) first = c;
                if (g.CompareTag("MainCamera")) {
                    tagged = c;
                    return;
                }
            }
        },
        false);
    return tagged ? tagged : first;
}

Vec3 Camera::ScreenToWorldPoint(Vec2 p) const {
    Vec3 c = transform().position();
    float k = WorldPerCanvasUnit();
    return {c.x + (p.x - kCanvasWidth / 2) * k, c.y - (p.y - kCanvasHeight / 2) * k, c.z};
}

Vec2 Camera::WorldToScreenPoint(Vec3 w) const {
    Vec3 c = transform().position();
    float k = WorldPerCanvasUnit();
    return {kCanvasWidth / 2 + (w.x - c.x) / k, kCanvasHeight / 2 - (w.y - c.y) / k};
}

void Camera::Inspect(Inspector& in) {
    Publish(in, "orthographicSize", orthographicSize);
    Publish(in, "backgroundColor", backgroundColor);
}

}  // namespace engine
