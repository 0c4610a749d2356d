#pragma once
// The one place that talks to an advertisement provider. It owns the provider, starts it, shows
// banners, interstitials and rewarded videos on request, turns the provider's AdsServices events
// into one success-or-failure callback per request, and reports each step to LogAnalytic.
//
// Requests: exactly one of a request's two callbacks is called.
// - No ad ready: the failure callback is called at once, inside the show call, and a load starts.
//   A rewarded request with no rewarded video ready is served by an interstitial when one is ready
//   (and succeeds when it closes).
// - An ad shown: the callback runs on the main thread on a frame after the close (or display
//   failure) event: success for a closed interstitial, success for a rewarded video whose reward
//   event arrived before that frame, failure otherwise.
// - One request is tracked at a time: a show while another request is pending fails at once
//   (inside the call) and the pending request keeps its callbacks. Events of the other ad kind, or
//   with no request pending, are reported to analytics but settle nothing.
// Callbacks may start a new request: the finished one is cleared before its callback runs.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.hpp"
#include "game/sdk/IAdvertisement.hpp"
#include "game/sdk/LevelDifficulty.hpp"
#include "game/sdk/PersistentSingleton.hpp"

namespace Quvel::Ads {

class AdsManager : public Quvel::PersistentSingleton<AdsManager> {
public:
    ENGINE_COMPONENT(AdsManager, engine::Component)

    static constexpr const char* BannerAdType = "banner";
    static constexpr const char* RewardedAdType = "rewarded_video";
    static constexpr const char* InterstitialAdType = "interstitial";

    using Callback = std::function<void()>;
    using ProviderFactory = std::function<std::unique_ptr<IAdvertisement>()>;

    // What makes the provider of managers created from now on in the running context; empty
    // restores the default, a MediationAds. (Tools and tests plug other providers in here.)
    static void SetProviderFactory(ProviderFactory factory);

    enum class RequestState { None, Showing, Closing };
    enum class AdKind { Interstitial, Rewarded };

    // The provider, owned by the manager; null after destruction.
    std::unique_ptr<IAdvertisement> _ads;
    // Callbacks of the request in progress (empty when none is).
    Callback OnReward;
    Callback OnFail;
    // The current advertisement counts as watched.
    bool _isFinishWatchAds = false;

    // Creation step: creates the provider, then registers as the persistent singleton.
    void Awake() override;
    // First frame: starts the provider (banner when it uses one, first interstitial and rewarded
    // loads), then binds the AdsServices events.
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pauseStatus) override;
    void Inspect(engine::Inspector& in) override;

    void ShowBanner();
    void HideBanner();
    bool IsInterstitialAdReady();
    bool IsRewardedAdReady();
    // `level`, `difficulty` and `where` only feed analytics.
    void ShowInterstitialAd(Callback onReward, Callback onFail, int level, LevelDifficulty difficulty,
                            const std::string& where);
    void ShowRewardedAd(Callback onReward, Callback onFail, int level, LevelDifficulty difficulty,
                        const std::string& where);
    void ShowBannerCustom() { ShowBanner(); }
    void ShowInterstitialAdCustom(Callback onReward, Callback onFail, int level, LevelDifficulty difficulty,
                                  const std::string& where) {
        ShowInterstitialAd(std::move(onReward), std::move(onFail), level, difficulty, where);
    }

    RequestState PendingState() const { return m_state; }
    AdKind PendingKind() const { return m_kind; }

private:
    void Setup();
    void InitEvents();
    // Whether the request refuses a new show (and fails it at once).
    bool RefuseWhilePending(const Callback& onFail, const char* what);
    void BeginRequest(AdKind kind, Callback onReward, Callback onFail);
    // The pending request of `kind` ends: the callback follows on a later frame.
    void BeginClosing(AdKind kind, bool displayFailed);
    bool Pending(AdKind kind) const { return m_state == RequestState::Showing && m_kind == kind; }
    engine::Routine CheckReward();

    void HandleInterstitialOpen();
    void HandleInterstitialClose();
    void HandleRewardedClose();
    void HandleRewardedRewarded();
    void HandleDisplayFailed(AdKind kind);

    RequestState m_state = RequestState::None;
    AdKind m_kind = AdKind::Interstitial;
    bool m_displayFailed = false;
};

} // namespace Quvel::Ads

template <> struct engine::EnumNames<Quvel::Ads::AdsManager::RequestState> {
    static constexpr std::array names{"None", "Showing", "Closing"};
};
template <> struct engine::EnumNames<Quvel::Ads::AdsManager::AdKind> {
    static constexpr std::array names{"Interstitial", "Rewarded"};
};
