/*
 * Checks the pop-up that opens and closes a door: its two buttons, the door's slide, the sounds
 * and its own removal. SetUp builds a room with one door and gives the door's view a collider;
 * PopUpUnder then places the pop-up without any walking. Where it is placed matters, because the
 * pop-up has to find its door view from its parent, whether that is the view or the slot around
 * it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Button.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRDoorItemView.hpp"
#include "game/scenes/SleeperTemplates.hpp"
#include "game/ui/OpenDoorCanvas.hpp"
#include "support/SleeperFixture.hpp"

namespace {

using engine::Vec3;

class OpenDoorCanvasTest : public test::SleeperFixture {
protected:
    void SetUp() override {
        BuildRoom({}, [&] { door = AddDoor({3, 3}); });
        view = GiveDoorViewACollider(*door);
        ASSERT_NE(view, nullptr);
    }
    // The door pop-up as the sleeper's walking makes it: under `parent`, at its position.
    OpenDoorCanvas* PopUpUnder(engine::GameObject& parent) {
        engine::GameObject* go = engine::Instantiate(*Tmpl(SleeperTemplatePaths::kOpenDoorPopUp),
                                                     parent.transform().position(), &parent.transform());
        // One step lets the new pop-up start before a test reads its door view or taps a button.
        Steps(1);
        return go->GetComponent<OpenDoorCanvas>();
    }
    // Counts plays since the start of the test, so the totals are 1 after opening and 2 after
    // closing.
    size_t Clicks() { return Plays("PlayClick", "clickSound"); }
    size_t DoorSounds() { return Plays("PlayDoor", "doorSound"); }

    KYRDoorItemMono* door = nullptr;
    engine::GameObject* view = nullptr;
};

TEST_F(OpenDoorCanvasTest, OpenShowsTheCloseButtonAndCloseSlidesTheDoorBackAndRemovesThePopUp) {
    OpenDoorCanvas* popUp = PopUpUnder(*view);
    ASSERT_NE(popUp, nullptr);
    EXPECT_TRUE(popUp->openDoorButton->gameObject().activeInHierarchy());
    EXPECT_FALSE(popUp->closeDoorButton->gameObject().activeInHierarchy());
    EXPECT_EQ(popUp->DoorView(), view->GetComponent<KYRDoorItemView>());

    ASSERT_TRUE(popUp->openDoorButton->Tap());
    Seconds(1, kStep);
    // Opening slides the door one unit to the right, from x = 3 to x = 4. The slide takes time,
    // hence the second of steps after the tap.
    EXPECT_EQ(door->transform().position(), (Vec3{4, 3, 0}));
    EXPECT_FALSE(popUp->openDoorButton->gameObject().activeInHierarchy());
    EXPECT_TRUE(popUp->closeDoorButton->gameObject().activeInHierarchy());
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(DoorSounds(), 1u);

    ASSERT_TRUE(popUp->closeDoorButton->Tap());
    Seconds(1, kStep);
    EXPECT_EQ(door->transform().position(), (Vec3{3, 3, 0}));
    // Closing removes the pop-up itself, so popUp must not be used from here on.
    EXPECT_EQ(LiveCount<OpenDoorCanvas>(), 0u);
    EXPECT_EQ(Clicks(), 2u);
    EXPECT_EQ(DoorSounds(), 2u);
}

// A door whose collider sits on its slot gets its pop-up under the slot: the view is then found
// inside the slot rather than above the pop-up.
TEST_F(OpenDoorCanvasTest, PopUpUnderTheSlotFindsTheDoorViewInsideIt) {
    OpenDoorCanvas* popUp = PopUpUnder(door->gameObject());
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->DoorView(), view->GetComponent<KYRDoorItemView>());
    ASSERT_TRUE(popUp->openDoorButton->Tap());
    Seconds(1, kStep);
    EXPECT_EQ(door->transform().position(), (Vec3{4, 3, 0}));
}

} // namespace
