#pragma once
// Our own advertisement network, standing in for a mediation SDK: banners, interstitials and
// rewarded ads per ad unit id, with the SDK's notifications.
//
// Behaviour, per the running context's LocalAdSettings:
// - A load answers after `loadSeconds` (unscaled): loaded when its kind fills, load failed ("no
//   fill") otherwise. A load for a unit that is loading or holds a ready ad does nothing. An empty
//   ad unit id fails.
// - A show of a ready ad consumes it and puts it on screen (displayed); one ad is on screen at a
//   time. Showing without a ready ad, while another is on screen, or with a display failure set for
//   the kind, reports display failed.
// - Automatic presentation (headless: tests, scenarios, the simulator): the ad closes by itself
//   after `showSeconds` (unscaled); a rewarded ad grants its reward first when `rewardedOutcome`
//   is reward. Interactive presentation (the window): whoever draws the ad calls CloseShowingAd.
// - Every notification is delivered on the main thread, on a frame later than the call that caused
//   it, by a driver component the network creates on first use ("[LocalAdNetwork]", survives
//   scene loads). Notifications of one frame keep the order in which they were raised.
// Settings apply to loads and shows that begin afterwards.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "game/sdk/platform/LocalAdSettings.hpp"

namespace Quvel::Platform {

class LocalAdNetworkDriver;

enum class LocalAdKind { Interstitial, Rewarded };
enum class BannerAnchor { TopCenter, BottomCenter };
enum class AdPresentation { Automatic, Interactive };

enum class AdNotification {
    BannerLoadFailed,
    InterstitialDisplayed,
    InterstitialLoaded,
    InterstitialLoadFailed,
    InterstitialDisplayFailed,
    InterstitialHidden,
    RewardedDisplayed,
    RewardedLoadFailed,
    RewardedLoaded,
    RewardedDisplayFailed,
    RewardedHidden,
    RewardedRewardReceived,
};
const char* NotificationName(AdNotification n);

struct AdNotificationInfo {
    std::string adUnitId;
    int errorCode = 0; // 0: none
    std::string errorMessage;
    std::string rewardLabel; // reward received only
    int rewardAmount = 0;
};

struct BannerState {
    std::string adUnitId;
    BannerAnchor anchor = BannerAnchor::BottomCenter;
    float width = 320; // density-independent pixels
    engine::Color background = engine::Color::Clear();
    bool visible = false;
};

struct ShowingAd {
    std::string adUnitId;
    LocalAdKind kind = LocalAdKind::Interstitial;
    double startedAt = 0;   // unscaled seconds since start
    double showSeconds = 0; // how long it runs when watched to the end
    uint64_t token = 0;
};

class LocalAdNetwork {
public:
    using Handler = std::function<void(const AdNotificationInfo&)>;
    using SubscriptionId = uint64_t;

    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorInvalidUnit = -1;
    static constexpr int kErrorNotReady = -23;
    static constexpr int kErrorAlreadyShowing = -24;
    static constexpr int kErrorDisplay = -5;

    // The running context's network.
    static LocalAdNetwork& Instance();

    void ApplySettings(const LocalAdSettings& settings);
    const LocalAdSettings& Settings() const { return m_settings; }
    // Makes every show of `kind` fail to display (the ad is consumed), until cleared.
    void SetDisplayFailure(LocalAdKind kind, bool fail);
    bool DisplayFailure(LocalAdKind kind) const { return m_displayFailure[Index(kind)]; }
    void SetPresentation(AdPresentation presentation) { m_presentation = presentation; }
    AdPresentation Presentation() const { return m_presentation; }

    // SDK operations.
    void SetSdkKey(const std::string& key);
    void InitializeSdk();
    bool IsInitialized() const { return m_initialized; }

    void CreateBanner(const std::string& adUnitId, BannerAnchor anchor);
    void SetBannerWidth(const std::string& adUnitId, float width);
    void SetBannerBackgroundColor(const std::string& adUnitId, engine::Color color);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    // The banner of that unit, when one was created.
    const BannerState* Banner(const std::string& adUnitId) const;
    // The first visible banner, if any (what the window draws).
    const BannerState* VisibleBanner() const;

    void LoadInterstitial(const std::string& adUnitId) { Load(LocalAdKind::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const {
        return IsReady(LocalAdKind::Interstitial, adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId) { Show(LocalAdKind::Interstitial, adUnitId); }
    void LoadRewardedAd(const std::string& adUnitId) { Load(LocalAdKind::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const {
        return IsReady(LocalAdKind::Rewarded, adUnitId);
    }
    void ShowRewardedAd(const std::string& adUnitId) { Show(LocalAdKind::Rewarded, adUnitId); }

    SubscriptionId Subscribe(AdNotification notification, Handler handler);
    void Unsubscribe(SubscriptionId id);
    size_t SubscriberCount() const { return m_subscribers.size(); }

    // The ad on screen, if any.
    const std::optional<ShowingAd>& Showing() const { return m_showing; }
    // Ends the ad on screen (interactive presentation); a rewarded ad grants its reward only when
    // `watchedToEnd`. Nothing happens when no ad is on screen.
    void CloseShowingAd(bool watchedToEnd);

    // Delivers what is due: called once per frame by the driver.
    void Tick();
    size_t QueuedCount() const { return m_queue.size(); }

    struct Stats {
        int interstitialLoads = 0, rewardedLoads = 0; // loads started
        int interstitialShows = 0, rewardedShows = 0; // ads put on screen
        int displayFailures = 0;
        int delivered = 0; // notifications delivered
    };
    const Stats& GetStats() const { return m_stats; }

private:
    struct Unit {
        LocalAdKind kind = LocalAdKind::Interstitial;
        bool loading = false;
        bool ready = false;
    };
    struct Entry {
        double due;
        uint64_t seq;
        uint64_t frame; // frame in which it was posted: delivered on a later one only
        std::function<void()> run;
    };
    struct Subscriber {
        SubscriptionId id;
        AdNotification notification;
        Handler handler;
    };

    static size_t Index(LocalAdKind k) { return k == LocalAdKind::Interstitial ? 0 : 1; }
    void Load(LocalAdKind kind, const std::string& adUnitId);
    bool IsReady(LocalAdKind kind, const std::string& adUnitId) const;
    void Show(LocalAdKind kind, const std::string& adUnitId);
    void FinishShowing(uint64_t token, bool watchedToEnd);
    // Queues a notification `delay` unscaled seconds from now.
    void Post(double delay, AdNotification n, AdNotificationInfo info);
    void PostAction(double delay, std::function<void()> run);
    void Deliver(AdNotification n, const AdNotificationInfo& info);
    void EnsureDriver();

    LocalAdSettings m_settings;
    bool m_displayFailure[2] = {false, false};
    AdPresentation m_presentation = AdPresentation::Automatic;
    bool m_initialized = false;
    std::map<std::string, Unit> m_units;
    std::map<std::string, BannerState> m_banners;
    std::optional<ShowingAd> m_showing;
    uint64_t m_nextToken = 1;
    std::vector<Entry> m_queue;
    uint64_t m_seq = 0;
    std::vector<Subscriber> m_subscribers;
    SubscriptionId m_nextSubscription = 1;
    engine::Ref<LocalAdNetworkDriver> m_driver;
    Stats m_stats;
};

} // namespace Quvel::Platform
