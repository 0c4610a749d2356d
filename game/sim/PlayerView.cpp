/*
 * Reads the match as a player would see it, from label texts, active objects and button
 * rectangles, and hands it out as plain values and Controls that can be tapped. Most readers first
 * call Resolve, which finds the panels, the sleeper and the room's slots and caches them, then
 * read the live objects through those references. Whatever is not there yet, or is gone, reads as
 * zero, false, empty or a default Control, so callers can ask at any point of a match. ControlOf
 * is the common last step for buttons: it takes the rectangle and asks the platform probe whether
 * a tap would land.
 */
#include "game/sim/PlayerView.hpp"

#include <cstdlib>

#include "engine/automation/ObjectPath.hpp"
#include "engine/automation/PlatformProbe.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/core/KYRPlayer.hpp"
#include "game/core/KYRPlayerManager.hpp"
#include "game/items/HealthSliderParent.hpp"
#include "game/items/KYRBedItemMono.hpp"
#include "game/items/KYRDoorItemMono.hpp"
#include "game/items/KYRDoorItemView.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/items/KYRItemMonoManager.hpp"
#include "game/items/KYRItemView.hpp"
#include "game/items/KYRItemViewClick.hpp"
#include "game/sdk/platform/LocalAdNetwork.hpp"
#include "game/sim/GhostView.hpp"
#include "game/ui/BuildPanel.hpp"
#include "game/ui/ChoosePlayerPanel.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GameOverPanel.hpp"
#include "game/ui/GamePlayPanel.hpp"
#include "game/ui/ItemBuildUI.hpp"
#include "game/ui/ItemBuildUIFree.hpp"
#include "game/ui/ItemMaxUpgradeUI.hpp"
#include "game/ui/ItemRemoveUI.hpp"
#include "game/ui/OpenDoorCanvas.hpp"
#include "game/ui/SleepBedCanvas.hpp"

namespace sim {

namespace {

// Serves both as the player id given to KYRPlayerManager and as the room id given to
// KYRItemMonoManager.
constexpr const char* kSleeperRoom = "1";

bool Shown(const engine::GameObject* go) {
    return go && go->activeInHierarchy();
}

// A GameObject is tested directly, a component through the object that carries it. An empty
// reference counts as not shown.
template <class T> bool Shown(const engine::Ref<T>& ref) {
    const T* p = ref.Get();
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return Shown(p);
    else
        return p && p->gameObject().activeInHierarchy();
}

std::string TextOf(const engine::Ref<engine::Label>& label) {
    const engine::Label* l = label.Get();
    return l ? l->text : std::string();
}

// The record an entry object is named after: "<template>_<record>".
std::string RecordFromEntryName(const std::string& name) {
    // The last underscore is the cut: "Entry_door3" gives "door3", and "Entry_big_door" gives only
    // "door". A name without an underscore gives an empty record.
    size_t cut = name.rfind('_');
    return cut == std::string::npos ? std::string() : name.substr(cut + 1);
}

} // namespace

const char* MenuEntryKindName(MenuEntry::Kind kind) {
    switch (kind) {
    case MenuEntry::Kind::Build:
        return "build";
    case MenuEntry::Kind::Free:
        return "free";
    case MenuEntry::Kind::Maximum:
        return "maximum";
    case MenuEntry::Kind::Remove:
        return "remove";
    }
    return "?";
}

const char* SlotKindName(SlotSight::Kind kind) {
    switch (kind) {
    case SlotSight::Kind::Door:
        return "door";
    case SlotSight::Kind::Bed:
        return "bed";
    case SlotSight::Kind::Item:
        return "item";
    }
    return "?";
}

// The special members are defined in this file because destroying the GhostView that m_ghost owns
// needs its complete type, which is included here.
PlayerView::PlayerView() : m_ghost(std::make_unique<GhostView>()) {}
PlayerView::~PlayerView() = default;
PlayerView::PlayerView(PlayerView&&) noexcept = default;
PlayerView& PlayerView::operator=(PlayerView&&) noexcept = default;

// Fills whatever cached references are still empty and keeps the ones that hold. It is const
// because it changes only caches, and it is cheap to call from every reader: after one complete
// pass, later calls in the same frame return at once.
void PlayerView::Resolve() const {
    // Objects are made and destroyed only inside frames: found complete earlier in this frame, the
    // references still hold.
    const uint64_t frame = engine::Time::FrameCount();
    // Zero in m_completeAt means "not complete", so frame 0 can't be remembered and is resolved on
    // each call. Complete at frame 120, calls during 120 stop here, and the first call in 121
    // checks the references again.
    if (m_completeAt == frame && frame != 0) return;
    // Cleared before the search, so a pass that finds only part of the objects leaves it at zero
    // and the next call tries again, even within this frame.
    m_completeAt = 0;
    // The manager is asked only while at least one of the four panels is missing.
    GameGUIManager* gui = m_hud && m_build && m_gameOver && m_choose ? nullptr : GameGUIManager::Instance();
    if (gui) {
        if (!m_hud) m_hud = gui->gamePlayPanel;
        if (!m_build) m_build = gui->buildPanel;
        if (!m_gameOver) m_gameOver = gui->gameOverPanel;
        if (!m_choose) m_choose = gui->choosePlayerPanel;
    }
    if (!m_sleeper)
        if (KYRPlayerManager* players = KYRPlayerManager::Instance())
            m_sleeper = players->GetPlayer(kSleeperRoom);
    // Once a door and a bed have been found the list is final: this block does not run again, and
    // readers skip slots whose object has gone.
    if (!m_slotsResolved) {
        // Slots register in their first frame; until the room's door and bed have, look again.
        KYRItemMonoManager* slots = KYRItemMonoManager::Instance();
        const auto* room = slots ? slots->GetRoom(kSleeperRoom) : nullptr;
        if (room) {
            std::vector<engine::Ref<KYRItemMono>> door, bed, items;
            for (const engine::Ref<KYRItemMono>& s : *room) {
                KYRItemMono* slot = s.Get();
                if (!slot) continue;
                if (dynamic_cast<KYRDoorItemMono*>(slot))
                    door.push_back(s);
                else if (dynamic_cast<KYRBedItemMono*>(slot))
                    bed.push_back(s);
                else
                    items.push_back(s);
            }
            // An earlier pass may have left a partial list here; without the clear its slots would
            // appear twice.
            m_slots.clear();
            // The order door, bed, items is relied on: DoorOpenButton takes the first slot as the
            // door, and RoomSlots reports the slots in this order.
            for (auto* group : {&door, &bed, &items})
                for (const engine::Ref<KYRItemMono>& r : *group) {
                    // A slot is a scene object that keeps its name and place: its kind and path
                    // are taken once.
                    const SlotSight::Kind kind = group == &door  ? SlotSight::Kind::Door
                                                 : group == &bed ? SlotSight::Kind::Bed
                                                                 : SlotSight::Kind::Item;
                    m_slots.push_back({r, kind, r->gameObject().Path()});
                }
            // A list without a door or a bed can already be read, but it stays unresolved and is
            // rebuilt by the next call.
            m_slotsResolved = !door.empty() && !bed.empty();
        }
    }
    if (m_hud && m_build && m_gameOver && m_choose && m_sleeper && m_slotsResolved) m_completeAt = frame;
}

std::string Control::Path() const {
    const engine::GameObject* go = object.Get();
    return go ? go->Path() : std::string();
}

// Builds the Control for an object; a null object gives a default one. With `probe` false the
// object and rectangle are still filled in, but `tappable` keeps its default, for buttons known to
// take no tap now.
Control PlayerView::ControlOf(engine::GameObject* go, bool probe) {
    Control c;
    if (!go) return c;
    c.object = go;
    const auto* rt = go->GetComponent<engine::RectTransform>();
    // The probe finds the same rectangle on its way (the object's own RectTransform's ScreenRect).
    std::optional<engine::Rect> seen;
    // The probe runs before the rectangle is read so that its result can be reused; if it leaves
    // `seen` empty, ScreenRect is computed below.
    if (probe) c.tappable = engine::automation::PlatformProbe::TapPointOf(*go, &seen).has_value();
    if (rt) c.rect = seen ? *seen : rt->ScreenRect();
    return c;
}

// Takes the number at the start of the text: "250" gives 250, "250/s" also gives 250, and an empty
// text or one starting with a letter gives 0. A missing label gives 0 too.
int PlayerView::LabelNumber(const engine::Label* label) {
    if (!label) return 0;
    // The HUD writes plain decimal; anything else reads as 0.
    const char* s = label->text.c_str();
    char* end = nullptr;
    long long v = std::strtoll(s, &end, 10);
    if (end == s) return 0;
    // Clamps to the int range before the cast: "3000000000" becomes 2147483647. Text too long even
    // for 64 bits ends here as well, since strtoll then returns its own limit.
    if (v > 2147483647LL) return 2147483647;
    if (v < -2147483647LL) return -2147483647;
    return static_cast<int>(v);
}

double PlayerView::Seconds() const {
    return engine::Time::UnscaledTimeSinceStart();
}
double PlayerView::GameSeconds() const {
    return engine::Time::TimeSinceStart();
}

bool PlayerView::HudShown() const {
    Resolve();
    return Shown(m_hud);
}

// Reads the HUD label, not the player's account, so it shows what was last written there. A
// missing HUD gives 0, which looks the same as having no coins; HudShown tells the HUD's presence.
int PlayerView::Coins() const {
    Resolve();
    const GamePlayPanel* hud = m_hud.Get();
    return hud ? LabelNumber(hud->coinCountText.Get()) : 0;
}

int PlayerView::Energy() const {
    Resolve();
    const GamePlayPanel* hud = m_hud.Get();
    return hud ? LabelNumber(hud->energyCountText.Get()) : 0;
}

std::string PlayerView::WaveText() const {
    Resolve();
    const GamePlayPanel* hud = m_hud.Get();
    return hud ? TextOf(hud->ghostPlayCountText) : std::string();
}

std::string PlayerView::GhostNotice() const {
    Resolve();
    const GamePlayPanel* hud = m_hud.Get();
    // The label is read only while its container is active, so text left in a hidden notice is not
    // reported.
    if (!hud || !Shown(hud->ghostNotiContainer)) return {};
    const engine::Label* label = hud->GhostNotiLabel();
    return label ? label->text : std::string();
}

Control PlayerView::ServiceButton() const {
    Resolve();
    const GamePlayPanel* hud = m_hud.Get();
    if (!hud || !hud->serviceButton) return {};
    // While the cooldown dial shows, the button takes no tap.
    return ControlOf(&hud->serviceButton->gameObject(), !Shown(hud->serviceImageChild));
}

Control PlayerView::CoinGiftButton() const {
    Resolve();
    const GamePlayPanel* hud = m_hud.Get();
    return hud && hud->AdsPlusCoinButton ? ControlOf(&hud->AdsPlusCoinButton->gameObject()) : Control{};
}

Control PlayerView::DoublerButton() const {
    Resolve();
    const GamePlayPanel* hud = m_hud.Get();
    if (!hud || !hud->AdsIncomeX2Button) return {};
    return ControlOf(&hud->AdsIncomeX2Button->gameObject(), !DoublerRunning());
}

bool PlayerView::DoublerRunning() const {
    Resolve();
    // Zero still counts as running; only a negative timer means the doubler is idle.
    const GamePlayPanel* hud = m_hud.Get();
    // The button's look follows this timer (inactive colours while it runs).
    return hud && hud->timeToUnableIncome >= 0;
}

bool PlayerView::AdOnScreen() const {
    return Quvel::Platform::LocalAdNetwork::Instance().Showing().has_value();
}

// Returns only cards a tap can reach now, so the list is empty before the panel's content shows
// and after a choice is made. Positions in it need not match those in chooseButtons, because
// unreachable cards are dropped.
std::vector<Control> PlayerView::CharacterCards() const {
    Resolve();
    std::vector<Control> out;
    const ChoosePlayerPanel* panel = m_choose.Get();
    if (!panel || panel->HasChosen() || !Shown(panel->content)) return out;
    for (const engine::Ref<engine::GameObject>& card : panel->chooseButtons) {
        Control c = ControlOf(card.Get());
        if (c.tappable) out.push_back(std::move(c));
    }
    return out;
}

engine::Vec3 PlayerView::SleeperPosition() const {
    Resolve();
    const KYRPlayer* p = m_sleeper.Get();
    // Without a sleeper this is the origin, which can't be told from a real position there.
    return p ? p->transform().position() : engine::Vec3{};
}

bool PlayerView::SleeperInBed() const {
    Resolve();
    const KYRPlayer* p = m_sleeper.Get();
    return p && p->isSleep;
}

Control PlayerView::DoorOpenButton() const {
    Resolve();
    if (m_slots.empty()) return {};
    // Works on the first slot because Resolve puts the door ahead of the others.
    KYRItemMono* door = m_slots.front().slot.Get();
    if (!door) return {};
    // The pop-up stands under the door it was made for.
    OpenDoorCanvas* popUp = door->gameObject().GetComponentInChildren<OpenDoorCanvas>();
    if (!popUp || !popUp->openDoorButton) return {};
    return ControlOf(&popUp->openDoorButton->gameObject());
}

Control PlayerView::LieDownButton() const {
    Resolve();
    for (const KnownSlot& s : m_slots) {
        KYRItemMono* slot = s.slot.Get();
        // A bed without a pop-up does not end the search; the first bed that has a button wins.
        if (!slot || s.kind != SlotSight::Kind::Bed) continue;
        SleepBedCanvas* popUp = slot->gameObject().GetComponentInChildren<SleepBedCanvas>();
        if (popUp && popUp->SleepButton) return ControlOf(&popUp->SleepButton->gameObject());
    }
    return {};
}

// The result refers to m_roomSlots, which the next call overwrites, so a caller that wants to
// compare two looks must copy the first.
const std::vector<SlotSight>& PlayerView::RoomSlots() const {
    Resolve();
    // Refilled in place: the strings keep their storage from one look to the next.
    std::vector<SlotSight>& out = m_roomSlots;
    size_t n = 0;
    for (const KnownSlot& s : m_slots) {
        KYRItemMono* slot = s.slot.Get();
        if (!slot) continue;
        // Growing comes before the reference is taken, since emplace_back may move the vector's
        // storage.
        if (n == out.size()) out.emplace_back();
        SlotSight& sight = out[n++];
        sight.kind = s.kind;
        sight.path = s.path;
        sight.position = slot->transform().position();
        // A reused entry still holds the previous look, perhaps of another slot, so each field
        // that is set conditionally below is reset first.
        sight.item.clear();
        sight.inView = false;
        // -1 marks a slot with no health bar to read, which includes every item that is not shown
        // by a door view.
        sight.health = sight.fullHealth = -1;
        if (!slot->listItemCore.empty()) {
            const KYRItemMonoLayer& layer = *slot->listItemCore.front();
            // The name comes from the layer itself, so `item` can be set while `inView` is false,
            // when the layer has no view.
            sight.item = layer.CurrentName();
            if (KYRItemView* view = layer.view.Get()) {
                sight.inView = true;
                if (auto* doorView = engine::ComponentCast<KYRDoorItemView>(view))
                    if (HealthSliderParent* bar = doorView->healthSliderParentScript.Get()) {
                        sight.health = bar->Value();
                        sight.fullHealth = bar->MaxValue();
                    }
            }
        }
    }
    // Drops entries left over from a longer look: with three known slots and the second one gone,
    // two entries are filled and the third is cut.
    out.resize(n);
    return out;
}

// Finds the slot again by path, since a SlotSight holds no reference to it. The button is looked
// up fresh, so the sight may be older than the view it leads to.
Control PlayerView::SlotItem(const SlotSight& sight) const {
    Resolve();
    for (const KnownSlot& s : m_slots) {
        KYRItemMono* slot = s.slot.Get();
        // An empty slot has no item to tap and is passed over, which ends in the default Control.
        if (!slot || slot->listItemCore.empty() || s.path != sight.path) continue;
        KYRItemView* view = slot->listItemCore.front()->view.Get();
        if (!view) return {};
        // The click catcher the view carries holds the button a tap on the item reaches.
        if (auto* click = view->gameObject().GetComponentInChildren<KYRItemViewClick>())
            if (auto* button = click->gameObject().GetComponentInChildren<engine::Button>())
                return ControlOf(&button->gameObject());
        return {};
    }
    return {};
}

bool PlayerView::BuildMenuOpen() const {
    Resolve();
    return Shown(m_build);
}

// Lists the active entries in the panel's own order. The kind is decided by which UI component the
// object carries, tested in a fixed order, and an object with none of the four is left out.
std::vector<MenuEntry> PlayerView::MenuEntries() const {
    Resolve();
    std::vector<MenuEntry> out;
    const BuildPanel* panel = m_build.Get();
    if (!panel || !Shown(m_build)) return out;
    for (const engine::Ref<engine::GameObject>& ref : panel->list) {
        engine::GameObject* go = ref.Get();
        if (!go || !go->activeInHierarchy()) continue;
        MenuEntry e;
        e.record = RecordFromEntryName(go->name());
        if (auto* paid = go->GetComponent<ItemBuildUI>()) {
            e.kind = MenuEntry::Kind::Build;
            e.title = TextOf(paid->nameText);
            e.description = TextOf(paid->descriptionText);
            // Only paid entries have prices read; the other kinds keep the defaults of MenuEntry.
            e.coins = LabelNumber(paid->coinText.Get());
            e.energy = LabelNumber(paid->energyText.Get());
            // An entry without a button is still listed, with a default Control in place of the
            // button.
            e.button = ControlOf(paid->buildButton ? &paid->buildButton->gameObject() : nullptr);
        } else if (auto* free = go->GetComponent<ItemBuildUIFree>()) {
            e.kind = MenuEntry::Kind::Free;
            e.title = TextOf(free->nameText);
            e.description = TextOf(free->descriptionText);
            e.button = ControlOf(free->buildButton ? &free->buildButton->gameObject() : nullptr);
        } else if (auto* max = go->GetComponent<ItemMaxUpgradeUI>()) {
            e.kind = MenuEntry::Kind::Maximum;
            e.title = TextOf(max->nameText);
            e.description = TextOf(max->descriptionText);
            // The button of a maximum entry is also named removeButton, so the kind, not the
            // button, tells it from a remove entry.
            e.button = ControlOf(max->removeButton ? &max->removeButton->gameObject() : nullptr);
        } else if (auto* remove = go->GetComponent<ItemRemoveUI>()) {
            e.kind = MenuEntry::Kind::Remove;
            e.title = TextOf(remove->nameText);
            e.description = TextOf(remove->descriptionText);
            e.button = ControlOf(remove->removeButton ? &remove->removeButton->gameObject() : nullptr);
        } else {
            continue;
        }
        out.push_back(std::move(e));
    }
    return out;
}

Control PlayerView::MenuCloseButton() const {
    Resolve();
    BuildPanel* panel = m_build.Get();
    if (!panel) return {};
    // The close button is the panel's only button outside the entry list.
    for (engine::Button* b : panel->gameObject().GetComponentsInChildren<engine::Button>(false)) {
        bool inEntry = false;
        // A button counts as part of an entry if it sits under any entry still alive; the first
        // one under none of them is returned.
        for (const engine::Ref<engine::GameObject>& entry : panel->list)
            if (entry && b->transform().IsChildOf(&entry->transform())) inEntry = true;
        if (!inEntry) return ControlOf(&b->gameObject());
    }
    return {};
}

engine::Rect PlayerView::MenuListArea() const {
    Resolve();
    BuildPanel* panel = m_build.Get();
    if (!panel) return {};
    const auto* scroll = panel->gameObject().GetComponentInChildren<engine::ScrollRect>(true);
    const auto* rt = scroll ? scroll->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    // The rectangle is that of the object carrying the ScrollRect, and is a default Rect if the
    // panel or the scroll area is missing.
    return rt ? rt->ScreenRect() : engine::Rect{};
}

bool PlayerView::GameOverShown() const {
    Resolve();
    return Shown(m_gameOver);
}

Control PlayerView::ReviveButton() const {
    Resolve();
    const GameOverPanel* panel = m_gameOver.Get();
    // The button is reported only while the game-over panel shows, so a reference kept from before
    // is never offered on its own.
    if (!panel || !Shown(m_gameOver) || !panel->resumeButton) return {};
    return ControlOf(&panel->resumeButton->gameObject());
}

bool PlayerView::RestartOffered() const {
    Resolve();
    const GameOverPanel* panel = m_gameOver.Get();
    // Both the game-over panel and its inner restart panel must be active.
    return panel && Shown(m_gameOver) && Shown(panel->restartPanel);
}

// Searches the current scene by path on each call, without Resolve or the cached references, so it
// also reaches buttons outside the known panels.
Control PlayerView::ButtonAt(const std::string& path) const {
    return ControlOf(engine::automation::FindByPath(engine::Scenes().Current(), path));
}

} // namespace sim
