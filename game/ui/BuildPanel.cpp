/*
 * Builds the menu for one slot from the record it holds and turns each choice into a call of the
 * layer's callback. FillData clears the old entries, asks SlotOptions what the record can become,
 * and makes the entries through Generate, which every entry type shares. Choose wraps the layer's
 * callback so that a pick also deactivates the panel. `list` owns no entries; it remembers them so
 * that the next FillData can destroy them.
 */
#include "game/ui/BuildPanel.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/items/KYBBedItemConfig.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemConfig.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYREmptyItemConfig.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemConfigManager.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/sdk/KYRAds.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/ErrorPanel.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/ItemBuildUI.hpp"
#include "game/ui/ItemBuildUIFree.hpp"
#include "game/ui/ItemMaxUpgradeUI.hpp"
#include "game/ui/ItemRemoveUI.hpp"
#include "game/ui/KYRViewManagement.hpp"
#include "game/ui/LoadAdsErrorBanner.hpp"

void BuildPanel::Show() {
    KYRView::Show();
    gameObject().SetActive(true);
}

void BuildPanel::Hide() {
    KYRView::Hide();
    gameObject().SetActive(false);
}

// Builds the closure an entry runs when it is picked. It carries its own copy of the name and a
// Ref to the panel, so it can run late, for instance after an advertisement, even if the panel is
// gone by then. The layer's callback comes first and the panel is deactivated afterwards.
std::function<void()> BuildPanel::Choose(KYRUpgradeNameAction action, std::string name, bool isFree,
                                         bool isDestroy) {
    return [self = engine::Ref<BuildPanel>(this), action = std::move(action), name = std::move(name), isFree,
            isDestroy] {
        if (action) action(name, isFree, isDestroy);
        if (BuildPanel* p = self.Get()) p->gameObject().SetActive(false);
    };
}

// The order of the steps matters: old entries go and the scroll position is reset before the
// record is looked at, so a missing core or record leaves an empty list rather than the previous
// slot's entries. The new entries are then made in the order in which they are to appear.
void BuildPanel::FillData(std::shared_ptr<KYRItemCore> core, KYRUpgradeNameAction upgradeNameAction) {
    for (auto& entry : list) {
        if (engine::GameObject* go = entry.Get()) {
            // Destruction waits for the end of the frame; until then the old entry must neither show
            // nor take part in the list's layout.
            go->SetActive(false);
            engine::Destroy(go);
        }
    }
    // Emptied at once although the objects live until the end of the frame, so `list` holds only
    // what this opening adds.
    list.clear();
    // Every opening starts at the top of the list. A list scrolled down in an earlier opening would
    // otherwise leave a shorter one out of sight, where no drag can bring it back (a scroll view
    // does not move content that fits). The content's place at the first opening is its top.
    if (engine::Transform* parent = buildItemParent.Get())
        if (auto* content = parent->gameObject().GetComponent<engine::RectTransform>()) {
            // The place is recorded once, before any scrolling has been undone here, and reused by
            // every later call. Recording it again would take a scrolled position for the top.
            if (!m_listTopKnown) {
                m_listTop = content->anchoredPosition;
                m_listTopKnown = true;
            }
            content->anchoredPosition = m_listTop;
        }

    KYRItemConfig* record = core ? core->_itemConfig : nullptr;
    if (!record) return;
    // The slot's component goes along with the record because an empty record alone cannot tell a
    // broken door or bed from a free item slot.
    const std::vector<KYRItemConfig*> options = SlotOptions(*record, core->Mono());

    for (KYRItemConfig* option : options) {
        GenerateBuildItem(option, Choose(upgradeNameAction, option->name, false, false));
        // The free entry depends on the number of options, not on the loop's position. One option
        // with an ad ready gives two entries, paid then free; two options give two paid entries,
        // ad or not.
        if (options.size() == 1 && KYRAds::IsHasReward()) {
            std::function<void()> onReward = Choose(upgradeNameAction, option->name, true, false);
            GenerateBuildFreeItem(option, [onReward] {
                // The choice is made only by the reward callback. The other callback shows the
                // banner and leaves the panel open, so the player can still pick the paid entry.
                KYRAds::ShowRewardAds(onReward, [] {
                    if (LoadAdsErrorBanner* banner = LoadAdsErrorBanner::Instance()) banner->ShowAdsError();
                });
            });
        }
    }
    // The maximum entry gets a callback that does nothing: picking it neither calls the layer nor
    // closes the panel.
    if (options.empty()) GenerateMaxItem(record, [] {});
    // Independent of the options above: a record with no next level that can be sold lists the
    // maximum entry and then the removal entry. The name passed is the current record's own, with
    // isDestroy set.
    if (record->canBeSell) GenerateRemoveItem(record, Choose(upgradeNameAction, record->name, false, true));
}

namespace {
enum class SlotKind { Item, Door, Bed };

SlotKind KindOfRecord(const KYRItemConfig& r) {
    if (dynamic_cast<const KYRDoorItemConfig*>(&r)) return SlotKind::Door;
    if (dynamic_cast<const KYBBedItemConfig*>(&r)) return SlotKind::Bed;
    return SlotKind::Item;
}

// A null slot fails both casts and counts as an item slot, which is what SlotOptions promises for
// a call without one.
SlotKind KindOfSlot(const KYRItemMono* slot) {
    if (dynamic_cast<const KYRDoorItemMono*>(slot)) return SlotKind::Door;
    if (dynamic_cast<const KYRBedItemMono*>(slot)) return SlotKind::Bed;
    return SlotKind::Item;
}
} // namespace

// Settles the slot's kind first, then uses it as a filter on the names the record lists. An empty
// record on a door or bed slot takes a separate path that ignores its names. Without a registry
// the result is empty, since names cannot be turned into records.
std::vector<KYRItemConfig*> BuildPanel::SlotOptions(const KYRItemConfig& record, const KYRItemMono* slot) {
    KYRItemConfigManager* registry = KYRItemConfigManager::Instance();
    std::vector<KYRItemConfig*> options;
    if (!registry) return options;
    // A door or a bed says what its slot holds; an empty or other record asks the slot.
    const SlotKind kind = KindOfRecord(record) != SlotKind::Item ? KindOfRecord(record) : KindOfSlot(slot);
    // A broken door or bed is an empty record on its own slot: the way back is the first level of
    // the slot's own kind, and nothing else.
    if (kind != SlotKind::Item && dynamic_cast<const KYREmptyItemConfig*>(&record)) {
        // Only Door and Bed reach this line, so anything that is not a door is a bed. If the
        // registry has no such record the list stays empty, and FillData shows the maximum entry.
        if (KYRItemConfig* first = registry->GetConfigWithName(kind == SlotKind::Door ? "door1" : "bed1"))
            options.push_back(first);
        return options;
    }
    // Adds one named record if it exists and suits the slot. On a door slot, for example, a name
    // that leads to a bed record is dropped without a message, as are empty and unknown names.
    auto collect = [&](const std::string& name) {
        if (name.empty()) return;
        KYRItemConfig* option = registry->GetConfigWithName(name);
        // Doors and beds stand only on their own slots, and nothing else stands there.
        if (option && KindOfRecord(*option) == kind) options.push_back(option);
    };
    collect(record.nextItemName);
    for (const std::string& name : record.nextItemNames)
        collect(name);
    return options;
}

// Does the work shared by the four entry makers; `Entry` is the component the template must carry.
// Both failures are logged and return nullptr before anything is added to `list`, so `list`
// receives only entries that have their component.
template <class Entry>
engine::GameObject* BuildPanel::Generate(const engine::Template* t, KYRItemConfig* itemConfig,
                                         std::function<void()> upgradeNameAction) {
    if (!t) {
        engine::Log::Error("BuildPanel {}: no template for a {} entry", gameObject().Path(),
                           Entry::kTypeName);
        return nullptr;
    }
    // Without a list layout the entries go directly under the panel.
    engine::Transform* parent = buildItemParent ? buildItemParent.Get() : &transform();
    engine::GameObject* go = engine::Instantiate(*t, parent);
    Entry* entry = go->GetComponent<Entry>();
    if (!entry) {
        engine::Log::Error("BuildPanel {}: template \"{}\" carries no {}", gameObject().Path(), t->name,
                           Entry::kTypeName);
        // The copy is already in the scene when the component turns out to be missing, so it has
        // to be removed again.
        engine::Destroy(go);
        return nullptr;
    }
    // Sibling entries share a template: the record's name tells them apart in object paths.
    if (itemConfig) go->SetName(t->name + "_" + itemConfig->name);
    // Set after parenting, so the entry has local scale 1 whatever scale the template carries.
    go->transform().SetLocalScale({1, 1, 1});
    go->SetActive(true);
    // Recorded before it is filled, so the next FillData will find and destroy this entry.
    list.emplace_back(go);
    entry->FillItemConfig(itemConfig, std::move(upgradeNameAction));
    return go;
}

engine::GameObject* BuildPanel::GenerateBuildItem(KYRItemConfig* itemConfig,
                                                  std::function<void()> upgradeNameAction) {
    return Generate<ItemBuildUI>(buildItem, itemConfig, std::move(upgradeNameAction));
}
engine::GameObject* BuildPanel::GenerateBuildFreeItem(KYRItemConfig* itemConfig,
                                                      std::function<void()> upgradeNameAction) {
    return Generate<ItemBuildUIFree>(buildItemFree, itemConfig, std::move(upgradeNameAction));
}
engine::GameObject* BuildPanel::GenerateMaxItem(KYRItemConfig* itemConfig,
                                                std::function<void()> upgradeNameAction) {
    return Generate<ItemMaxUpgradeUI>(maxUpgradeItem, itemConfig, std::move(upgradeNameAction));
}
engine::GameObject* BuildPanel::GenerateRemoveItem(KYRItemConfig* itemConfig,
                                                   std::function<void()> upgradeNameAction) {
    return Generate<ItemRemoveUI>(removeItem, itemConfig, std::move(upgradeNameAction));
}

void BuildPanel::OnCloseButtonClick() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayClick();
    // Hiding takes several frames, so it runs as a routine and this handler returns at once.
    StartRoutine(WaitToHide());
}

engine::Routine BuildPanel::WaitToHide() {
    PlayHide(&gameObject());
    // Unscaled time lets the panel close even while the time scale is 0. The object stays active
    // during the wait because Hide would cut the animation off.
    co_await engine::WaitForSecondsRealtime(kHideSeconds);
    Hide();
}

engine::Routine BuildPanel::ErrorUpgradeBuildItem() {
    KYRViewManagement::Show<ErrorPanel>(false);
    GameGUIManager* gui = GameGUIManager::Instance();
    // Held as a Ref because the panel may disappear during the wait below. Without a GUI manager
    // the Ref is empty, and both uses of the panel are skipped.
    engine::Ref<ErrorPanel> panel = gui ? gui->errorPanel : engine::Ref<ErrorPanel>();
    if (ErrorPanel* p = panel.Get()) p->UpdateErrorText("Sorry, you can't get this reward!");
    co_await engine::WaitForSeconds(kErrorSeconds);
    if (ErrorPanel* p = panel.Get()) p->gameObject().SetActive(false);
}

void BuildPanel::Inspect(engine::Inspector& in) {
    KYRView::Inspect(in);
    // Templates are published by name; one that is not set shows as an empty string.
    auto templateName = [](const engine::Template* t) { return t ? t->name : std::string(); };
    engine::PublishComputed(in, "buildItem", [=, this] { return templateName(buildItem); });
    engine::PublishComputed(in, "buildItemFree", [=, this] { return templateName(buildItemFree); });
    engine::PublishComputed(in, "removeItem", [=, this] { return templateName(removeItem); });
    engine::PublishComputed(in, "maxUpgradeItem", [=, this] { return templateName(maxUpgradeItem); });
    engine::Publish(in, "buildItemParent", buildItemParent);
    engine::Publish(in, "list", list, false);
    engine::PublishAction(in, "OnCloseButtonClick", [this] { OnCloseButtonClick(); });
    engine::PublishAction(in, "ErrorUpgradeBuildItem", [this] { StartRoutine(ErrorUpgradeBuildItem()); });
}
