/*
 * Places one ad provider behind show calls that end in a success or a failure callback. A request
 * moves from None to Showing in BeginRequest, to Closing when the provider reports a close or a
 * display failure, and back to None in CheckReward one frame later, where the callback is chosen.
 * There is one set of request fields, so a second request is refused until the first has settled.
 * Provider events arrive through the slots of AdsServices, which InitEvents connects once Start
 * has initialised the provider.
 */
#include "game/sdk/AdsManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Context.hpp"
#include "engine/core/Inspect.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "game/sdk/AdsServices.hpp"
#include "game/sdk/LogAnalytic.hpp"
#include "game/sdk/MediationAds.hpp"

namespace Quvel::Ads {

namespace {
// Kept per engine context and outside the manager, so a factory can be set before any manager
// exists.
struct AdsManagerStatics {
    AdsManager::ProviderFactory factory;
};
const char* KindName(AdsManager::AdKind k) {
    return k == AdsManager::AdKind::Interstitial ? AdsManager::InterstitialAdType
                                                 : AdsManager::RewardedAdType;
}
} // namespace

// Affects managers that wake up after this call; a provider already created is kept.
void AdsManager::SetProviderFactory(ProviderFactory factory) {
    engine::ContextLocal<AdsManagerStatics>().factory = std::move(factory);
}

void AdsManager::Awake() {
    // Runs before the base Awake sorts out duplicates, so a duplicate gets a provider too. Start
    // therefore has to check for destruction before initialising it.
    Setup();
    PersistentSingleton<AdsManager>::Awake();
}

void AdsManager::Setup() {
    auto& factory = engine::ContextLocal<AdsManagerStatics>().factory;
    // Without a factory the mediation provider is used. A factory may return null: the show calls
    // then behave as if no ad were ready and the banner calls do nothing.
    _ads = factory ? factory() : std::make_unique<MediationAds>();
}

void AdsManager::Start() {
    // A duplicate waiting for its end-of-frame destruction starts nothing.
    if (!_enabled || IsDestroyed() || !_ads) return;
    _ads->Init();
    if (_ads->UseBanner()) _ads->InitBanner();
    _ads->InitInterstitial();
    _ads->InitRewardedVideo();
    InitEvents();
}

// Each slot is assigned, not appended to, so the manager that runs Start last receives the events.
void AdsManager::InitEvents() {
    // Handlers hold a Ref: once the manager is gone a late event does nothing.
    engine::Ref<AdsManager> self(this);
    // Turns a member function into a handler that looks the manager up at the moment of the event.
    auto bind = [self](void (AdsManager::*handler)()) {
        return [self, handler] {
            if (AdsManager* m = self.Get()) (m->*handler)();
        };
    };
    AdsServices::OnInterstitialAdOpenEvent() = bind(&AdsManager::HandleInterstitialOpen);
    AdsServices::OnInterstitialAdCloseEvent() = bind(&AdsManager::HandleInterstitialClose);
    AdsServices::OnInterstitialAdReadyEvent() = [] { LogAnalytic::LogInterstitialAdApiCalledEvent(); };
    AdsServices::OnRewardedAdOpenEvent() = [] {
        LogAnalytic::LogRewardedAdDisplayedEvent();
        LogAnalytic::LogAdOpenCustomEvent(RewardedAdType);
    };
    AdsServices::OnRewardedAdCloseEvent() = bind(&AdsManager::HandleRewardedClose);
    AdsServices::OnRewardedAdReadyEvent() = [] { LogAnalytic::LogRewardedAdApiCalledEvent(); };
    // A rewarded video that fails to load is requested again here, while a missing interstitial is
    // requested when somebody tries to show one.
    AdsServices::OnRewardedAdLoadFailedEvent() = [self] {
        if (AdsManager* m = self.Get(); m && m->_ads) m->_ads->LoadRewardedVideo();
    };
    AdsServices::OnRewardedAdRewardedEvent() = bind(&AdsManager::HandleRewardedRewarded);
    AdsServices::OnInterstitialAdDisplayFailedEvent() = [self] {
        if (AdsManager* m = self.Get()) m->HandleDisplayFailed(AdKind::Interstitial);
    };
    AdsServices::OnRewardedAdDisplayFailedEvent() = [self] {
        if (AdsManager* m = self.Get()) m->HandleDisplayFailed(AdKind::Rewarded);
    };
}

void AdsManager::OnDestroy() {
    if (!_ads) return;
    _ads->OnDestroy();
    // Dropping the provider makes later calls take the same path as having none: nothing is ready
    // and banner calls are ignored.
    _ads.reset();
}

void AdsManager::OnApplicationPause(bool pauseStatus) {
    if (_ads) _ads->OnPause(pauseStatus);
}

void AdsManager::ShowBanner() {
    // The banner is initialised only if the provider uses one, so the same condition guards
    // showing and hiding it.
    if (_ads && _ads->UseBanner()) _ads->ShowBanner();
}

void AdsManager::HideBanner() {
    if (_ads && _ads->UseBanner()) _ads->HideBanner();
}

bool AdsManager::IsInterstitialAdReady() {
    return _ads && _ads->IsInterstitialReady();
}

bool AdsManager::IsRewardedAdReady() {
    return _ads && _ads->IsRewardedVideoReady();
}

// Returns true when the request was refused, after calling `onFail` inside the show call itself.
// The callback is taken by reference so that the caller still owns it when the request may go on.
bool AdsManager::RefuseWhilePending(const Callback& onFail, const char* what) {
    if (m_state == RequestState::None) return false;
    engine::Log::Debug("[AdsManager] {} refused: a {} request is still pending", what, KindName(m_kind));
    if (onFail) onFail();
    return true;
}

void AdsManager::BeginRequest(AdKind kind, Callback onReward, Callback onFail) {
    OnReward = std::move(onReward);
    OnFail = std::move(onFail);
    m_state = RequestState::Showing;
    m_kind = kind;
    // Clears what an earlier failed display left behind. The other outcome flag,
    // _isFinishWatchAds, is reset by the callers before they get here.
    m_displayFailed = false;
}

void AdsManager::ShowInterstitialAd(Callback onReward, Callback onFail, int level, LevelDifficulty difficulty,
                                    const std::string& where) {
    // Logged before the refusal check, so the call event counts attempts and not ads shown.
    LogAnalytic::LogInterstitialAdCallEvent();
    if (RefuseWhilePending(onFail, "interstitial")) return;
    _isFinishWatchAds = false;
    if (IsInterstitialAdReady()) {
        // State first: a provider may report synchronously from inside the show call.
        BeginRequest(AdKind::Interstitial, std::move(onReward), std::move(onFail));
        // Needs no null check, since a ready interstitial implies a provider.
        _ads->ShowInterstitial();
        LogAnalytic::LogAdShowMinorCustomEvent(InterstitialAdType, where);
        LogAnalytic::LogAdShowCustomEvent(InterstitialAdType, level, difficulty, where);
        return;
    }
    engine::Log::Debug("[AdsManager] no interstitial ready");
    // This request fails at once; the load is for the benefit of a later one.
    if (_ads) _ads->LoadInterstitial();
    if (onFail) onFail();
}

void AdsManager::ShowRewardedAd(Callback onReward, Callback onFail, int level, LevelDifficulty difficulty,
                                const std::string& where) {
    LogAnalytic::LogRewardedAdCallEvent();
    if (RefuseWhilePending(onFail, "rewarded video")) return;
    if (!IsRewardedAdReady()) {
        // An interstitial stands in for the missing video under the same callbacks, so closing it
        // counts as success and the caller cannot tell the difference. Both kinds of call event
        // are logged on this path.
        ShowInterstitialAd(std::move(onReward), std::move(onFail), level, difficulty, where);
        return;
    }
    _isFinishWatchAds = false;
    BeginRequest(AdKind::Rewarded, std::move(onReward), std::move(onFail));
    _ads->ShowRewardedVideo();
    LogAnalytic::LogAdShowMinorCustomEvent(RewardedAdType, where);
    LogAnalytic::LogAdShowCustomEvent(RewardedAdType, level, difficulty, where);
}

void AdsManager::HandleInterstitialOpen() {
    LogAnalytic::LogInterstitialAdDisplayedEvent();
    LogAnalytic::LogAdOpenCustomEvent(InterstitialAdType);
}

void AdsManager::HandleInterstitialClose() {
    LogAnalytic::LogAdCompleteCustomEvent(InterstitialAdType);
    if (!Pending(AdKind::Interstitial)) {
        engine::Log::Debug("[AdsManager] interstitial closed with no interstitial request showing; ignored");
        return;
    }
    // An interstitial has no reward event, so closing it is what counts as having watched it.
    _isFinishWatchAds = true;
    BeginClosing(AdKind::Interstitial, false);
}

void AdsManager::HandleRewardedClose() {
    if (!Pending(AdKind::Rewarded)) {
        engine::Log::Debug("[AdsManager] rewarded video closed with no rewarded request showing; ignored");
        return;
    }
    // Closing alone does not earn the reward, so the flag is left as it is. If the close comes in
    // frame 10 and the reward event later in that frame, CheckReward finds the flag set in frame
    // 11 and reports success; with no reward event it reports failure.
    BeginClosing(AdKind::Rewarded, false);
}

void AdsManager::HandleRewardedRewarded() {
    LogAnalytic::LogRewardedAdCompleteEvent();
    LogAnalytic::LogAdCompleteCustomEvent(RewardedAdType);
    // Also counts between the close event and the frame that settles the request.
    if (m_state != RequestState::None && m_kind == AdKind::Rewarded) _isFinishWatchAds = true;
}

void AdsManager::HandleDisplayFailed(AdKind kind) {
    // A failure that does not match the current request must not end it, so it is only logged.
    if (!Pending(kind)) {
        engine::Log::Debug("[AdsManager] {} display failure with no such request showing; ignored",
                           KindName(kind));
        return;
    }
    BeginClosing(kind, true);
}

// Shared end of a close and of a failed display. It records the result but calls nobody;
// CheckReward does that on the next frame.
void AdsManager::BeginClosing(AdKind kind, bool displayFailed) {
    m_state = RequestState::Closing;
    m_kind = kind;
    m_displayFailed = displayFailed;
    StartRoutine(CheckReward());
}

engine::Routine AdsManager::CheckReward() {
    // The wait gives a reward event that follows the close time to arrive, and keeps game
    // callbacks out of the provider's event call.
    co_await engine::NextFrame();
    // Only a request that is still closing may be settled; otherwise the callbacks are left alone.
    if (m_state != RequestState::Closing) co_return;
    // A failed display overrides the watched flag.
    const bool success = _isFinishWatchAds && !m_displayFailed;
    Callback onReward = std::move(OnReward);
    Callback onFail = std::move(OnFail);
    // A moved-from callback may still hold something, so both members are emptied explicitly.
    OnReward = nullptr;
    OnFail = nullptr;
    // Reset before the callbacks run, so a callback may start the next ad. Otherwise that request
    // would be refused as pending, and clearing the members afterwards would erase its callbacks.
    m_state = RequestState::None;
    engine::Log::Debug("[AdsManager] {} request ended: {}", KindName(m_kind),
                       success ? "success" : "failure");
    if (success) {
        if (onReward) onReward();
    } else if (onFail) {
        onFail();
    }
}

void AdsManager::Inspect(engine::Inspector& in) {
    engine::PublishComputed(in, "BannerAdType", [] { return std::string(BannerAdType); });
    engine::PublishComputed(in, "RewardedAdType", [] { return std::string(RewardedAdType); });
    engine::PublishComputed(in, "InterstitialAdType", [] { return std::string(InterstitialAdType); });
    engine::Publish(in, "_isFinishWatchAds", _isFinishWatchAds, false);
    engine::Publish(in, "pendingState", m_state, false);
    engine::Publish(in, "pendingKind", m_kind, false);
    engine::PublishComputed(in, "hasProvider", [this] { return _ads != nullptr; });
    engine::PublishAction(in, "ShowBanner", [this] { ShowBanner(); });
    engine::PublishAction(in, "HideBanner", [this] { HideBanner(); });
    engine::PublishAction(in, "IsInterstitialAdReady", [this] { return IsInterstitialAdReady(); });
    engine::PublishAction(in, "IsRewardedAdReady", [this] { return IsRewardedAdReady(); });
    // From the inspector the outcome is only logged.
    engine::PublishAction(in, "ShowInterstitialAd", [this](int level, int difficulty, std::string where) {
        ShowInterstitialAd([] { engine::Log::Info("[AdsManager] inspector interstitial: success"); },
                           [] { engine::Log::Info("[AdsManager] inspector interstitial: failure"); }, level,
                           static_cast<LevelDifficulty>(difficulty), where);
    });
    engine::PublishAction(in, "ShowRewardedAd", [this](int level, int difficulty, std::string where) {
        ShowRewardedAd([] { engine::Log::Info("[AdsManager] inspector rewarded: success"); },
                       [] { engine::Log::Info("[AdsManager] inspector rewarded: failure"); }, level,
                       static_cast<LevelDifficulty>(difficulty), where);
    });
}

} // namespace Quvel::Ads
