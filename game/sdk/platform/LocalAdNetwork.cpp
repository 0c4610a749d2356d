/*
 * Simulates an ad SDK inside the game: loads, displays and closings are timed entries in one
 * queue, and their results reach subscribers as notifications. Load and Show change the unit state
 * at once and post the outcome; Tick later takes out the entries that are due and runs them, and
 * Deliver calls the matching handlers. Because an entry runs only in a frame after the one it was
 * posted in, no caller is called back from inside its own request. A unit goes from loading to
 * ready to shown, with at most one ad on screen at a time.
 */
#include "game/sdk/platform/LocalAdNetwork.hpp"

#include <algorithm>

#include "engine/core/Context.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "game/sdk/QuvelServices.hpp"
#include "game/sdk/platform/LocalAdNetworkDriver.hpp"

namespace Quvel::Platform {

namespace {
const char* KindText(LocalAdKind k) {
    return k == LocalAdKind::Interstitial ? "interstitial" : "rewarded";
}
std::string Masked(const std::string& id) {
    return QuvelServices::MaskSecret(id);
}
double Now() {
    return engine::Time::UnscaledTimeSinceStart();
}
} // namespace

const char* NotificationName(AdNotification n) {
    switch (n) {
    case AdNotification::BannerLoadFailed:
        return "BannerLoadFailed";
    case AdNotification::InterstitialDisplayed:
        return "InterstitialDisplayed";
    case AdNotification::InterstitialLoaded:
        return "InterstitialLoaded";
    case AdNotification::InterstitialLoadFailed:
        return "InterstitialLoadFailed";
    case AdNotification::InterstitialDisplayFailed:
        return "InterstitialDisplayFailed";
    case AdNotification::InterstitialHidden:
        return "InterstitialHidden";
    case AdNotification::RewardedDisplayed:
        return "RewardedDisplayed";
    case AdNotification::RewardedLoadFailed:
        return "RewardedLoadFailed";
    case AdNotification::RewardedLoaded:
        return "RewardedLoaded";
    case AdNotification::RewardedDisplayFailed:
        return "RewardedDisplayFailed";
    case AdNotification::RewardedHidden:
        return "RewardedHidden";
    case AdNotification::RewardedRewardReceived:
        return "RewardedRewardReceived";
    }
    return "?";
}

LocalAdNetwork& LocalAdNetwork::Instance() {
    return engine::ContextLocal<LocalAdNetwork>();
}

// A load still waiting uses the new fill settings when it ends, but its delay stays as it was, and
// so do the length and outcome of an ad already showing with a scheduled close.
void LocalAdNetwork::ApplySettings(const LocalAdSettings& settings) {
    m_settings = settings;
    engine::Log::Debug(
        "[LocalAdNetwork] settings: interstitial {}, rewarded {}, rewardedOutcome {}, loadSeconds {}, "
        "showSeconds {}",
        settings.interstitial, settings.rewarded,
        settings.rewardedOutcome == RewardedOutcome::Reward ? "reward" : "skip", settings.loadSeconds,
        settings.showSeconds);
}

void LocalAdNetwork::SetDisplayFailure(LocalAdKind kind, bool fail) {
    m_displayFailure[Index(kind)] = fail;
}

void LocalAdNetwork::SetSdkKey(const std::string& key) {
    engine::Log::Debug("[LocalAdNetwork] SDK key {}", Masked(key));
}

void LocalAdNetwork::InitializeSdk() {
    m_initialized = true;
    EnsureDriver();
    engine::Log::Debug("[LocalAdNetwork] initialized");
}

void LocalAdNetwork::CreateBanner(const std::string& adUnitId, BannerAnchor anchor) {
    EnsureDriver();
    // No banner is made for an empty id. The failure is queued, so a handler that retries waits
    // loadSeconds between attempts.
    if (adUnitId.empty()) {
        Post(m_settings.loadSeconds, AdNotification::BannerLoadFailed,
             {adUnitId, kErrorInvalidUnit, "empty ad unit id", {}, 0});
        return;
    }
    BannerState& b = m_banners[adUnitId];
    const bool wasVisible = b.visible;
    // Width and background fall back to their defaults here and have to be set again by the
    // caller.
    b = BannerState{};
    b.adUnitId = adUnitId;
    b.anchor = anchor;
    // Re-creating a banner keeps it on screen only if it was shown; a new one starts hidden.
    b.visible = wasVisible;
    engine::Log::Debug("[LocalAdNetwork] banner {} created at {}", Masked(adUnitId),
                       anchor == BannerAnchor::TopCenter ? "top-center" : "bottom-center");
}

void LocalAdNetwork::SetBannerWidth(const std::string& adUnitId, float width) {
    if (auto it = m_banners.find(adUnitId); it != m_banners.end()) it->second.width = width;
}

void LocalAdNetwork::SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color) {
    if (auto it = m_banners.find(adUnitId); it != m_banners.end()) it->second.background = color;
}

void LocalAdNetwork::ShowBanner(const std::string& adUnitId) {
    auto it = m_banners.find(adUnitId);
    if (it == m_banners.end()) {
        engine::Log::Debug("[LocalAdNetwork] show banner {}: no such banner", Masked(adUnitId));
        return;
    }
    it->second.visible = true;
}

void LocalAdNetwork::HideBanner(const std::string& adUnitId) {
    if (auto it = m_banners.find(adUnitId); it != m_banners.end()) it->second.visible = false;
}

const BannerState* LocalAdNetwork::Banner(const std::string& adUnitId) const {
    auto it = m_banners.find(adUnitId);
    return it == m_banners.end() ? nullptr : &it->second;
}

const BannerState* LocalAdNetwork::VisibleBanner() const {
    for (const auto& [id, b] : m_banners)
        if (b.visible) return &b;
    return nullptr;
}

void LocalAdNetwork::Load(LocalAdKind kind, const std::string& adUnitId) {
    EnsureDriver();
    const AdNotification failed = kind == LocalAdKind::Interstitial ? AdNotification::InterstitialLoadFailed
                                                                    : AdNotification::RewardedLoadFailed;
    if (adUnitId.empty()) {
        Post(m_settings.loadSeconds, failed, {adUnitId, kErrorInvalidUnit, "empty ad unit id", {}, 0});
        return;
    }
    Unit& u = m_units[adUnitId];
    // One request per unit: a load that is running or already filled absorbs further calls, which
    // get no notification of their own.
    if (u.loading || u.ready) return;
    u.kind = kind;
    u.loading = true;
    (kind == LocalAdKind::Interstitial ? m_stats.interstitialLoads : m_stats.rewardedLoads) += 1;
    engine::Log::Debug("[LocalAdNetwork] load {} {}", KindText(kind), Masked(adUnitId));
    PostAction(m_settings.loadSeconds, [this, kind, adUnitId, failed] {
        Unit& unit = m_units[adUnitId];
        // Cleared before Deliver, since a handler may call Load again straight away and the check
        // above would drop that retry.
        unit.loading = false;
        const bool fills = kind == LocalAdKind::Interstitial ? m_settings.interstitial : m_settings.rewarded;
        if (fills) {
            // Set before Deliver so that a handler asking IsReady gets true.
            unit.ready = true;
            Deliver(kind == LocalAdKind::Interstitial ? AdNotification::InterstitialLoaded
                                                      : AdNotification::RewardedLoaded,
                    {adUnitId, 0, {}, {}, 0});
        } else {
            Deliver(failed, {adUnitId, kErrorNoFill, "no fill", {}, 0});
        }
    });
}

bool LocalAdNetwork::IsReady(LocalAdKind kind, const std::string& adUnitId) const {
    auto it = m_units.find(adUnitId);
    return it != m_units.end() && it->second.ready && it->second.kind == kind;
}

void LocalAdNetwork::Show(LocalAdKind kind, const std::string& adUnitId) {
    EnsureDriver();
    const bool inter = kind == LocalAdKind::Interstitial;
    const AdNotification failed =
        inter ? AdNotification::InterstitialDisplayFailed : AdNotification::RewardedDisplayFailed;
    // Failures are posted with delay 0, so they arrive in a later frame and not inside this call.
    auto fail = [&](int code, const char* why) {
        ++m_stats.displayFailures;
        engine::Log::Debug("[LocalAdNetwork] show {} {}: {}", KindText(kind), Masked(adUnitId), why);
        Post(0, failed, {adUnitId, code, why, {}, 0});
    };
    // This refusal and the next leave the unit as it was, so an ad that is loaded stays ready for
    // a later try.
    if (m_showing) return fail(kErrorAlreadyShowing, "another ad is on screen");
    if (!IsReady(kind, adUnitId)) return fail(kErrorNotReady, "no ad loaded");
    // Consumed before the forced failure as well; otherwise the unit would stay ready and a reload
    // requested by the failure handler would be ignored.
    m_units[adUnitId].ready = false;
    if (m_displayFailure[Index(kind)]) return fail(kErrorDisplay, "the ad could not be displayed");

    ShowingAd ad;
    ad.adUnitId = adUnitId;
    ad.kind = kind;
    ad.startedAt = Now();
    ad.showSeconds = m_settings.showSeconds;
    // Tells this showing apart from later ones. If ad 7 is closed by hand, its timer still fires,
    // finds no ad or ad 8, and FinishShowing ignores it.
    ad.token = m_nextToken++;
    m_showing = ad;
    (inter ? m_stats.interstitialShows : m_stats.rewardedShows) += 1;
    engine::Log::Debug("[LocalAdNetwork] show {} {}", KindText(kind), Masked(adUnitId));
    Post(0, inter ? AdNotification::InterstitialDisplayed : AdNotification::RewardedDisplayed,
         {adUnitId, 0, {}, {}, 0});
    // In any other mode no closing is scheduled, and the ad stays up until CloseShowingAd.
    if (m_presentation == AdPresentation::Automatic) {
        const uint64_t token = ad.token;
        // Decided now, so later settings do not alter this ad. An interstitial counts as watched,
        // though only rewarded ads make use of the value.
        const bool watched = inter || m_settings.rewardedOutcome == RewardedOutcome::Reward;
        PostAction(ad.showSeconds, [this, token, watched] { FinishShowing(token, watched); });
    }
}

void LocalAdNetwork::CloseShowingAd(bool watchedToEnd) {
    if (m_showing) FinishShowing(m_showing->token, watchedToEnd);
}

void LocalAdNetwork::FinishShowing(uint64_t token, bool watchedToEnd) {
    if (!m_showing || m_showing->token != token) return;
    const ShowingAd ad = *m_showing;
    // The screen is free before the hidden notification goes out, so a handler of it can show
    // another ad.
    m_showing.reset();
    const bool inter = ad.kind == LocalAdKind::Interstitial;
    engine::Log::Debug("[LocalAdNetwork] {} {} closed{}", KindText(ad.kind), Masked(ad.adUnitId),
                       inter ? "" : (watchedToEnd ? ", reward granted" : " early, no reward"));
    // Posted ahead of the hidden entry; with equal due times the lower sequence number keeps the
    // reward first.
    if (!inter && watchedToEnd)
        Post(0, AdNotification::RewardedRewardReceived, {ad.adUnitId, 0, {}, "reward", 1});
    Post(0, inter ? AdNotification::InterstitialHidden : AdNotification::RewardedHidden,
         {ad.adUnitId, 0, {}, {}, 0});
}

LocalAdNetwork::SubscriptionId LocalAdNetwork::Subscribe(AdNotification notification, Handler handler) {
    const SubscriptionId id = m_nextSubscription++;
    m_subscribers.push_back({id, notification, std::move(handler)});
    return id;
}

void LocalAdNetwork::Unsubscribe(SubscriptionId id) {
    std::erase_if(m_subscribers, [id](const Subscriber& s) { return s.id == id; });
}

void LocalAdNetwork::Post(double delay, AdNotification n, AdNotificationInfo info) {
    PostAction(delay, [this, n, info = std::move(info)] { Deliver(n, info); });
}

// A negative delay counts as 0. The frame and sequence numbers stored with the entry drive Tick's
// choice and its order.
void LocalAdNetwork::PostAction(double delay, std::function<void()> run) {
    EnsureDriver();
    m_queue.push_back({Now() + std::max(0.0, delay), m_seq++, engine::Time::FrameCount(), std::move(run)});
}

void LocalAdNetwork::Deliver(AdNotification n, const AdNotificationInfo& info) {
    ++m_stats.delivered;
    // Copies: a handler may subscribe or unsubscribe while it runs.
    std::vector<Handler> handlers;
    // A handler removed during this delivery still runs in it, and one added waits for the next
    // notification. The count above rises even without subscribers.
    for (const auto& s : m_subscribers)
        if (s.notification == n) handlers.push_back(s.handler);
    for (auto& h : handlers)
        h(info);
}

void LocalAdNetwork::Tick() {
    const double now = Now();
    const uint64_t frame = engine::Time::FrameCount();
    std::vector<Entry> due;
    // Entries that stay keep their order at the front, and due ones go to the back. With now at
    // 12.0, an entry due at 11.5 from an earlier frame is taken, while one posted this frame waits
    // however small its delay. The tolerance absorbs floating-point rounding.
    auto split = std::stable_partition(m_queue.begin(), m_queue.end(), [&](const Entry& e) {
        return !(e.frame < frame && e.due <= now + 1e-9);
    });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(m_queue.end()));
    // The due entries leave the queue before they run, because running them can post new ones and
    // reallocate it.
    m_queue.erase(split, m_queue.end());
    // The queue holds posting order, not time order: a 5 second entry posted before a 1 second one
    // must run after it when both fall due in the same tick.
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (Entry& e : due)
        e.run();
}

// Called wherever work may be queued, so the driver exists whichever call comes first. Its object
// starts in the current scene and is marked to outlast it, as the queue spans scene loads.
void LocalAdNetwork::EnsureDriver() {
    if (m_driver) return;
    engine::GameObject* go = engine::Scenes().Current().CreateGameObject("[LocalAdNetwork]");
    m_driver = go->AddComponent<LocalAdNetworkDriver>();
    engine::DontDestroyOnLoad(go);
}

} // namespace Quvel::Platform
