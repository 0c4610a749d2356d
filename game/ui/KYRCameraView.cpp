/*
 * Keeps one camera view per engine context and hands it out through Instance() once Awake has run.
 */
#include "game/ui/KYRCameraView.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"

namespace {
struct CameraViewStatics {
    engine::Ref<KYRCameraView> Instance;
};
} // namespace

KYRCameraView* KYRCameraView::Instance() {
    return engine::ContextLocal<CameraViewStatics>().Instance.Get();
}

void KYRCameraView::Awake() {
    // The lookup comes before the instance is published, so Instance() does not return this view
    // with its camera still unsearched.
    camera = gameObject().GetComponent<engine::Camera>();
    engine::ContextLocal<CameraViewStatics>().Instance = this;
}

void KYRCameraView::Inspect(engine::Inspector& in) {
    engine::Publish(in, "camera", camera);
}
