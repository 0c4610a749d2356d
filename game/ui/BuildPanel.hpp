#pragma once
// The build menu of one slot layer, a managed panel. The layer fills it with its current logic and
// its menu callback, then shows it with KYRViewManagement::Show<BuildPanel>(true). The menu lists,
// one entry each, the options of the item's record (nextItemName, then nextItemNames, in order;
// names without a record are skipped), kept to what the slot can hold: a door slot holds only
// doors and a bed slot only beds, so a broken (empty) door or bed slot offers just "door1" or
// "bed1", and an item slot never offers a door or a bed; with exactly one option and a rewarded ad ready, a
// free entry paid by the ad follows the paid one; with no option, a "maximum" entry; and last a removal entry
// when the record can be sold. A chosen entry hands the record name to the layer's callback and deactivates
// the panel at once (no hide animation); the close button plays "Hide" first.
//
// Entries are made from the four templates (not pooled) under `buildItemParent`; each opening
// destroys the entries of the previous one first, so each option is listed once however often the
// menu is opened.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/items/KYRItemMonoLayer.hpp"
#include "game/ui/KYRView.hpp"

namespace engine {
class GameObject;
class Transform;
struct Template;
} // namespace engine
class KYRItemConfig;
class KYRItemCore;
class KYRItemMono;

class BuildPanel : public KYRView {
public:
    ENGINE_COMPONENT(BuildPanel, KYRView)

    static constexpr float kHideSeconds = 0.5f;
    static constexpr float kErrorSeconds = 1;

    // Set in the scene: the entry templates (registered in the context's TemplateRegistry).
    const engine::Template* buildItem = nullptr;       // carries an ItemBuildUI
    const engine::Template* buildItemFree = nullptr;   // carries an ItemBuildUIFree
    const engine::Template* removeItem = nullptr;      // carries an ItemRemoveUI
    const engine::Template* maxUpgradeItem = nullptr;  // carries an ItemMaxUpgradeUI
    engine::Ref<engine::Transform> buildItemParent;    // the list layout holding the entries
    std::vector<engine::Ref<engine::GameObject>> list; // the entries of the current opening

    void InitView() override {}
    void Show() override;
    void Hide() override;

    // Rebuilds the entries for `core` (its record) with `upgradeNameAction`, the layer's menu
    // callback (name, isFree, isDestroy). A core without a record lists nothing.
    void FillData(std::shared_ptr<KYRItemCore> core, KYRUpgradeNameAction upgradeNameAction);
    // Click; then WaitToHide.
    void OnCloseButtonClick();
    // "Hide" on the panel's Animator, 0.5 s (on unscaled time), then Hide().
    engine::Routine WaitToHide();
    // Opens the error panel with "Sorry, you can't get this reward!" and deactivates it 1 s of
    // scaled time later. Nothing in the game starts it.
    engine::Routine ErrorUpgradeBuildItem();

    // Each makes one entry from its template under buildItemParent (local scale 1, active),
    // appends it to `list` and fills it; nullptr when the template or the entry type is missing.
    engine::GameObject* GenerateBuildItem(KYRItemConfig* itemConfig, std::function<void()> upgradeNameAction);
    engine::GameObject* GenerateBuildFreeItem(KYRItemConfig* itemConfig,
                                              std::function<void()> upgradeNameAction);
    engine::GameObject* GenerateMaxItem(KYRItemConfig* itemConfig, std::function<void()> upgradeNameAction);
    engine::GameObject* GenerateRemoveItem(KYRItemConfig* itemConfig,
                                           std::function<void()> upgradeNameAction);

    void Inspect(engine::Inspector& in) override;

    // The records `record` can become on `slot` (none: an item slot), in menu order.
    static std::vector<KYRItemConfig*> SlotOptions(const KYRItemConfig& record, const KYRItemMono* slot);

private:
    template <class Entry>
    engine::GameObject* Generate(const engine::Template* t, KYRItemConfig* itemConfig,
                                 std::function<void()> upgradeNameAction);
    // `action(name, isFree, isDestroy)`, then the panel is deactivated (when it still exists).
    std::function<void()> Choose(KYRUpgradeNameAction action, std::string name, bool isFree, bool isDestroy);

    engine::Vec2 m_listTop; // the entry list's anchored position at the first opening
    bool m_listTopKnown = false;
};
