/*
 * Shows an error banner on request and hides it again from a routine. Awake stores the component
 * in a slot of the current engine context, where Instance() finds it, and takes the banner from
 * its child objects. Without a banner, ShowAdsError still starts the routine, which then changes
 * nothing.
 */
#include "game/ui/LoadAdsErrorBanner.hpp"

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Time.hpp"

namespace {
struct LoadAdsErrorBannerStatics {
    engine::Ref<LoadAdsErrorBanner> Instance;
};
} // namespace

LoadAdsErrorBanner* LoadAdsErrorBanner::Instance() {
    return engine::ContextLocal<LoadAdsErrorBannerStatics>().Instance.Get();
}

void LoadAdsErrorBanner::Awake() {
    engine::ContextLocal<LoadAdsErrorBannerStatics>().Instance = this;
    // The child count is checked first, so an object without children leaves ErrorBanner unset
    // instead of asking for child 0.
    if (transform().childCount() > 0) ErrorBanner = &transform().GetChild(0)->gameObject();
}

void LoadAdsErrorBanner::ShowAdsError() {
    if (engine::GameObject* banner = ErrorBanner.Get()) banner->SetActive(true);
    StartRoutine(WaitAndHide());
}

engine::Routine LoadAdsErrorBanner::WaitAndHide() {
    // While paused a 1-second wait would never end: the banner only flashes then.
    const float wait = engine::Time::TimeScale() == 0 ? 0.0f : kShowSeconds;
    co_await engine::WaitForSeconds(wait);
    // The reference is read again after the wait, because the banner object may have gone in the
    // meantime.
    if (engine::GameObject* banner = ErrorBanner.Get()) banner->SetActive(false);
}

void LoadAdsErrorBanner::Inspect(engine::Inspector& in) {
    engine::Publish(in, "ErrorBanner", ErrorBanner);
    engine::PublishAction(in, "ShowAdsError", [this] { ShowAdsError(); });
}
