// The build menu as a slot opens it: the entries it lists for a record, what each entry's tap
// hands back to the layer's callback, and closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.hpp"
#include "engine/ui/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/ItemBuildUI.hpp"
#include "game/ui/ItemBuildUIFree.hpp"
#include "game/ui/ItemMaxUpgradeUI.hpp"
#include "game/ui/ItemRemoveUI.hpp"
#include "game/ui/KYRViewManagement.hpp"
#include "game/ui/LoadAdsErrorBanner.hpp"
#include "support/PanelFixture.hpp"

namespace {

using Entries = std::vector<std::string>;

// One call of the menu's callback, kept so that a test can compare the whole sequence of choices.
struct Choice {
    std::string name;
    bool isFree;
    bool isDestroy;
    bool operator==(const Choice&) const = default;
};
// Lets a failed comparison print choices in words, such as "weapon2 free", instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Choice& c) {
    return os << c.name << (c.isFree ? " free" : "") << (c.isDestroy ? " destroy" : "");
}

// Opens the real menu on the fixture's scene and collects what it hands back. Each test calls
// Begin before it looks up records or opens the menu.
class BuildPanelTest : public test::PanelFixture {
protected:
    BuildPanel* panel() { return ui.buildPanel; }
    // A core with a record and no slot behind it, which the menu treats like one on an item slot.
    std::shared_ptr<KYRItemCore> Core(KYRItemConfig* record) {
        auto core = std::make_shared<KYRItemCore>();
        core->_itemConfig = record;
        return core;
    }
    KYRItemConfig* Record(const std::string& name) {
        KYRItemConfig* r = KYRItemConfigManager::Instance()->GetConfigWithName(name);
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_NE(r, nullptr) << name;
        return r;
    }
    // Opens the menu as a slot does, and lets its entries start.
    void Open(KYRItemConfig* record) {
        // The entries are filled in before the menu is shown, and the frame after that lets them
        // set up their texts and colours.
        panel()->FillData(Core(record), [this](const std::string& name, bool isFree, bool isDestroy) {
            choices.push_back({name, isFree, isDestroy});
        });
        KYRViewManagement::Show<BuildPanel>(true);
        Frames(1);
    }
    void Open(const std::string& record) { Open(Record(record)); }
    // The entries in list order, as "<kind> <record>".
    Entries Listed() {
        Entries out;
        for (auto& ref : panel()->list) {
            engine::GameObject* go = ref.Get();
            // The list holds references that can outlive their objects, so an entry that is gone
            // is skipped.
            if (!go) continue;
            // The kind of an entry is told by its component, and the order of the output is the
            // order of the list.
            if (auto* e = go->GetComponent<ItemBuildUI>()) out.push_back("Build " + e->config->name);
            if (auto* e = go->GetComponent<ItemBuildUIFree>()) out.push_back("Free " + e->config->name);
            if (auto* e = go->GetComponent<ItemRemoveUI>()) out.push_back("Remove " + e->config->name);
            if (auto* e = go->GetComponent<ItemMaxUpgradeUI>()) out.push_back("Max " + e->config->name);
        }
        return out;
    }
    // A bad index throws from at(), while an entry of another kind gives a null pointer, so the
    // index has to match the order that Listed shows.
    template <class T> T* Entry(size_t i) { return panel()->list.at(i)->GetComponent<T>(); }
    size_t ActiveRows() {
        size_t n = 0;
        for (engine::Transform* child : panel()->buildItemParent->children())
            n += child->gameObject().activeSelf() && !child->gameObject().IsDestroyed();
        // Entries already destroyed can remain children until the frame is over, so counting the
        // children alone would give too many.
        return n;
    }
    bool MenuOpen() { return panel()->gameObject().activeSelf(); }

    // Grows with each choice and is not cleared, so a comparison also catches a choice made twice.
    std::vector<Choice> choices;
};

// The order is paid entries, then the free one, then removal. A free entry comes only with a
// single option, and a record with no next level gets a maximum entry instead.
TEST_F(BuildPanelTest, EntriesFollowTheRecordsOptions) {
    struct Case {
        const char* record;
        Entries expected;
    };
    const Case cases[] = {
        {"weapon1", {"Build weapon2", "Free weapon2", "Remove weapon1"}},
        {"door1", {"Build door2", "Free door2"}}, // not removable
        {"empty",
         {"Build weapon1", "Build gaming1", "Build stone1", "Build stone2", "Build stone3", "Build stone4",
          "Build service", "Build fridge1", "Build booster"}}, // several options: no free entry
        {"weapon40", {"Max weapon40", "Remove weapon40"}},
        {"door40", {"Max door40"}},
    };
    Begin();
    // Free entries depend on a rewarded ad being ready; without one the expected lists below would
    // be wrong.
    ASSERT_TRUE(KYRAds::IsHasReward());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        Open(c.record);
        EXPECT_EQ(Listed(), c.expected);
        // Every pass refills the same menu, so this also shows that no rows are left from the
        // record before.
        EXPECT_EQ(ActiveRows(), c.expected.size());
    }
}

// Doors and beds stand only on their own slots: a broken door or bed (an empty record on its slot)
// offers the first level of its own kind, and an item slot never offers either.
TEST_F(BuildPanelTest, ASlotOffersOnlyWhatItCanHold) {
    Begin();
    engine::GameObject* doorGo = scene().CreateGameObject("DoorSlot");
    engine::GameObject* bedGo = scene().CreateGameObject("BedSlot");
    engine::GameObject* itemGo = scene().CreateGameObject("ItemSlot");
    for (engine::GameObject* go : {doorGo, bedGo, itemGo})
        go->SetActive(false); // only their kind matters here
    KYRItemMono* door = doorGo->AddComponent<KYRDoorItemMono>();
    KYRItemMono* bed = bedGo->AddComponent<KYRBedItemMono>();
    KYRItemMono* item = itemGo->AddComponent<KYRItemMono>();
    KYRItemConfig withBoth; // a record that would offer everything
    withBoth.name = "mixed";
    // Keeps the removal entry out of the lists, so that the cases show the filtering by slot
    // alone.
    withBoth.canBeSell = false;
    withBoth.nextItemName = "door1";
    // With nextItemName there are five options. An item slot drops door1, bed1 and door2 and keeps
    // two, so it gets no free entry. A bed slot keeps bed1 alone, and being the single option left
    // it gets one.
    withBoth.nextItemNames = {"bed1", "weapon1", "door2", "stone3"};
    struct Case {
        KYRItemMono* slot;
        KYRItemConfig* record;
        Entries expected;
    };
    const Case cases[] = {
        {door, Record("empty"), {"Build door1", "Free door1"}},
        {bed, Record("empty"), {"Build bed1", "Free bed1"}},
        {bed, Record("emptyBed"), {"Build bed1", "Free bed1"}},
        {door, Record("door3"), {"Build door4", "Free door4"}},
        {item, &withBoth, {"Build weapon1", "Build stone3"}},
        {door, &withBoth, {"Build door1", "Build door2"}},
        {bed, &withBoth, {"Build bed1", "Free bed1"}},
        {nullptr, &withBoth, {"Build weapon1", "Build stone3"}}, // no slot counts as an item slot
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record->name + " on " + (c.slot ? c.slot->gameObject().name() : "no slot"));
        auto core = Core(c.record);
        KYRItemMono* slot = c.slot;
        // The core asks for its slot through this function, and a null answer counts as an item
        // slot.
        core->dataSourceItemMono = [slot] { return slot; };
        // The list is complete after FillData, so the menu need not be shown here.
        panel()->FillData(core, [](const std::string&, bool, bool) {});
        Frames(1);
        EXPECT_EQ(Listed(), c.expected);
    }
}

TEST_F(BuildPanelTest, WithoutARewardedAdNoFreeEntryIsOffered) {
    Setup setup;
    // Turns off rewarded ads alone; the paid entry and the removal entry must not depend on them.
    setup.ads.rewarded = false;
    Begin(setup);
    ASSERT_FALSE(KYRAds::IsHasReward()) << "an interstitial may be ready: it does not count";
    Open("weapon1");
    EXPECT_EQ(Listed(), (Entries{"Build weapon2", "Remove weapon1"}));
}

TEST_F(BuildPanelTest, EntriesShowTheRecordsTexts) {
    Begin();
    Open("door1");
    // door1 has one option and cannot be removed, so the paid entry is at 0 and the free one at 1.
    auto* paid = Entry<ItemBuildUI>(0);
    KYRItemConfig* door2 = Record("door2");
    EXPECT_EQ(paid->icon->sprite, door2->thumnail);
    EXPECT_EQ(paid->nameText->text, door2->displayName);
    EXPECT_EQ(paid->descriptionText->text, door2->description);
    EXPECT_EQ(paid->coinText->text, std::to_string(door2->money));
    EXPECT_EQ(paid->energyText->text, std::to_string(door2->enery));
    auto* free = Entry<ItemBuildUIFree>(1);
    EXPECT_EQ(free->nameText->text, door2->displayName);
    EXPECT_EQ(free->descriptionText->text, door2->description);

    Open("booster");
    // The booster has no next level, so its entries are the maximum at 0 and the removal at 1.
    auto* max = Entry<ItemMaxUpgradeUI>(0);
    EXPECT_EQ(max->nameText->text, "Booster ");
    EXPECT_EQ(max->descriptionText->text, Record("booster")->description);
    auto* remove = Entry<ItemRemoveUI>(1);
    EXPECT_EQ(remove->nameText->text, "Booster ");
    // The text is "Remove " followed by the display name, whose trailing space is kept.
    EXPECT_EQ(remove->descriptionText->text, "Remove Booster ");
    EXPECT_EQ(remove->icon->sprite, Record("booster")->thumnail);
}

TEST_F(BuildPanelTest, OptionsWithoutARecordAreSkipped) {
    Begin();
    KYRItemConfig odd;
    odd.name = "odd";
    odd.canBeSell = false;
    odd.nextItemName = "no such record";
    // Of the four names, the empty one and the two without a record are dropped. The options are
    // counted after that, so weapon2 is the single one left.
    odd.nextItemNames = {"", "weapon2", "missing"};
    Open(&odd);
    EXPECT_EQ(Listed(), (Entries{"Build weapon2", "Free weapon2"}))
        << "one option left: the free entry is offered";
}

TEST_F(BuildPanelTest, APaidEntryChoosesOnlyWhatTheSleeperCanPay) {
    Begin();
    Open("door1"); // door2 costs 16 coins
    ItemBuildUI* paid = Entry<ItemBuildUI>(0);
    EXPECT_EQ(paid->buildButtonImage->sprite.name, ItemBuildUI::kUnaffordableSprite)
        << "greyed while unaffordable";
    EXPECT_EQ(paid->coinText->color, ItemBuildUI::kShort) << "the missing coins show red";
    EXPECT_NE(paid->energyText->color, ItemBuildUI::kShort) << "the energy is there";
    // The button still takes the tap and clicks when the price is too high; it is the entry that
    // holds the choice back.
    ASSERT_TRUE(Entry<ItemBuildUI>(0)->buildButton->Tap());
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_TRUE(choices.empty()) << "unaffordable: nothing happens";
    EXPECT_TRUE(MenuOpen());

    // Exactly the price, the smallest amount that is enough. The frame lets the entry see the new
    // amount and change its colours.
    sleeper->money = 16;
    Frames(1);
    EXPECT_EQ(paid->buildButtonImage->sprite.name, "button_green") << "no longer greyed";
    EXPECT_NE(paid->coinText->color, ItemBuildUI::kShort);
    ASSERT_TRUE(Entry<ItemBuildUI>(0)->buildButton->Tap());
    EXPECT_EQ(choices, (std::vector<Choice>{{"door2", false, false}}));
    EXPECT_FALSE(MenuOpen()) << "a choice closes the menu at once";
    EXPECT_EQ(sleeper->money, 16) << "the layer charges the price, not the menu";
    // The view manager still names the menu as its current view after it has closed, so that
    // pointer does not tell whether the menu is open.
    EXPECT_EQ(KYRViewManagement::Instance()->_currentView.Get(), panel());
}

TEST_F(BuildPanelTest, TheFreeEntryChoosesWhenTheRewardIsGranted) {
    Begin();
    Open("weapon1");
    ASSERT_TRUE(Entry<ItemBuildUIFree>(1)->buildButton->Tap());
    // The choice must wait for the reward: at 0.3 seconds the ad is running and nothing may have
    // been handed over yet.
    Seconds(0.3);
    EXPECT_TRUE(choices.empty()) << "the ad is still on screen";
    EXPECT_TRUE(MenuOpen());
    ASSERT_TRUE(RunUntil([&] { return !choices.empty(); }, 1));
    // The free flag is set, which tells the callback that this build was paid for with the ad.
    EXPECT_EQ(choices, (std::vector<Choice>{{"weapon2", true, false}}));
    EXPECT_FALSE(MenuOpen());
}

TEST_F(BuildPanelTest, AFreeBuildWhoseAdIsSkippedShowsTheBannerAndChangesNothing) {
    Setup setup;
    setup.ads.rewardedOutcome = Quvel::Platform::RewardedOutcome::Skip;
    Begin(setup);
    Open("weapon1");
    ASSERT_TRUE(TapAndWatch(Entry<ItemBuildUIFree>(1)->buildButton.Get()));
    EXPECT_TRUE(choices.empty());
    // The menu stays open after a skipped ad, so the sleeper can still pick another entry.
    EXPECT_TRUE(MenuOpen());
    EXPECT_TRUE(LoadAdsErrorBanner::Instance()->ErrorBanner->activeSelf());
}

TEST_F(BuildPanelTest, RemovalAndMaximumEntries) {
    Begin();
    Open("weapon40");
    // The maximum entry has a removeButton too, but tapping it only clicks; removal belongs to the
    // entry below it.
    ASSERT_TRUE(Entry<ItemMaxUpgradeUI>(0)->removeButton->Tap());
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_TRUE(choices.empty()) << "the maximum entry does nothing";
    EXPECT_TRUE(MenuOpen());
    ASSERT_TRUE(Entry<ItemRemoveUI>(1)->removeButton->Tap());
    // A removal hands back the record that stands on the slot, not a next level, with the destroy
    // flag set.
    EXPECT_EQ(choices, (std::vector<Choice>{{"weapon40", false, true}}));
    EXPECT_FALSE(MenuOpen());
}

TEST_F(BuildPanelTest, OpeningTwiceListsEachEntryOnce) {
    Begin();
    Open("weapon1");
    // Refills the open menu before a frame has passed, when the earlier three entries may still
    // hang under the parent.
    panel()->FillData(Core(Record("weapon1")), [](const std::string&, bool, bool) {});
    EXPECT_EQ(ActiveRows(), 3u) << "within the same frame";
    EXPECT_EQ(Listed().size(), 3u);
    Frames(1);
    // After a frame the children themselves are counted: 3 and not 6, so the old entries were
    // destroyed and not merely hidden.
    EXPECT_EQ(panel()->buildItemParent->childCount(), 3u) << "the earlier entries are gone";
    Open("door40");
    Frames(1);
    EXPECT_EQ(Listed(), (Entries{"Max door40"}));
    EXPECT_EQ(panel()->buildItemParent->childCount(), 1u);
}

TEST_F(BuildPanelTest, TheCloseButtonPlaysHideAndThenHides) {
    Begin();
    Open("weapon1");
    engine::Button* close =
        panel()->transform().Find("Sheet/CloseButton")->gameObject().GetComponent<engine::Button>();
    ASSERT_TRUE(close->Tap());
    EXPECT_EQ(Clicks(), 1u);
    // The tap starts the Hide animation at once, but the object stays active while it plays.
    EXPECT_EQ(panel()->gameObject().GetComponent<engine::Animator>()->CurrentState(), "Hide");
    // The two waits bracket the end of the animation: still open at 0.45 seconds, closed by 0.55.
    Seconds(0.45);
    EXPECT_TRUE(MenuOpen());
    Seconds(0.1);
    EXPECT_FALSE(MenuOpen());
    EXPECT_EQ(KYRViewManagement::Instance()->_currentView.Get(), panel());
    // Hiding the menu leaves its entry in the history.
    EXPECT_EQ(KYRViewManagement::Instance()->_history.size(), 1u) << "opened with remember";
}

} // namespace
