/*
 * Stands in for an ad network in manager tests. UseFakeProvider installs a factory and hands the
 * test the state that each fake writes to, so the test can steer readiness and read the calls. It
 * must run before the manager is created.
 */
#pragma once
// A provider whose readiness the test sets and whose calls it records; it raises no events (the
// test raises AdsServices events itself).
#include <memory>
#include <string>
#include <vector>

#include "game/sdk/AdsManager.hpp"
#include "game/sdk/IAdvertisement.hpp"

namespace test {

// Lives apart from the provider so that the test can still read it after the manager has destroyed
// the provider.
struct FakeAdsState {
    bool interstitialReady = false;
    bool rewardedReady = false;
    bool useBanner = true;
    // Method names in call order. Readiness queries are not recorded, so polling does not fill the
    // list.
    std::vector<std::string> calls;
    int destroyed = 0;

    // Compares whole names, so "Init" does not count "InitBanner".
    size_t CountCalls(const std::string& name) const {
        size_t n = 0;
        for (const auto& c : calls)
            n += c == name;
        return n;
    }
};

class FakeAdvertisement : public Quvel::IAdvertisement {
public:
    explicit FakeAdvertisement(std::shared_ptr<FakeAdsState> s) : m_s(std::move(s)) {}
    // There is no configuration record behind the fake, so callers get null.
    Quvel::IConfigureData* ConfigureData() override { return nullptr; }
    bool UseBanner() const override { return m_s->useBanner; }
    void Init() override { m_s->calls.push_back("Init"); }
    void InitBanner() override { m_s->calls.push_back("InitBanner"); }
    void ShowBanner() override { m_s->calls.push_back("ShowBanner"); }
    void HideBanner() override { m_s->calls.push_back("HideBanner"); }
    void InitInterstitial() override { m_s->calls.push_back("InitInterstitial"); }
    bool IsInterstitialReady() override { return m_s->interstitialReady; }
    void LoadInterstitial() override { m_s->calls.push_back("LoadInterstitial"); }
    void ShowInterstitial() override {
        m_s->calls.push_back("ShowInterstitial");
        // Showing uses up the ad, so the test must set the flag again before another can be shown.
        m_s->interstitialReady = false;
    }
    void InitRewardedVideo() override { m_s->calls.push_back("InitRewardedVideo"); }
    bool IsRewardedVideoReady() override { return m_s->rewardedReady; }
    void LoadRewardedVideo() override { m_s->calls.push_back("LoadRewardedVideo"); }
    void ShowRewardedVideo() override {
        m_s->calls.push_back("ShowRewardedVideo");
        m_s->rewardedReady = false;
    }
    void OnPause(bool pause) override { m_s->calls.push_back(pause ? "OnPause(true)" : "OnPause(false)"); }
    void OnDestroy() override { ++m_s->destroyed; }

private:
    // Shared with the factory and the test, so whichever goes last frees it.
    std::shared_ptr<FakeAdsState> m_s;
};

// Makes every manager created from now on use a fake provider sharing `state`.
inline std::shared_ptr<FakeAdsState> UseFakeProvider() {
    auto state = std::make_shared<FakeAdsState>();
    Quvel::Ads::AdsManager::SetProviderFactory(
        [state] { return std::make_unique<FakeAdvertisement>(state); });
    return state;
}

} // namespace test
