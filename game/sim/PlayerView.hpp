#pragma once
// What the player of a simulated match sees, and nothing more: the HUD's texts and buttons, the
// screens that are open, the entries of the build menu, the character cards, the pop-ups over the
// door and the bed, and where the sleeper and the items of its room stand. A strategy decides from
// this view and acts through PlayerInput; the view itself never changes the game.
//
// Every button comes as a Control: the object a player would tap and whether a tap would reach it
// now (the same test the scenario runner makes: active, interactable, on screen and top-most under
// its centre). Objects are looked up once and then held by Ref, so asking is cheap; a query made
// while the match has no such object answers "nothing" (an empty Control, an empty list).
//
// Valid while the match that made it runs, on that match's thread.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace engine {
class GameObject;
class Label;
} // namespace engine
class BuildPanel;
class ChoosePlayerPanel;
class GameOverPanel;
class GamePlayPanel;
class KYRItemMono;
class KYRPlayer;

namespace sim {

class GhostView;

// A button as a player sees it.
struct Control {
    engine::Ref<engine::GameObject> object; // the object carrying the Button; null when none
    bool tappable = false;                  // a tap at its centre would reach it now
    engine::Rect rect;                      // where it is on the canvas (UI controls; else empty)

    explicit operator bool() const { return tappable; }
    // Its object path (for messages and input records); empty once the object is gone. Made on
    // demand: a view hands out many controls and the player taps few.
    std::string Path() const;
};

// One entry of the open build menu.
struct MenuEntry {
    enum class Kind { Build, Free, Maximum, Remove };
    Kind kind = Kind::Build;
    std::string record;      // the option's record name, as the entry's object is named after it
    std::string title;       // the name line
    std::string description; // the effect line
    int coins = 0;           // the price lines of a paid entry (0 on the others)
    int energy = 0;
    Control button;
};

// What stands on one slot of the sleeper's room.
struct SlotSight {
    enum class Kind { Door, Bed, Item };
    Kind kind = Kind::Item;
    std::string path;      // the slot's object path
    engine::Vec3 position; // world units
    std::string item;      // the record of the item standing there ("empty" for none)
    bool inView = false;   // its item is drawn (the slot is near the camera), so it can be tapped
    float health = -1;     // the door's health bar: current value (-1 without a bar in view)
    float fullHealth = -1; // and its maximum
};

class PlayerView {
public:
    PlayerView();
    ~PlayerView();
    PlayerView(PlayerView&&) noexcept;
    PlayerView& operator=(PlayerView&&) noexcept;

    // The second mode: what the ghost's player sees (GhostView).
    const GhostView& Ghost() const { return *m_ghost; }

    // Seconds since the match began: unscaled (they run on during a pause) and game time.
    double Seconds() const;
    double GameSeconds() const;

    // HUD.
    bool HudShown() const;
    int Coins() const;               // the coin count as the HUD shows it (0 when it shows none)
    int Energy() const;              // the energy count
    std::string WaveText() const;    // "3/99", empty before the first wave
    std::string GhostNotice() const; // the ghost notification's text while it shows, else empty
    Control ServiceButton() const;   // the door service (tappable only while it is idle)
    Control CoinGiftButton() const;  // the coin gift (a rewarded ad)
    Control DoublerButton() const;   // the income doubler (a rewarded ad)
    bool DoublerRunning() const;     // the doubler shows its inactive look
    bool AdOnScreen() const;         // a full-screen ad covers the game

    // Character selection: the cards a player can pick now (free or unlocked ones).
    std::vector<Control> CharacterCards() const;

    // The sleeper.
    engine::Vec3 SleeperPosition() const;
    bool SleeperInBed() const; // the sleeper lies in bed
    // The pop-ups over a door the sleeper walked into and over a bed it can lie in.
    Control DoorOpenButton() const;
    Control LieDownButton() const;

    // The sleeper's room, door and bed first, then the item slots in room order. The list is the
    // view's own, valid until the next call.
    const std::vector<SlotSight>& RoomSlots() const;
    // The item on `slot`, as a control: tapping it opens its build menu.
    Control SlotItem(const SlotSight& slot) const;

    // The build menu.
    bool BuildMenuOpen() const;
    std::vector<MenuEntry> MenuEntries() const;
    Control MenuCloseButton() const;
    // The canvas rectangle of the scrolling list that holds the entries (entries outside it can
    // be neither seen nor tapped until the list is dragged).
    engine::Rect MenuListArea() const;

    // Game over: the revive button while the revive is offered; the restart panel's buttons.
    bool GameOverShown() const;
    Control ReviveButton() const;
    bool RestartOffered() const;

    // Any button by object path (tappable or not), for strategies that know the scene's layout.
    Control ButtonAt(const std::string& path) const;
    // The control a player sees on `go` (empty for none). Without `probe` the tap is not tried and
    // the control is untappable (for buttons whose look already says they take no tap).
    static Control ControlOf(engine::GameObject* go, bool probe = true);

private:
    void Resolve() const;
    static int LabelNumber(const engine::Label* label);

    // Looked up on first use; a lookup that finds nothing is retried on the next query.
    mutable engine::Ref<GamePlayPanel> m_hud;
    mutable engine::Ref<BuildPanel> m_build;
    mutable engine::Ref<GameOverPanel> m_gameOver;
    mutable engine::Ref<ChoosePlayerPanel> m_choose;
    mutable engine::Ref<KYRPlayer> m_sleeper;
    struct KnownSlot {
        engine::Ref<KYRItemMono> slot;
        SlotSight::Kind kind;
        std::string path;
    };
    mutable std::vector<KnownSlot> m_slots;     // door, bed, items
    mutable std::vector<SlotSight> m_roomSlots; // what RoomSlots last saw
    mutable bool m_slotsResolved = false;
    mutable uint64_t m_completeAt = 0; // the frame in which every reference above was last found
    std::unique_ptr<GhostView> m_ghost;
};

const char* MenuEntryKindName(MenuEntry::Kind kind);
const char* SlotKindName(SlotSight::Kind kind);

} // namespace sim
