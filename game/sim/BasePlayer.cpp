#include "game/sim/BasePlayer.hpp"

#include <cmath>
#include <cstdlib>

namespace sim {

namespace {

constexpr double kWalkGiveUp = 45; // seconds of trying to reach the bed
constexpr float kAlign = 0.04f;    // world units: close enough to a line to turn onto it
constexpr float kPastDoor = 0.7f;  // world units beyond the door's centre: inside the room
constexpr double kShopTimeout = 6; // seconds a purchase may take (an ad runs 2)
constexpr int kMaxScrolls = 8;     // drags of the menu list while looking for one entry
constexpr double kDoorRetap = 1.5; // seconds blocked at the door before tapping it again
constexpr const char* kGhostComing = "The ghost is coming...";
constexpr double kReactionLow = 0.6, kReactionHigh = 1.4; // factors on the pauses between looks

float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}

} // namespace

const std::vector<BasePlayer::Option>* BasePlayer::KnownOptions(const std::string& record) const {
    auto it = m_catalog.find(record);
    return it == m_catalog.end() ? nullptr : &it->second;
}

std::string BasePlayer::Family(const std::string& record) {
    size_t end = record.size();
    while (end > 0 && record[end - 1] >= '0' && record[end - 1] <= '9')
        --end;
    return record.substr(0, end);
}

int BasePlayer::Level(const std::string& record) {
    size_t end = record.size();
    while (end > 0 && record[end - 1] >= '0' && record[end - 1] <= '9')
        --end;
    return end == record.size() ? 0 : std::atoi(record.c_str() + end);
}

std::optional<BasePlayer::Wish> BasePlayer::BestPurchase(const std::vector<SlotSight>& slots, int coins,
                                                         int energy, const RankFn& rank) const {
    std::optional<Wish> best;
    for (size_t i = 0; i < slots.size(); ++i) {
        const SlotSight& slot = slots[i];
        if (!slot.inView) continue;
        const std::vector<Option>* options = KnownOptions(slot.item);
        if (!options) continue;
        for (const Option& o : *options) {
            if (!Affords(coins, energy, o)) continue;
            const int r = rank(slot, o);
            if (r < 0) continue;
            const int64_t price = static_cast<int64_t>(o.coins) + o.energy;
            if (best && (r > best->rank ||
                         (r == best->rank && price >= static_cast<int64_t>(best->coins) + best->energy)))
                continue;
            best = Wish{i, o.record, r, o.coins, o.energy};
        }
    }
    return best;
}

const SlotSight* BasePlayer::Unexplored(const std::vector<SlotSight>& slots) const {
    for (const SlotSight& s : slots)
        if (s.inView && !s.item.empty() && !KnownOptions(s.item)) return &s;
    return nullptr;
}

void BasePlayer::Learn(const std::string& record, const std::vector<MenuEntry>& entries) {
    std::vector<Option> options;
    for (const MenuEntry& e : entries)
        if (e.kind == MenuEntry::Kind::Build) options.push_back({e.record, e.kind, e.coins, e.energy});
    m_catalog[record] = std::move(options);
}

void BasePlayer::FollowNotices(const PlayerView& view) {
    const bool shown = !view.GhostNotice().empty();
    // Each wave shows "coming" as the ghost sets off, then a notice of its outcome.
    if (shown && !m_noticeShown) m_attacking = view.GhostNotice() == kGhostComing;
    m_noticeShown = shown;
    if (view.GameOverShown()) m_attacking = false;
}

double BasePlayer::Think(const PlayerView& view, PlayerInput& input) {
    const double wait = Decide(view, input);
    // A player's reaction time varies: the pauses between looks do, by the match's seed. (Walking,
    // which steers every frame, does not.)
    return wait > 0 ? wait * Random(kReactionLow, kReactionHigh) : 0;
}

double BasePlayer::Decide(const PlayerView& view, PlayerInput& input) {
    FollowNotices(view);
    // A full-screen ad covers everything; wait it out.
    if (view.AdOnScreen()) return 0.25;

    if (view.GameOverShown()) {
        m_shop.active = false;
        if (Control revive = view.ReviveButton()) input.Tap(revive);
        return 0.25;
    }

    if (m_stage == Stage::Choose) {
        std::vector<Control> cards = view.CharacterCards();
        if (!cards.empty()) {
            input.Tap(cards.front());
            return 0.25;
        }
        if (!view.HudShown()) return 0.1;
        m_stage = Stage::ToDoor;
    }

    if (m_stage != Stage::InBed && m_stage != Stage::GaveUp) {
        if (view.SleeperInBed()) {
            input.ReleaseJoystick();
            m_stage = Stage::InBed;
        } else {
            return Walk(view, input);
        }
    }

    if (m_shop.active) return ContinueShopping(view, input);
    return Play(view, input);
}

double BasePlayer::Walk(const PlayerView& view, PlayerInput& input) {
    const double now = view.Seconds();
    const engine::Vec3 p = view.SleeperPosition();
    if (m_walkStarted < 0) {
        m_walkStarted = now;
        m_lastMoveAt = now;
        m_lastPosition = p;
    }
    if (now - m_walkStarted > kWalkGiveUp) {
        input.ReleaseJoystick();
        m_stage = Stage::GaveUp;
        return 0.1;
    }
    if (std::fabs(p.x - m_lastPosition.x) + std::fabs(p.y - m_lastPosition.y) > 1e-4f) {
        m_lastPosition = p;
        m_lastMoveAt = now;
    }

    const std::vector<SlotSight>& slots = view.RoomSlots();
    const SlotSight* door = nullptr;
    const SlotSight* bed = nullptr;
    for (const SlotSight& s : slots) {
        if (s.kind == SlotSight::Kind::Door && !door) door = &s;
        if (s.kind == SlotSight::Kind::Bed && !bed) bed = &s;
    }
    if (!door || !bed) return 0.1; // the room's slots are not in place yet

    if (Control lie = view.LieDownButton()) {
        input.ReleaseJoystick();
        input.Tap(lie);
        return 0.25;
    }
    if (m_stage == Stage::ThroughDoor) {
        Control open = view.DoorOpenButton();
        const bool blocked = now - m_lastMoveAt > kDoorRetap;
        if (open && (m_doorTappedAt < 0 || blocked)) {
            input.ReleaseJoystick();
            input.Tap(open);
            m_doorTappedAt = now;
            m_lastMoveAt = now;
            return 0.6; // the door slides aside
        }
    }

    // From the corridor through the door towards the bed: the room lies on the bed's side.
    const float doorDir = Sign(bed->position.y - door->position.y);
    switch (m_stage) {
    case Stage::ToDoor: {
        const float dx = door->position.x - p.x;
        if (std::fabs(dx) > kAlign) {
            input.Joystick({Sign(dx), 0});
            return 0;
        }
        m_stage = Stage::ThroughDoor;
        [[fallthrough]];
    }
    case Stage::ThroughDoor: {
        const float beyond = (p.y - door->position.y) * doorDir;
        if (beyond < kPastDoor) {
            input.Joystick({0, doorDir});
            return 0;
        }
        m_stage = Stage::ToBed;
        [[fallthrough]];
    }
    case Stage::ToBed: {
        const float dx = bed->position.x - p.x;
        if (std::fabs(dx) > kAlign)
            input.Joystick({Sign(dx), 0});
        else
            input.Joystick({0, Sign(bed->position.y - p.y)});
        return 0;
    }
    default:
        return 0.1;
    }
}

bool BasePlayer::Shop(const PlayerView& view, PlayerInput& input, const SlotSight& slot,
                      const std::string& record) {
    if (m_shop.active || !slot.inView) return false;
    if (!input.Tap(view.SlotItem(slot))) return false;
    m_shop = Purchase{};
    m_shop.active = true;
    m_shop.slotPath = slot.path;
    m_shop.item = slot.item;
    m_shop.record = record;
    m_shop.startedAt = view.Seconds();
    return true;
}

double BasePlayer::ContinueShopping(const PlayerView& view, PlayerInput& input) {
    const double now = view.Seconds();
    const bool open = view.BuildMenuOpen();
    if (!open) {
        // Once the menu has shown, its closing ends the purchase (a chosen entry closes it).
        if (m_shop.menuSeen || now - m_shop.startedAt > kShopTimeout) m_shop.active = false;
        // (a menu that never opened: the tap missed; the purchase is dropped after the timeout)
        return 0.05;
    }
    if (!m_shop.menuSeen) {
        // Entries wire their buttons in their first frame and the list lays out: look next time.
        m_shop.menuSeen = true;
        return 0.05;
    }
    if (m_shop.closing) {
        // The close plays the menu's hide first; give it time, then tap again.
        if (now - m_shop.closedAt > 1.5) m_shop.closing = false;
        return 0.1;
    }
    std::vector<MenuEntry> entries = view.MenuEntries();
    Learn(m_shop.item, entries);

    auto close = [&] {
        if (Control c = view.MenuCloseButton())
            if (input.Tap(c)) {
                m_shop.closing = true;
                m_shop.closedAt = now;
            }
        m_shop.record.clear();
        return 0.1;
    };
    if (m_shop.record.empty() || now - m_shop.startedAt > kShopTimeout) return close();

    const MenuEntry* pick = nullptr;
    for (const MenuEntry& e : entries) {
        if (e.record != m_shop.record) continue;
        if (e.kind == MenuEntry::Kind::Free && TakesFreeBuilds()) {
            pick = &e;
            break;
        }
        if (e.kind == MenuEntry::Kind::Build && !pick && view.Coins() >= e.coins && view.Energy() >= e.energy)
            pick = &e;
    }
    if (!pick) return close();
    if (pick->button.tappable) {
        input.Tap(pick->button);
        // A paid entry closes the menu at once; a free one after its ad has paid out.
        return pick->kind == MenuEntry::Kind::Free ? 0.5 : 0.05;
    }
    // The entry is outside the list's window: drag the list towards it.
    const engine::Rect area = view.MenuListArea();
    if (m_shop.scrolls >= kMaxScrolls || area.w <= 0 || pick->button.rect.h <= 0) return close();
    ++m_shop.scrolls;
    const float cx = area.x + area.w / 2;
    const float entryY = pick->button.rect.y + pick->button.rect.h / 2;
    const float centreY = area.y + area.h / 2;
    const float reach = std::min(std::fabs(entryY - centreY), area.h * 0.4f);
    const float dir = entryY > centreY ? -1.0f : 1.0f; // below: drag up to bring it in
    input.Drag({cx, centreY - dir * reach / 2}, {cx, centreY + dir * reach / 2}, 12);
    return 0.1;
}

double BasePlayer::BuyBest(const PlayerView& view, PlayerInput& input, const std::vector<SlotSight>& slots,
                           const RankFn& rank, double idle) {
    if (auto wish = BestPurchase(slots, view.Coins(), view.Energy(), rank)) {
        Shop(view, input, slots[wish->slot], wish->record);
        return 0.05;
    }
    return idle;
}

} // namespace sim
