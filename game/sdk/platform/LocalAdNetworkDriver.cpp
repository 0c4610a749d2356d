/*
 * Drives the ad network from the frame loop and exposes its state to the inspector. Each Update
 * first mounts the overlay if the presentation calls for one, then ticks the network, so queued
 * notifications go out only while this component is being updated. Inspect works on the same
 * network instance: settings can be edited there, and the actions call straight into the network.
 */
#include "game/sdk/platform/LocalAdNetworkDriver.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/InspectAction.hpp"
#include "game/sdk/platform/AttributionEventSink.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"
#include "game/sdk/platform/LocalAdOverlay.hpp"

template <> struct engine::EnumNames<Quvel::Platform::RewardedOutcome> {
    static constexpr std::array names{"reward", "skip"};
};

namespace Quvel::Platform {

void LocalAdNetworkDriver::Update() {
    LocalAdNetwork& net = LocalAdNetwork::Instance();
    // Checked every frame, so a switch to interactive after start is still picked up. Going back
    // to automatic leaves the built overlay in place.
    if (net.Presentation() == AdPresentation::Interactive && !m_overlay)
        m_overlay = LocalAdOverlay::Build(&transform());
    net.Tick();
}

void LocalAdNetworkDriver::Inspect(engine::Inspector& in) {
    LocalAdNetwork& net = LocalAdNetwork::Instance();
    in.Record("settings", [&net](engine::Inspector& r) {
        // Editing works on a copy, so that changes reach the network through ApplySettings. The
        // comparison keeps a plain read from applying anything; changing loadSeconds from 1 to 2
        // makes the copy differ and hands over the whole struct.
        LocalAdSettings s = net.Settings();
        engine::Publish(r, "interstitial", s.interstitial);
        engine::Publish(r, "rewarded", s.rewarded);
        engine::Publish(r, "rewardedOutcome", s.rewardedOutcome);
        engine::Publish(r, "loadSeconds", s.loadSeconds);
        engine::Publish(r, "showSeconds", s.showSeconds);
        const LocalAdSettings& now = net.Settings();
        if (s.interstitial != now.interstitial || s.rewarded != now.rewarded ||
            s.rewardedOutcome != now.rewardedOutcome || s.loadSeconds != now.loadSeconds ||
            s.showSeconds != now.showSeconds)
            net.ApplySettings(s);
    });
    engine::PublishComputed(in, "showing", [&net] {
        // Stays a JSON null while no ad is on screen.
        nlohmann::json j;
        if (const auto& ad = net.Showing()) {
            j["kind"] = ad->kind == LocalAdKind::Interstitial ? "interstitial" : "rewarded";
            j["startedAt"] = ad->startedAt;
            j["showSeconds"] = ad->showSeconds;
        }
        return j;
    });
    engine::PublishComputed(in, "bannerVisible", [&net] { return net.VisibleBanner() != nullptr; });
    engine::PublishComputed(in, "queued", [&net] { return net.QueuedCount(); });
    engine::PublishComputed(in, "stats", [&net] {
        const auto& s = net.GetStats();
        return nlohmann::json{{"interstitialLoads", s.interstitialLoads}, {"rewardedLoads", s.rewardedLoads},
                              {"interstitialShows", s.interstitialShows}, {"rewardedShows", s.rewardedShows},
                              {"displayFailures", s.displayFailures},     {"delivered", s.delivered}};
    });
    engine::PublishComputed(in, "attributionEvents", [] {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& e : AttributionEventSink::Instance().Events())
            list.push_back(e.name);
        return list;
    });
    // The caller states the outcome here: true counts as watched to the end however little time
    // has passed, whereas the overlay's close button works it out from the clock.
    engine::PublishAction(in, "CloseShowingAd",
                          [&net](bool watchedToEnd) { net.CloseShowingAd(watchedToEnd); });
    engine::PublishAction(in, "SetInterstitialDisplayFailure",
                          [&net](bool fail) { net.SetDisplayFailure(LocalAdKind::Interstitial, fail); });
    engine::PublishAction(in, "SetRewardedDisplayFailure",
                          [&net](bool fail) { net.SetDisplayFailure(LocalAdKind::Rewarded, fail); });
}

} // namespace Quvel::Platform
