// The win screen: replay and home through the LoadScene on the panel.
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "game/services/LoadScene.hpp"
#include "game/ui/GameWinPanel.hpp"
#include "game/ui/KYRViewManagement.hpp"
#include "support/PanelFixture.hpp"

namespace {

// Opens the win panel in either mode, taps replay or back, and checks the click, the panel's
// visibility and the scene requested. Each case begins a new setup with ads that are refused, so
// the request is not held back until an ad has ended.
class GameWinPanelTest : public test::PanelFixture {
protected:
    void Start(bool ghostMode) {
        Setup setup;
        setup.ghost = ghostMode;
        setup.ads = NoAds(); // a requested load follows at once
        Begin(setup);
        KYRViewManagement::Show<GameWinPanel>(false);
    }
    GameWinPanel* win() { return ui.gameWinPanel; }
};

TEST_F(GameWinPanelTest, ButtonsLoadTheirScenes) {
    struct Case {
        bool ghostMode;
        bool replay;
        // Empty means that no scene load may be pending after the tap.
        std::optional<int> requested;
    };
    const Case cases[] = {
        {true, true, 2},
        {false, true, std::nullopt}, // the first mode replays nothing
        {true, false, 0},
        {false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << (c.ghostMode ? "second mode, " : "first mode, ") << (c.replay ? "replay" : "back"));
        Start(c.ghostMode);
        ASSERT_EQ(win()->loadScene.Get(), win()->gameObject().GetComponent<LoadScene>());
        // Begin runs once per case within the same test, so clicks are measured against a count
        // taken just before the tap.
        const size_t clicks = Clicks();
        ASSERT_TRUE((c.replay ? win()->replayButton : win()->backButton)->Tap());
        EXPECT_EQ(Clicks(), clicks + 1);
        EXPECT_EQ(win()->gameObject().activeSelf(), !c.replay) << "replay hides the panel";
        // The request is read before a frame runs, so it must be made within the tap itself.
        EXPECT_EQ(PendingScene(), c.requested);
        Frames(1);
    }
}

} // namespace
