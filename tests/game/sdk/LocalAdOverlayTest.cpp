// The window's ad: a full-screen house ad with a countdown and a close button, and the banner strip.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"
#include "game/sdk/platform/LocalAdOverlay.hpp"
#include "support/SdkFixture.hpp"

namespace {

using namespace Quvel::Platform;

// Builds a small game screen with one button behind the ad, then adds the ads facade, so that the
// tests can check both what the overlay shows and which taps still reach the game.
class LocalAdOverlayTest : public test::SdkFixture {
protected:
    LocalAdOverlayTest() {
        // Makes ads stay up until the close button is tapped, which these tests need to read the
        // countdown and choose when to close.
        LocalAdNetwork::Instance().SetPresentation(AdPresentation::Interactive);
        Make("EventSystem")->AddComponent<engine::EventSystem>();
        engine::GameObject* canvas = Make("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* button = Make("GameButton", &canvas->transform());
        // A 300 by 300 button around the canvas centre, so the point {360, 640} probed by the
        // tests falls on it whenever no ad is in the way.
        button->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 300});
        button->AddComponent<engine::Image>();
        gameButton = button->AddComponent<engine::Button>();
        Make("Ads")->AddComponent<KYRAds>();
        // Gives the facade time to load its ads and show its banner; the tests start from that
        // state.
        Seconds(0.2);
        overlay = engine::FindObjectOfType<LocalAdOverlay>(true);
    }
    engine::GameObject* Find(const std::string& path) {
        // Paths passed in are relative to the overlay's object, which itself sits below the
        // network's object.
        return scene().Find("[LocalAdNetwork]/[LocalAdOverlay]/" + path);
    }
    bool AdVisible() { return Find("Ad")->activeInHierarchy(); }
    std::string Countdown() { return Find("Ad/Countdown")->GetComponent<engine::Label>()->text; }
    bool TapClose() { return Find("Ad/CloseButton")->GetComponent<engine::Button>()->Tap(); }

    engine::Button* gameButton = nullptr;
    LocalAdOverlay* overlay = nullptr;
};

TEST_F(LocalAdOverlayTest, ARewardedAdIsGrantedOnlyWhenWatchedToTheEnd) {
    ASSERT_NE(overlay, nullptr);
    ASSERT_EQ(engine::EventSystem::current()->ButtonAt({360, 640}), gameButton)
        << "no ad: the game is reachable";
    // The ad left early comes first, so the second pass also shows that an ad can be loaded and
    // shown after one without a reward.
    for (bool watch : {false, true}) {
        int rewarded = 0, failed = 0;
        KYRAds::ShowRewardAds([&] { ++rewarded; }, [&] { ++failed; });
        Frames(2);
        ASSERT_TRUE(AdVisible());
        // The remaining time is rounded up. Two frames in, slightly less than 2 s are left and the
        // text says 2; after another second slightly less than 1 s is left and it says 1.
        EXPECT_EQ(Countdown(), "Reward in 2");
        EXPECT_EQ(engine::EventSystem::current()->ButtonAt({360, 640}), nullptr)
            << "the ad's backdrop covers the game's button";
        EXPECT_EQ(Find("Ad/AdBadge/Kind")->GetComponent<engine::Label>()->text, "Ad")
            << "it says it is an ad";
        EXPECT_FALSE(Find("Banner")->activeInHierarchy()) << "no banner over a full-screen ad";
        Seconds(watch ? 2.1 : 1.0);
        EXPECT_TRUE(AdVisible()) << "an interactive ad waits for the viewer";
        EXPECT_EQ(Countdown(), watch ? "Reward earned!" : "Reward in 1");
        ASSERT_TRUE(TapClose());
        // The close is reported on a later frame and then has to pass through the facade to the
        // callbacks.
        Frames(3);
        EXPECT_FALSE(AdVisible());
        EXPECT_TRUE(Find("Banner")->activeInHierarchy()) << "the banner comes back";
        // With the check after it, this makes sure that exactly one of the two callbacks runs, and
        // runs once.
        EXPECT_EQ(rewarded, watch ? 1 : 0) << "watched " << watch;
        EXPECT_EQ(failed, watch ? 0 : 1) << "watched " << watch;
        Seconds(0.2); // the next ad loads
    }
}

// The house ad speaks the device's language, as the game does.
TEST_F(LocalAdOverlayTest, TheHouseAdIsTranslated) {
    KYRLocalizationSystem::SetLanguageOverride("Spanish");
    KYRAds::ShowFullAds([] {}, [] {});
    Frames(2);
    ASSERT_TRUE(AdVisible());
    EXPECT_EQ(Find("Ad/AdBadge/Kind")->GetComponent<engine::Label>()->text, "Anuncio");
    EXPECT_EQ(Countdown(), "El anuncio termina en 2");
    EXPECT_EQ(Find("Ad/Tagline")->GetComponent<engine::Label>()->text,
              "Métete en la cama antes de que entre el fantasma.");
    // The override is static and not tied to this scene, so it is put back once the texts are
    // checked.
    KYRLocalizationSystem::SetLanguageOverride("English");
}

TEST_F(LocalAdOverlayTest, TheBannerStripFollowsTheBannerWithoutCatchingTaps) {
    engine::GameObject* banner = Find("Banner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy()) << "the facade showed the banner";
    const engine::Rect r = banner->GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_NEAR(r.w, 640, 0.5);
    EXPECT_NEAR(r.h, LocalAdOverlay::kBannerHeight, 0.5);
    // Canvas y grows downwards here, so the strip's lower edge is its y plus its height.
    EXPECT_NEAR(r.y + r.h, 1280, 0.5) << "at the bottom";
    for (engine::GameObject* hit : engine::EventSystem::current()->RaycastAll({360, 1240}))
        EXPECT_EQ(hit->Path().find("Banner"), std::string::npos) << hit->Path();
    KYRAds::ShowBanner();
    auto& net = LocalAdNetwork::Instance();
    // Hides the banner on the network directly, past the facade: the strip must follow the
    // network's state and not the facade's calls.
    net.HideBanner(net.VisibleBanner()->adUnitId);
    Frames(1);
    EXPECT_FALSE(banner->activeInHierarchy());
}

} // namespace
