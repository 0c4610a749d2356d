// Scene loading: hearts charged or refreshed, a match refused without a heart, and the full-screen
// ad before every load.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/sdk/platform/AttributionEventSink.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"
#include "game/services/LoadScene.hpp"
#include "game/services/SaveTimePlay.hpp"
#include "game/ui/UnlimitedPanel.hpp"
#include "support/SdkFixture.hpp"

namespace {

// The clock's value when a test begins, in seconds since 1970. The two lengths below are also in
// seconds: one heart per 600, and 86,400 of unlimited play.
constexpr int T0 = 1'700'000'000;
constexpr int kInterval = 600;
constexpr int kPeriod = 86'400;

class LoadSceneTest : public test::SdkFixture {
protected:
    LoadSceneTest() {
        // Every scene carries the keepers that survive loads (the first one wins) and a loader.
        auto build = [this](engine::Scene& s) {
            s.CreateGameObject("Ads")->AddComponent<KYRAds>();
            s.CreateGameObject("SaveTimePlay")->AddComponentWith<SaveTimePlay>([](SaveTimePlay& c) {
                c.dayTimeToPlusPlay = kInterval;
                c.dayTimeToResetFree = kPeriod;
            });
            // Each scene build replaces this pointer, so after a load it names the loader of the
            // newest scene.
            loader = s.CreateGameObject("Loader")->AddComponent<LoadScene>();
            // Read when a scene is built and not when it is registered, which lets a test clear
            // the flag before calling Begin.
            if (withUnlimitedPanel) {
                engine::GameObject* panel = s.CreateGameObject("UnlimitedPanel");
                engine::GameObject* container = s.CreateGameObject("UnlimitedContainer", &panel->transform());
                // Starts hidden, so finding it active later proves that the offer was opened.
                container->SetActive(false);
                panel->AddComponentWith<UnlimitedPanel>(
                    [container](UnlimitedPanel& p) { p.UnlimitedContainer = container; });
            }
        };
        for (int index : {0, 1, 2})
            engine.context().Scenes().Register(index, "Scene" + std::to_string(index), build);
    }
    // The values go into the store before the scene loads, since the keeper reads them as it
    // starts.
    void Begin(const std::map<std::string, int>& stored, int scene = 0) {
        for (const auto& [k, v] : stored)
            prefs().SetInt(k, v);
        engine.context().Scenes().LoadSceneNow(scene);
        Seconds(0.2); // keepers start, the first ads load
    }
    // The unlikely default keeps a missing key from passing as a stored zero.
    int Stored(const char* key) { return prefs().GetInt(key, -12345); }
    int SceneIndex() { return engine.context().Scenes().CurrentBuildIndex(); }
    // Counts the events logged for an eligible full-screen ad, so a request is seen even when no
    // ad appears.
    size_t AdRequests() {
        return Quvel::Platform::AttributionEventSink::Instance().Count("af_inters_ad_eligible");
    }
    // Builds a stored state with n hearts whose regeneration base is baseAge seconds old.
    // Unlimited play is dated 1000 s back, well within its period, so passing free as 1 leaves it
    // running.
    std::map<std::string, int> Hearts(int n, int baseAge = 0, int free = 0) {
        return {{"currentTimePlay", n},
                {"dateTimeNow", T0 - baseAge},
                {"dateTimePrev", T0 - baseAge},
                {"dateTimePrev24h", T0 - 1000},
                {"is24hFree", free}};
    }

    LoadScene* loader = nullptr;
    bool withUnlimitedPanel = true;
};

TEST_F(LoadSceneTest, AMatchWithOneHeartSpendsItShowsTheAdThenLoads) {
    Begin(Hearts(1));
    loader->LoadSceneInBuildSetup(1);
    EXPECT_EQ(Stored("currentTimePlay"), 0) << "the heart is spent before the ad";
    EXPECT_EQ(AdRequests(), 1u);
    // The ad holds the load back: at 1.5 s the old scene is still current, and by 2.5 s the new
    // one is.
    Seconds(1.5);
    EXPECT_EQ(SceneIndex(), 0) << "the ad is still on screen";
    Seconds(1.0);
    EXPECT_EQ(SceneIndex(), 1);
    EXPECT_EQ(Stored("currentTimePlay"), 0);
}

TEST_F(LoadSceneTest, AMatchWithNoHeartOpensTheUnlimitedOfferAndLoadsNothing) {
    // A base 100 s old is 500 s short of a heart, so the check before the match cannot find one.
    Begin(Hearts(0, 100));
    auto* panel = engine::FindObjectOfType<UnlimitedPanel>();
    ASSERT_NE(panel, nullptr);
    loader->LoadSceneInBuildSetup(1);
    EXPECT_TRUE(panel->UnlimitedContainer->activeSelf());
    EXPECT_EQ(AdRequests(), 0u) << "no ad is shown";
    // Longer than the 2.5 s in which an allowed match loads, so a late load would be noticed.
    Seconds(3);
    EXPECT_EQ(SceneIndex(), 0);
    EXPECT_EQ(Stored("currentTimePlay"), 0);
    EXPECT_EQ(Stored("dateTimePrev"), T0 - 100) << "no refresh either";
}

// A heart that came due while the screen stayed open counts at the check, without a scene load.
TEST_F(LoadSceneTest, AHeartDueByNowLetsTheMatchStart) {
    Begin(Hearts(0, 100));
    // The base lies at T0 - 100, so this is exactly 600 s after it. One heart is returned, the
    // base moves to T0 + 500, and the match spends the heart again.
    engine.context().Clock().SetManual(T0 + kInterval - 100);
    loader->LoadSceneInBuildSetup(1);
    auto* panel = engine::FindObjectOfType<UnlimitedPanel>();
    EXPECT_FALSE(panel->UnlimitedContainer->activeSelf());
    EXPECT_EQ(Stored("currentTimePlay"), 0) << "regenerated, then spent";
    EXPECT_EQ(Stored("dateTimePrev"), T0 - 100 + kInterval);
    Seconds(2.5);
    EXPECT_EQ(SceneIndex(), 1);
}

TEST_F(LoadSceneTest, WithoutAnUnlimitedPanelARefusedMatchDoesNothingAtAll) {
    withUnlimitedPanel = false;
    Begin(Hearts(0));
    loader->LoadSceneInBuildSetup(2);
    // With no panel to open, the refusal must be silent: no load, no ad and no logged error.
    Seconds(3);
    EXPECT_EQ(SceneIndex(), 0);
    EXPECT_EQ(AdRequests(), 0u);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(LoadSceneTest, GoingHomeNeverSpendsAndFirstReturnsTheRegeneratedHearts) {
    Begin(Hearts(2), 1);
    SaveTimePlay::Instance()->dayTimeToPlusPlay = kInterval;
    // 1205 s make two whole intervals, so 2 hearts become 4. A charge for the load would leave 3.
    engine.context().Clock().SetManual(T0 + 2 * kInterval + 5);
    loader->LoadSceneInBuildSetup(0);
    EXPECT_EQ(Stored("currentTimePlay"), 4);
    Seconds(2.5);
    EXPECT_EQ(SceneIndex(), 0);
    EXPECT_EQ(Stored("currentTimePlay"), 4);
}

TEST_F(LoadSceneTest, UnlimitedPlayMakesAMatchFreeAndStillShowsTheAd) {
    Begin(Hearts(0, 0, 1));
    ASSERT_TRUE(SaveTimePlay::Instance()->is24hFree);
    // The keeper holds its own copy of the count, so the field and the store are changed together.
    SaveTimePlay::Instance()->currentTimePlay = 5; // as the unlock stores it
    prefs().SetInt("currentTimePlay", 5);
    loader->LoadSceneInBuildSetup(1);
    EXPECT_EQ(Stored("currentTimePlay"), 5);
    EXPECT_EQ(AdRequests(), 1u);
    Seconds(2.5);
    EXPECT_EQ(SceneIndex(), 1);
}

TEST_F(LoadSceneTest, TheLoadThatFindsUnlimitedPlayOverIsStillFreeButTheNextCosts) {
    Begin({{"currentTimePlay", 5},
           {"dateTimeNow", T0},
           {"dateTimePrev", T0},
           {"dateTimePrev24h", T0},
           {"is24hFree", 1}});
    // One second past the end of the period. The charge is decided while the free flag is still
    // set, and the refresh that follows clears it, so the count stays at 5 until the next match.
    engine.context().Clock().SetManual(T0 + kPeriod + 1);
    loader->LoadSceneInBuildSetup(1);
    EXPECT_EQ(Stored("currentTimePlay"), 5) << "charged (skipped) before the refresh ends unlimited play";
    EXPECT_EQ(Stored("is24hFree"), 0);
    Seconds(2.5);
    ASSERT_EQ(SceneIndex(), 1);
    // The loader used above belonged to the scene that was just replaced, so the new scene's one
    // is fetched.
    loader = engine::FindObjectOfType<LoadScene>();
    loader->LoadSceneInBuildSetup(2);
    EXPECT_EQ(Stored("currentTimePlay"), 4);
}

TEST_F(LoadSceneTest, AFailedAdStillLoadsTheScene) {
    Quvel::Platform::LocalAdSettings s;
    // Makes the full-screen ad fail. It is set before Begin, where the first ads load.
    s.interstitial = false;
    Quvel::Platform::LocalAdNetwork::Instance().ApplySettings(s);
    Begin(Hearts(3));
    loader->LoadSceneInBuildSetup(2);
    // The heart is spent although no ad is shown, just as with a successful one.
    EXPECT_EQ(Stored("currentTimePlay"), 2);
    Frames(1);
    EXPECT_EQ(SceneIndex(), 2) << "requested inside the failed ad's callback, loaded at that frame's end";
}

TEST_F(LoadSceneTest, WithoutAPlayTimeKeeperNothingLoadsAndTheErrorSaysWhy) {
    // This scene has a loader but no keeper, so there is no heart count to check and the load must
    // stop with an error.
    engine.context().Scenes().Register(3, "Bare", [this](engine::Scene& s) {
        loader = s.CreateGameObject("Loader")->AddComponent<LoadScene>();
    });
    engine.context().Scenes().LoadSceneNow(3);
    loader->LoadSceneInBuildSetup(1);
    Seconds(3);
    EXPECT_EQ(SceneIndex(), 3);
    EXPECT_EQ(LogCount("[LoadScene] no SaveTimePlay is running", 0, engine::LogLevel::Error), 1u);
}

} // namespace
