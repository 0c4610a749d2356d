#include "engine/core/Camera.hpp"

#include <vector>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

namespace {
// The cameras alive in a context, in creation order.
struct CameraRegistry {
    std::vector<Camera*> all;
};
} // namespace

Camera::Camera() {
    ContextLocal<CameraRegistry>().all.push_back(this);
}

Camera::~Camera() {
    if (Context* c = Context::CurrentOrNull()) std::erase(c->Local<CameraRegistry>().all, this);
}

Camera* Camera::main() {
    // Called several times a frame (pointer queries, views): with a single enabled camera, which is
    // the usual scene, that camera is the answer whatever its tag and place in the scene.
    Camera* only = nullptr;
    int eligible = 0;
    for (Camera* c : ContextLocal<CameraRegistry>().all)
        if (c->isActiveAndEnabled()) {
            only = c;
            if (++eligible > 1) break;
        }
    if (eligible <= 1) return only;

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

} // namespace engine
