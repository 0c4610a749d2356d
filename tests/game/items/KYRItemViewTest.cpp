/*
 * Checks what item views show and play: sprites, sounds, the door's slider and repair marker, the
 * door's slide, floating earnings and explosions. Most tests add a slot and tick it once, which
 * makes the layer take a view from the pool and fill it from the record. Others take a pooled
 * object directly and run frames to follow its animation. Because pooled objects are handed out
 * again, several tests also check that a reused one is reset and has not gathered extra children.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioJournal.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/items/CoinFloatingTextParent.hpp"
#include "game/items/EffectBurst.hpp"
#include "game/items/HealthSliderParent.hpp"
#include "game/items/ItemTemplates.hpp"
#include "game/items/KYBBedItemConfig.hpp"
#include "game/items/KYRBoosterItemConfig.hpp"
#include "game/items/KYRDoorItemConfig.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRDoorItemView.hpp"
#include "game/items/KYRFridgeItemConfig.hpp"
#include "game/items/KYRGamingItemConfig.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/items/KYRItemView.hpp"
#include "game/items/KYRItemViewClick.hpp"
#include "game/items/KYRRecoveryItemMono.hpp"
#include "game/items/KYRServiceItemConfig.hpp"
#include "game/items/KYRStoneCoinItemConfig.hpp"
#include "game/items/KYRWeaponItemConfig.hpp"
#include "game/services/KYRPoolingGameItem.hpp"
#include "game/services/KYRPoolingGameManager.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "support/GameSpineFixture.hpp"

namespace {

using engine::Vec3;

// Item views loaded by their slots, ticked by hand (the slot manager's own tick is off).
class ItemView : public test::GameSpineFixture {
protected:
    void SetUp() override {
        Build([&] {
            s = AddServices();
            s.slots->SetEnabled(false);
            sleeper = AddPlayer("1", {0, -3, 0}, false);
        });
        Frames(1);
    }
    // Returns a slot that has already had one tick. Tests that count ticks must include it, and
    // tests that need to change something before the view loads call AddSlot themselves.
    template <class T = KYRItemMono> T* Slot(const std::string& record, Vec3 at = {}) {
        T* slot = AddSlot<T>("1", at, {record});
        Frames(1);
        slot->DoUpdate(0.6f); // a visible slot loads its view on its tick
        return slot;
    }
    static KYRItemMonoLayer& Layer(KYRItemMono* slot) { return *slot->listItemCore[0]; }
    // Returns a plain pointer, null while no view is loaded. Fetch it again after anything that
    // reloads the view.
    static KYRItemView* View(KYRItemMono* slot) { return Layer(slot).view.Get(); }
    // The count is cumulative, so a test that wants the plays of one step has to compare with a
    // count taken before it.
    size_t Plays(const char* clip) { return engine::AudioJournal::Current().Count(clip); }

    test::SpineServices s;
    KYRPlayer* sleeper = nullptr;
};

// Every record names a registered view template whose root carries an item view, and every
// picture the records and the shipped templates use is in the sprite atlas.
TEST_F(ItemView, EveryRecordHasAViewAndEverySpriteIsInTheAtlas) {
    engine::SpriteAtlas& atlas = engine::SpriteAtlas::Current();
    // Many records can share a template; the set makes the second half check each one once.
    std::set<std::string> viewTemplates;
    for (KYRItemConfig* record : s.registry->itemConfigs) {
        SCOPED_TRACE(record->name);
        // Every record has a thumbnail, so the list starts with it. The casts below add the extra
        // pictures of particular record types; a record that matches none of them is checked for
        // its thumbnail alone.
        std::vector<const engine::Sprite*> sprites{&record->thumnail};
        if (auto* r = dynamic_cast<KYBBedItemConfig*>(record))
            sprites.insert(sprites.end(), {&r->bedSprite, &r->spritePlus});
        if (auto* r = dynamic_cast<KYRStoneCoinItemConfig*>(record))
            sprites.insert(sprites.end(), {&r->stoneSprite, &r->spritePlus});
        if (auto* r = dynamic_cast<KYRGamingItemConfig*>(record)) sprites.push_back(&r->spritePlus);
        if (auto* r = dynamic_cast<KYRWeaponItemConfig*>(record))
            sprites.insert(sprites.end(), {&r->weaponSprite, &r->bulletSprite});
        if (auto* r = dynamic_cast<KYRFridgeItemConfig*>(record)) sprites.push_back(&r->fridgeSprite);
        if (auto* r = dynamic_cast<KYRBoosterItemConfig*>(record)) sprites.push_back(&r->booterSprite);
        if (auto* r = dynamic_cast<KYRServiceItemConfig*>(record)) sprites.push_back(&r->serviceSprite);
        // Missing sprites are reported with EXPECT so that one run lists them all. A missing
        // template uses ASSERT instead, because the second half could not create an object from
        // it.
        for (const engine::Sprite* sprite : sprites)
            EXPECT_TRUE(atlas.Has(sprite->name)) << "\"" << sprite->name << "\"";
        ASSERT_NE(Tmpl(record->viewTemplate), nullptr) << record->viewTemplate;
        viewTemplates.insert(record->viewTemplate);
    }
    for (const std::string& path : viewTemplates) {
        SCOPED_TRACE(path);
        engine::GameObject* go = s.pool->GenerateObject(Tmpl(path), nullptr);
        // Looks at the root object itself, not its children, since the component has to sit there.
        EXPECT_NE(go->GetComponent<KYRItemView>(), nullptr);
        // The argument true includes inactive children, so pictures hidden at first are checked
        // too.
        for (engine::SpriteRenderer* r : go->GetComponentsInChildren<engine::SpriteRenderer>(true))
            EXPECT_TRUE(atlas.Has(r->sprite.name)) << r->sprite.name;
    }
    // These parts are named by constants, not by any record's viewTemplate, so the loop above does
    // not reach them.
    for (const char* part :
         {ItemTemplates::kCoinText, ItemTemplates::kEnergyText, ItemTemplates::kDoorSlider,
          ItemTemplates::kDoorRepairMarker, ItemTemplates::kBullet, ItemTemplates::kStun,
          ItemTemplates::kAttachBuiding, ItemTemplates::kUpgradeEffect, ItemTemplates::kBigExposion,
          ItemTemplates::kBulletExposion, ItemTemplates::kGhostDead}) {
        SCOPED_TRACE(part);
        ASSERT_NE(Tmpl(part), nullptr);
        engine::GameObject* go = s.pool->GenerateObject(Tmpl(part), nullptr);
        for (engine::SpriteRenderer* r : go->GetComponentsInChildren<engine::SpriteRenderer>(true))
            EXPECT_TRUE(atlas.Has(r->sprite.name)) << r->sprite.name;
    }
}

struct LookCase {
    const char* record;
    const char* sprite;
    bool putSound; // the put-object sound on load
};

class ItemViewLook : public ItemView, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ItemViewLook, ShowsTheRecordsPictureOnLoad) {
    const LookCase& c = GetParam();
    // Taken before the slot is added, because loading the view is what plays the sound.
    const size_t puts = Plays("putObjectSound");
    KYRItemMono* slot = Slot(c.record);
    ASSERT_NE(View(slot), nullptr);
    ASSERT_NE(View(slot)->Renderer(), nullptr);
    EXPECT_EQ(View(slot)->Renderer()->sprite.name, c.sprite);
    EXPECT_EQ(Plays("putObjectSound"), puts + (c.putSound ? 1 : 0));

    // A slot that scrolls back into view is filled (and sounds) again.
    slot->InVisible();
    slot->Visible();
    EXPECT_EQ(Plays("putObjectSound"), puts + (c.putSound ? 2 : 0));
}

// The last two entries, gaming1 and empty, are the silent ones. Record names double as test names,
// so they must be unique and consist of characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(
    Records, ItemViewLook,
    ::testing::Values(LookCase{"bed1", "bed", true}, LookCase{"stone1", "stone", true},
                      LookCase{"weapon1", "weapon", true}, LookCase{"door1", "door", true},
                      LookCase{"fridge1", "fridge", true}, LookCase{"booster", "booster", true},
                      LookCase{"service", "service", true}, LookCase{"gaming1", "gaming", false},
                      LookCase{"empty", "slot", false}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.record); });

TEST_F(ItemView, ClickOnTheItemOpensTheMenuOfTheLayerShowingItNow) {
    KYRItemMono* slot = Slot("stone1");
    Frames(1); // the view's first-frame step takes its click catcher
    auto* catcher = View(slot)->gameObject().GetComponentInChildren<KYRItemViewClick>();
    ASSERT_NE(catcher, nullptr);
    auto* button = catcher->gameObject().GetComponentInChildren<engine::Button>();
    ASSERT_NE(button, nullptr);

    int opened = 0;
    // Replaced after the catcher was wired in the frame above. The tap reaches the new function,
    // which shows that the catcher reads onClick when clicked and keeps no earlier copy.
    View(slot)->onClick = [&] { ++opened; }; // the opener of this moment is the one called
    EXPECT_TRUE(button->Tap());
    EXPECT_EQ(opened, 1);

    // Overwrites the counting function set above, so the next click opens the real build menu.
    Layer(slot).LoadView(true); // the layer wires its real opener again
    Frames(1);
    // Fetched again because the layer has reloaded its view since the first lookup.
    catcher = View(slot)->gameObject().GetComponentInChildren<KYRItemViewClick>();
    catcher->OnClickButton();
    EXPECT_TRUE(s.buildPanel->gameObject().activeSelf());
}

TEST_F(ItemView, DoorSliderShowsTheRecordsHealthUntilTheDoorsTick) {
    KYRItemConfig* door1 = s.registry->GetConfigWithName("door1");
    // Changed before the slot is added. With both values at 14, the checks could not show which of
    // them the slider uses at load.
    door1->health = 20; // differs from currentHealth (14), to tell the two apart
    // Added with AddSlot because the Slot helper would tick the door, which loads the view and
    // regenerates health too early.
    KYRItemMono* door = AddSlot<KYRDoorItemMono>("1", {}, {"door1"});
    Frames(1);
    Layer(door).core->BeAttached(5); // 9 of 14, before any view
    // Loads the view without a tick, so the slider shows the record's 20 as its maximum and the
    // damaged 14 - 5 = 9 as its value.
    door->Visible();
    auto* view = dynamic_cast<KYRDoorItemView*>(View(door));
    ASSERT_NE(view, nullptr);
    HealthSliderParent* slider = view->healthSliderParentScript.Get();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->MaxValue(), 20) << "the record's health at load";
    EXPECT_EQ(slider->Value(), 9);
    // The tick regenerates one point, 9 + 1 = 10, and also switches the slider's maximum to 14, so
    // the bar is filled to 10/14.
    door->DoUpdate(0.6f);
    EXPECT_EQ(slider->MaxValue(), 14) << "currentHealth from the door's tick on";
    EXPECT_EQ(slider->Value(), 10);
    EXPECT_FLOAT_EQ(slider->slider->normalizedValue(), 10.0f / 14);
}

TEST_F(ItemView, PooledDoorViewKeepsOneSliderAndOneMarker) {
    KYRItemMono* door = Slot<KYRDoorItemMono>("door1");
    KYRDoorItemView* first = dynamic_cast<KYRDoorItemView*>(View(door));
    ASSERT_NE(first, nullptr);
    // Each round returns the view to the pool and loads it again. A load that created its slider
    // or marker without looking for the existing one would leave four of each.
    for (int i = 0; i < 3; ++i) {
        door->InVisible();
        door->Visible();
    }
    auto* view = dynamic_cast<KYRDoorItemView*>(View(door));
    ASSERT_EQ(view, first) << "the pool hands the same view back";
    EXPECT_EQ(view->gameObject().GetComponentsInChildren<HealthSliderParent>(true).size(), 1u);
    size_t markers = 0;
    // Pooled objects carry the id of their template as key, which is how the markers are told
    // apart from everything else. Inactive ones are included because the marker is hidden when no
    // repair is running.
    for (KYRPoolingGameItem* item : engine::FindObjectsOfType<KYRPoolingGameItem>(true))
        if (item->key == Tmpl(ItemTemplates::kDoorRepairMarker)->id) ++markers;
    EXPECT_EQ(markers, 1u);
    EXPECT_EQ(view->healthSliderParentScript->Value(), 14);
}

TEST_F(ItemView, RepairWhileTheHudsFlagIsSetAddsTenPercentBeforeTheDoorsOwnTick) {
    KYRItemMono* door = Slot<KYRDoorItemMono>("door10"); // maximum 140, regeneration 14
    auto* view = dynamic_cast<KYRDoorItemView*>(View(door));
    ASSERT_NE(view, nullptr);
    KYRItemCore& core = *Layer(door).core;
    // Low enough that none of the three ticks reaches the maximum of 140, so no clamping disturbs
    // the sums.
    core.health = 10;
    s.hud->isServiceButtonClicked = true;
    door->DoUpdate(0.6f);
    // The order matters: repairing first gives 10 * 1.1 + 14 = 25, while regenerating first would
    // give (10 + 14) * 1.1 = 26.4.
    EXPECT_FLOAT_EQ(core.health, 25); // 10 * 1.1 + 14
    EXPECT_TRUE(view->fixDoorOjb->activeSelf());
    door->DoUpdate(0.6f);
    // The ten percent is taken from the current health, not from the maximum: 25 * 1.1 + 14 =
    // 41.5.
    EXPECT_FLOAT_EQ(core.health, 41.5f);
    s.hud->isServiceButtonClicked = false;
    door->DoUpdate(0.6f);
    // Without the flag only the regeneration is left: 41.5 + 14 = 55.5.
    EXPECT_FLOAT_EQ(core.health, 55.5f);
    EXPECT_FALSE(view->fixDoorOjb->activeSelf()) << "the marker shows only on ticks with the flag";
}

TEST_F(ItemView, DoorSlidesOneUnitPerOpeningInHalfASecond) {
    KYRItemMono* door = Slot<KYRDoorItemMono>("door1", {2, 1, 0});
    auto* view = dynamic_cast<KYRDoorItemView*>(View(door));
    ASSERT_NE(view, nullptr);
    view->OpenDoor();
    Seconds(0.25);
    // The slide moves the slot's own transform, so the position is read from the door and not from
    // its view.
    const float halfway = door->transform().position().x;
    EXPECT_GT(halfway, 2.0f);
    EXPECT_LT(halfway, 3.0f) << "a slide, not a jump";
    // Together with the first 0.25 s this makes 0.55 s, just past the end of the half-second
    // slide.
    Seconds(0.3);
    EXPECT_EQ(door->transform().position(), (Vec3{3, 1, 0}));
    view->OpenDoor(); // opening twice without closing moves it twice
    Seconds(0.6);
    EXPECT_EQ(door->transform().position(), (Vec3{4, 1, 0}));
    // Closing moves the door back by one unit from where it is, not to where it started. After two
    // openings, 4 becomes 3 and not 2.
    view->CloseDoor();
    Seconds(0.6);
    EXPECT_EQ(door->transform().position(), (Vec3{3, 1, 0}));
}

TEST_F(ItemView, RecoveryViewTakesTheStationsScale) {
    KYRItemMono* station = AddSlot<KYRRecoveryItemMono>("1", {}, {"recovery"});
    // Set before the first tick, because the view takes the scale over when it loads. The
    // different x and y values would reveal swapped or uniform scaling.
    station->transform().SetLocalScale({2, 3, 1});
    Frames(1);
    station->DoUpdate(0.6f);
    ASSERT_NE(View(station), nullptr);
    EXPECT_EQ(View(station)->transform().localScale(), (Vec3{2, 3, 1}));
}

TEST_F(ItemView, HealthSliderFillsToItsNewMaximumAndClamps) {
    engine::GameObject* go = s.pool->GenerateObject(Tmpl(ItemTemplates::kDoorSlider), nullptr);
    HealthSliderParent* bar = go->GetComponent<HealthSliderParent>();
    ASSERT_NE(bar, nullptr);
    bar->SetSliderMaxValue(30);
    bar->SetSliderValue(20);
    // Raising the maximum also refills the bar: the value becomes 50, not the earlier 20. A caller
    // that wants another value must set it after the maximum, not before.
    bar->SetSliderMaxValue(50);
    EXPECT_EQ(bar->MaxValue(), 50);
    EXPECT_EQ(bar->Value(), 50) << "a new maximum is a full bar";
    // Values outside the range are cut to its ends, so 80 becomes 50 and -3 becomes 0.
    bar->SetSliderValue(80);
    EXPECT_EQ(bar->Value(), 50);
    bar->SetSliderValue(-3);
    EXPECT_EQ(bar->Value(), 0);
    EXPECT_EQ(bar->slider->fillRect->fillAmount, 0.0f);
}

TEST_F(ItemView, FloatingTextShowsPlusTheAmountRisesAndFades) {
    engine::GameObject* go = s.pool->GenerateObject(Tmpl(ItemTemplates::kCoinText), nullptr);
    auto* text = go->GetComponent<CoinFloatingTextParent>();
    ASSERT_NE(text, nullptr);
    text->UpdateText(12);
    EXPECT_EQ(text->Text(), "+12");
    EXPECT_EQ(text->cointext->text, "+12");
    text->UpdateImageSprite({"energy"});
    EXPECT_EQ(text->spriteRenderer->sprite.name, "energy");
    // Lets the animation begin before the starting height is read.
    Frames(1);
    const float y0 = go->transform().position().y;
    Seconds(0.5);
    EXPECT_GT(go->transform().position().y, y0);
    // Halfway through its second the text has risen but is still almost opaque, so the fading
    // belongs to the later part of the animation.
    EXPECT_NEAR(text->cointext->color.a, 1.0f, 0.1f);
    Seconds(0.5);
    // The text was created without a parent at height 0, so its final height equals riseDistance.
    EXPECT_NEAR(go->transform().position().y, text->riseDistance, 1e-4);
    EXPECT_NEAR(text->cointext->color.a, 0.0f, 1e-4);
    EXPECT_NEAR(text->spriteRenderer->color.a, 0.0f, 1e-4);

    // Handed out again, it starts from the bottom, fully visible.
    s.pool->DestroyObject(go);
    engine::GameObject* again = s.pool->GenerateObject(Tmpl(ItemTemplates::kCoinText), nullptr);
    ASSERT_EQ(again, go);
    // Checked without running a frame: position and opacity are reset as the object is handed out,
    // not on its next update.
    EXPECT_EQ(again->transform().localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(text->cointext->color.a, 1.0f);
}

TEST_F(ItemView, ExplosionGrowsAndFadesEveryTimeItIsShown) {
    engine::GameObject* go = s.pool->GenerateObject(Tmpl(ItemTemplates::kBigExposion), nullptr);
    auto* burst = go->GetComponent<EffectBurst>();
    auto* sprite = go->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(burst, nullptr);
    Frames(1);
    const float small = go->transform().localScale().x;
    EXPECT_NEAR(small, burst->startScale, 0.1f);
    // Half the duration is enough to see both changes under way, with the scale above its first
    // value and the alpha below 1.
    Seconds(burst->duration / 2);
    EXPECT_GT(go->transform().localScale().x, small);
    EXPECT_LT(sprite->color.a, 1.0f);
    // By now one and a half durations have passed. The burst holds its end values and does not
    // start again by itself.
    Seconds(burst->duration);
    EXPECT_NEAR(go->transform().localScale().x, burst->endScale, 1e-4);
    EXPECT_NEAR(sprite->color.a, burst->endAlpha, 1e-4);
    s.pool->DestroyObject(go);
    // The same object must come back, otherwise the reset values below would merely be those of a
    // new object.
    ASSERT_EQ(s.pool->GenerateObject(Tmpl(ItemTemplates::kBigExposion), nullptr), go);
    EXPECT_NEAR(go->transform().localScale().x, burst->startScale, 1e-4) << "it starts over";
    EXPECT_EQ(sprite->color.a, 1.0f);
}

TEST_F(ItemView, EarningItemsFloatTheirEarningsOverTheirView) {
    KYRItemMono* bed = Slot("bed1");
    // The Slot helper has already given the bed its first tick, so this is the second one, on
    // which it pays out.
    bed->DoUpdate(0.6f); // the bed earns on its second tick
    std::vector<CoinFloatingTextParent*> texts = engine::FindObjectsOfType<CoinFloatingTextParent>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->Text(), "+2");
    EXPECT_EQ(texts[0]->spriteRenderer->sprite.name, "coin");
    // The text hangs under the view, so it appears over the item wherever the slot stands.
    EXPECT_EQ(texts[0]->transform().parent(), &View(bed)->transform());
}

} // namespace
