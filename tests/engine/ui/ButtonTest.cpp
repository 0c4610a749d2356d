/*
 * Pins down what a tap does when its listeners change the listener list while it runs, and when a
 * button must ignore taps. A tap works from the listeners present when it began: a removal takes
 * effect at once for those still waiting, while an addition waits for the next tap. The listeners
 * append tags to one shared vector, so the order of calls is what gets compared. The last test
 * follows the tint of the button's graphic instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.hpp"

namespace {

using UiScene = test::UiScene;

using engine::Button;
using engine::ListenerId;

class ButtonListeners : public test::UiScene {
protected:
    ButtonListeners() { button = Box("button", nullptr, {0, 0, 100, 100})->AddComponent<Button>(); }
    ListenerId Log(const std::string& tag) {
        // The tag is captured by value because the listener outlives this call.
        return button->onClick.AddListener([this, tag] { calls.push_back(tag); });
    }
    Button* button;
    std::vector<std::string> calls;
};

TEST_F(ButtonListeners, OneTapRunsEachListenerOnceInOrder) {
    Log("a");
    Log("b");
    EXPECT_TRUE(button->Tap());
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(button->Tap());
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(ButtonListeners, ListenerRemovedDuringTapBeforeItsTurnIsSkipped) {
    // Declared before the listener that captures it by reference. It holds the real id only once
    // the third listener is added, which is still before the tap.
    ListenerId c = 0;
    button->onClick.AddListener([&] {
        calls.push_back("a");
        button->onClick.RemoveListener(c);
    });
    Log("b");
    c = Log("c");
    button->Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(button->onClick.ListenerCount(), 2u);
}

TEST_F(ButtonListeners, ListenerRemovingItselfOrAnEarlierOneKeepsTheRestRunning) {
    ListenerId a = Log("a");
    ListenerId self = 0;
    self = button->onClick.AddListener([&] {
        calls.push_back("self");
        // The listener takes itself off while it is running and must be able to go on to the next
        // line. Removing the earlier listener as well shifts the list, yet the one after must be
        // neither skipped nor run twice.
        button->onClick.RemoveListener(self);
        button->onClick.RemoveListener(a);
    });
    Log("c");
    button->Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "self", "c"}));
    calls.clear();
    button->Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

TEST_F(ButtonListeners, ListenerAddedDuringTapFirstRunsOnTheNextTap) {
    bool added = false;
    button->onClick.AddListener([&] {
        calls.push_back("a");
        // Without the flag the second tap would add another late listener.
        if (!added) {
            added = true;
            Log("late");
        }
    });
    button->Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    button->Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "a", "late"}));
}

// The handler pattern of the game's buttons: a handler that clears its button and wires the next
// state's single handler.
TEST_F(ButtonListeners, RewiringInsideTheHandlerRunsOnlyTheOldHandlerThisTap) {
    // Both are declared first because each one's listener calls the other. The captures are
    // references, so they see the functions assigned below.
    std::function<void()> wireIdle, wireBusy;
    wireIdle = [&] {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&] {
            calls.push_back("idle");
            wireBusy();
        });
    };
    wireBusy = [&] {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&] {
            calls.push_back("busy");
            wireIdle();
        });
    };
    wireIdle();
    Log("second"); // removed by the first handler's rewiring before its turn
    button->Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"idle"}));
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
    button->Tap();
    button->Tap();
    EXPECT_EQ(calls, (std::vector<std::string>{"idle", "busy", "idle"}));
}

TEST_F(ButtonListeners, NestedTapUsesTheListenersRegisteredWhenItBegan) {
    int depth = 0;
    button->onClick.AddListener([&] {
        // The outer tap logs outer0 and raises depth to 1. The inner tap then logs outer1, b and
        // the added listener, and does not nest again. Back in the outer tap, b is left to run.
        calls.push_back("outer" + std::to_string(depth));
        if (depth++ == 0) {
            Log("added-before-inner");
            button->Tap();
        }
    });
    Log("b");
    button->Tap();
    // The inner tap sees the listener added just before it; the outer one does not.
    EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "b", "added-before-inner", "b"}));
}

TEST_F(ButtonListeners, RemoveUnknownAndClearOutsideATap) {
    ListenerId a = Log("a");
    // Just one listener has been added, so this id belongs to none.
    EXPECT_FALSE(button->onClick.RemoveListener(a + 100));
    EXPECT_TRUE(button->onClick.RemoveListener(a));
    EXPECT_FALSE(button->onClick.RemoveListener(a));
    Log("b");
    Log("c");
    button->onClick.RemoveAllListeners();
    EXPECT_EQ(button->onClick.ListenerCount(), 0u);
    button->Tap();
    EXPECT_TRUE(calls.empty());
}

struct IgnoreCase {
    const char* name;
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*make)(Button&);
};

class ButtonIgnoresTaps : public ButtonListeners, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(ButtonIgnoresTaps, ProgrammaticAndPointerTapsRunNothing) {
    // The pointer needs a graphic to hit. Without it the pointer tap would miss the button
    // whatever state it is in, and the check would prove nothing.
    button->gameObject().AddComponent<engine::Image>();
    Log("a");
    GetParam().make(*button);
    EXPECT_FALSE(button->Tap());
    Tap({50, 50});
    EXPECT_TRUE(calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, ButtonIgnoresTaps,
    ::testing::Values(IgnoreCase{"NotInteractable", [](Button& b) { b.interactable = false; }},
                      IgnoreCase{"Disabled", [](Button& b) { b.SetEnabled(false); }},
                      IgnoreCase{"Inactive", [](Button& b) { b.gameObject().SetActive(false); }},
                      IgnoreCase{"ParentInactive",
                                 [](Button& b) { b.transform().parent()->gameObject().SetActive(false); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiScene, PressedButtonTintsItsGraphicWhileHeld) {
    int taps = 0;
    Button* b = CountingButton("b", nullptr, {0, 0, 100, 100}, &taps);
    auto* img = b->gameObject().GetComponent<engine::Image>();
    // Pure red makes the multiplication visible: whatever the tint's green and blue, they stay 0,
    // and the red channel becomes the tint's own red.
    img->color = {1, 0, 0, 1};
    Frames(1);
    EXPECT_EQ(img->DrawnColor(), (engine::Color{1, 0, 0, 1}));
    Press({50, 50});
    EXPECT_TRUE(b->IsPressed());
    EXPECT_EQ(img->DrawnColor(), (engine::Color{b->pressedColor.r, 0, 0, 1}));
    Release({50, 50});
    EXPECT_FALSE(b->IsPressed());
    EXPECT_EQ(img->DrawnColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(taps, 1);
    b->interactable = false;
    Frames(1);
    EXPECT_EQ(img->tint, b->disabledColor);
}

} // namespace
