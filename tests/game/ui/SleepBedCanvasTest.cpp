/*
 * Plays the way to bed from start to end: the sleeper walks to its door, opens it, walks to its
 * bed and taps the lie-down button. The pop-ups appear from the walking itself, so the tests hold
 * the joystick until one exists and then release it. That one tap changes several objects, and the
 * checks go through them in turn: bed, door, pop-ups, joystick, walker, sounds, notice and
 * sprites. A second test places the pop-up by hand and takes the sleeper away.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Joystick.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/PersonMovement.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/scenes/SleeperTemplates.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/OpenDoorCanvas.hpp"
#include "game/ui/SleepBedCanvas.hpp"
#include "support/SleeperFixture.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;

// The user's sleeper walks up into its door and opens it through the door buttons, then walks
// sideways to its bed and taps the lie-down button.
class SleepBedCanvasTest : public test::SleeperFixture {
protected:
    // The order matters: the room must exist before the door view can get its collider, and the
    // HUD needs its label before the notice is started.
    void SetUp() override {
        BuildRoom({}, [&] {
            bed = AddBed({2.05f, 1.0f}); // level with where the sleeper stops below the door
            door = AddDoor({0, 1.5f});
        });
        doorView = GiveDoorViewACollider(*door);
        ASSERT_NE(doorView, nullptr);
        if (!s.hud->personNotiText) { // the fixture's HUD may come without its labels
            engine::GameObject* line = Make("personNotiText", &s.hud->transform());
            s.hud->personNotiText = line->AddComponent<engine::Label>();
        }
        // Shows the notice beforehand, so finding it hidden after lying down proves that the tap
        // did it.
        s.hud->StartPersonNotitext(true);
        // With an empty purse, the later check for 0 shows that the first bed is free.
        sleeper->money = 0;
    }
    // Searches again on each call, because pop-ups come and go during the walk. Null means that
    // none is open, which is what the walking loops wait on.
    OpenDoorCanvas* DoorPopUp() { return doorView->GetComponentInChildren<OpenDoorCanvas>(); }
    SleepBedCanvas* BedPopUp() { return bed->gameObject().GetComponentInChildren<SleepBedCanvas>(); }

    KYRBedItemMono* bed = nullptr;
    KYRDoorItemMono* door = nullptr;
    engine::GameObject* doorView = nullptr;
};

TEST_F(SleepBedCanvasTest, LyingDownClosesTheOpenDoorHidesTheJoystickAndBuildsTheBed) {
    Hold({0, 1});
    // Walks until the pop-up appears, for at most 3 seconds. Releasing right after keeps the
    // sleeper in place while the door opens.
    ASSERT_TRUE(RunUntil([&] { return DoorPopUp() != nullptr; }, 3, kStep)) << "walked into the door";
    Release();
    Steps(1);
    ASSERT_TRUE(DoorPopUp()->openDoorButton->Tap());
    Seconds(1, kStep);
    // One unit to the right of its slot at x = 0. The pop-up stays with its close button showing,
    // and lying down later closes the door through it.
    ASSERT_EQ(door->transform().position(), (Vec3{1, 1.5f, 0})) << "the door slid open";
    EXPECT_TRUE(DoorPopUp()->closeDoorButton->gameObject().activeSelf());

    Hold({1, 0});
    ASSERT_TRUE(RunUntil([&] { return BedPopUp() != nullptr; }, 3, kStep)) << "walked into the bed";
    Release();
    Steps(1);
    PersonMovement* walker = Walker();
    // Taken just before the tap, since opening the door has already clicked once; the later check
    // compares only the difference.
    const size_t clicks = Plays("PlayClick", "clickSound");
    ASSERT_TRUE(BedPopUp()->SleepButton->Tap());
    // Checked before any step runs: the bed is built within the tap, whereas the door needs the
    // following second to slide back.
    EXPECT_EQ(bed->listItemCore[0]->CurrentName(), "bed1");
    EXPECT_EQ(sleeper->money, 0) << "the first bed costs nothing";
    Seconds(1, kStep);

    EXPECT_EQ(Plays("PlayClick", "clickSound"), clicks + 2) << "the lie-down button and the door's close";
    EXPECT_EQ(door->transform().position(), (Vec3{0, 1.5f, 0})) << "closed through its pop-up";
    EXPECT_EQ(LiveCount<OpenDoorCanvas>(), 0u);
    EXPECT_EQ(LiveCount<SleepBedCanvas>(), 0u);
    EXPECT_FALSE(joystick->gameObject().activeSelf());
    EXPECT_FALSE(walker->enabled()) << "no more fixed steps";
    EXPECT_FALSE(walker->boxCollider->enabled());
    EXPECT_TRUE(sleeper->isSleep);
    EXPECT_EQ(Plays("GoToBedSound", "bedSound"), 1u);
    EXPECT_FALSE(s.hud->personNotiText->gameObject().activeSelf()) << "the sleeper notice is hidden";
    EXPECT_EQ(walker->transform().position(), bed->transform().position()) << "the picture lies on the bed";

    // The sleeping picture: the head shows it, the body and the limbs are gone, the shadow stays.
    EXPECT_EQ(walker->headSprite->sprite, walker->sleepSprite);
    EXPECT_FALSE(walker->bodySprite->enabled());
    // Takes the addresses of the walker's members so the loop reads them in place. Both the
    // renderer and its object must be off for a limb, while the body is checked only for its
    // renderer.
    for (const auto* limb : {&walker->leftHandSprite, &walker->rightHandSprite, &walker->leftLegSprite,
                             &walker->rightLegSprite}) {
        EXPECT_FALSE((*limb)->enabled());
        EXPECT_FALSE((*limb)->gameObject().activeSelf());
    }
    EXPECT_TRUE(walker->shadowSprite->enabled());
    EXPECT_TRUE(walker->shadowSprite->gameObject().activeInHierarchy());

    // The joystick is gone, so the sleeper stays in bed whatever the input says.
    const Vec3 lying = SleeperAt();
    Hold({-1, 0});
    Steps(10);
    EXPECT_EQ(SleeperAt(), lying);
}

TEST_F(SleepBedCanvasTest, WithoutARegisteredSleeperTheButtonOnlyClicks) {
    // Made by hand under the bed, because without a sleeper nobody can walk up to it.
    engine::GameObject* go = engine::Instantiate(*Tmpl(SleeperTemplatePaths::kSleepBedPopUp),
                                                 bed->transform().position(), &bed->transform());
    // The step after the destroy lets it take effect, so the tap finds no sleeper any more.
    engine::Destroy(&sleeper->gameObject());
    Steps(1);
    const size_t clicks = Plays("PlayClick", "clickSound");
    ASSERT_TRUE(go->GetComponent<SleepBedCanvas>()->SleepButton->Tap());
    Steps(1);
    EXPECT_EQ(Plays("PlayClick", "clickSound"), clicks + 1);
    EXPECT_NE(BedPopUp(), nullptr) << "nothing to put to bed: the pop-up stays";
    EXPECT_TRUE(joystick->gameObject().activeSelf());
    // Still the empty bed: without a sleeper the tap neither builds the bed nor hides the
    // joystick.
    EXPECT_EQ(bed->listItemCore[0]->CurrentName(), "emptyBed");
}

} // namespace
