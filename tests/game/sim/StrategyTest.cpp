/*
 * Runs whole matches with fixed seeds and checks what the strategies leave in the room, what a
 * player can see and tap, and how strategies are registered. Some tests register a strategy of
 * their own that looks at the game from inside its turns and writes its findings to a shared check
 * object. The driver makes and destroys the strategy itself, so that shared object is how the
 * findings get back to the test, which reads them after the match has ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/sim/BasePlayer.hpp"
#include "game/sim/GhostStrategies.hpp"
#include "game/sim/GhostView.hpp"
#include "game/sim/GreedyStrategy.hpp"
#include "game/sim/MatchDriver.hpp"
#include "game/sim/Strategy.hpp"
#include "tests/game/sim/SimScenes.hpp"

namespace {

using simtest::Options;
using simtest::Play;

// Matches by prefix, so "weapon" finds a weapon of any level. A full name is a prefix too: "door2"
// would also match "door20".
bool Has(const sim::WaveRecord& w, const std::string& family) {
    for (const std::string& item : w.items)
        if (item.rfind(family, 0) == 0) return true;
    return false;
}

TEST(Strategies, IdleLiesDownAndBuildsNothingGreedyAndEconomistBuild) {
    const sim::MatchReport idle = Play(Options("idle", 2));
    ASSERT_EQ(idle.end, sim::MatchEnd::Completed) << idle.endDetail;
    // An idle player's room may hold no more than the first door and the first bed, in any wave.
    for (const sim::WaveRecord& w : idle.waves)
        for (const std::string& item : w.items)
            EXPECT_TRUE(item == "door1" || item == "bed1") << "wave " << w.wave << " has " << item;

    const sim::MatchReport greedy = Play(Options("greedy", 3));
    ASSERT_EQ(greedy.end, sim::MatchEnd::Completed) << greedy.endDetail;
    EXPECT_TRUE(Has(greedy.waves.back(), "weapon"));
    // Either level passes, since how far the door gets in three waves depends on the coins earned.
    EXPECT_TRUE(Has(greedy.waves.back(), "door2") || Has(greedy.waves.back(), "door3"))
        << "the door comes first";

    const sim::MatchReport economist = Play(Options("economist", 3));
    ASSERT_EQ(economist.end, sim::MatchEnd::Completed) << economist.endDetail;
    EXPECT_TRUE(Has(economist.waves.back(), "gaming")) << "energy machines early";
}

TEST(Strategies, TheEconomistKeepsSlotsForCoinStonesAndTheBooster) {
    // Turrets cost coins only and stones a lot of energy: without slots kept for them, cheap turrets
    // would fill the room before the first stone is affordable.
    const sim::MatchReport economist = Play(Options("economist", 8));
    ASSERT_EQ(economist.end, sim::MatchEnd::Completed) << economist.endDetail;
    EXPECT_TRUE(Has(economist.waves.back(), "stone")) << "coin stones by wave 8";
    EXPECT_TRUE(Has(economist.waves.back(), "booster"));
}

// Lies down, then opens an empty slot's long menu, drags it to its end, closes it, and opens the
// door's one-option menu: what a player sees there must be tappable.
struct MenuCheck {
    // These flags start false and are set from inside the match, so a step that was never reached
    // shows up as a failed expectation.
    bool scrolled = false;
    bool doorMenuSeen = false;
    bool doorEntryTappable = false;
};

// Walks through numbered steps, at most one per turn. A step that finds the screen not ready
// returns without changing m_step, so the next turn tries it again.
class MenuScroller : public sim::BasePlayer {
public:
    explicit MenuScroller(std::shared_ptr<MenuCheck> check) : m_check(std::move(check)) {}

protected:
    double Play(const sim::PlayerView& view, sim::PlayerInput& input) override {
        std::vector<sim::SlotSight> slots = view.RoomSlots();
        switch (m_step) {
        case 0:
            // The step moves on only when the tap was accepted. The break leaves the loop, not the
            // switch, so one slot is tapped and the return below still runs.
            for (const sim::SlotSight& s : slots)
                if (s.kind == sim::SlotSight::Kind::Item && s.item == "empty" && s.inView &&
                    input.Tap(view.SlotItem(s))) {
                    m_step = 1;
                    break;
                }
            return 0.2;
        case 1: {
            // The menu may not be up, or may have no entries yet, on the turn after the tap.
            // Measuring then would leave no first entry to compare with later.
            if (!view.BuildMenuOpen()) return 0.1;
            const std::vector<sim::MenuEntry> entries = view.MenuEntries();
            if (entries.empty()) return 0.1;
            m_firstY = entries.front().button.rect.y;
            const engine::Rect area = view.MenuListArea();
            const float cx = area.x + area.w / 2;
            // Drags upwards, from 20 above the lower edge to 20 below the upper one. In a list
            // area 600 high the pointer travels 560.
            input.Drag({cx, area.y + area.h - 20}, {cx, area.y + 20}, 12);
            m_step = 2;
            return 0.2;
        }
        case 2: {
            const std::vector<sim::MenuEntry> entries = view.MenuEntries();
            // y grows downwards, so a scrolled list has its first entry higher up, at a smaller y.
            // If it began at 300 it must now be above 200; the margin of 100 keeps a small shift
            // from counting as a scroll.
            m_check->scrolled = !entries.empty() && entries.front().button.rect.y < m_firstY - 100;
            input.Tap(view.MenuCloseButton());
            m_step = 3;
            return 0.2;
        }
        case 3:
            // Waits until the long menu is gone, so that the door's menu is opened anew and the
            // tap on the door is not made under the old one.
            if (view.BuildMenuOpen()) return 0.2;
            for (const sim::SlotSight& s : slots)
                if (s.kind == sim::SlotSight::Kind::Door && input.Tap(view.SlotItem(s))) m_step = 4;
            return 0.2;
        case 4:
            if (!view.BuildMenuOpen()) return 0.1;
            // Looks for the paid entry for door2. Whether it can be tapped is recorded now, before
            // anything else could scroll the list.
            for (const sim::MenuEntry& e : view.MenuEntries())
                if (e.kind == sim::MenuEntry::Kind::Build && e.record == "door2") {
                    m_check->doorMenuSeen = true;
                    m_check->doorEntryTappable = e.button.tappable;
                }
            // Moves on even if door2 was not listed; doorMenuSeen then stays false and the test
            // stops there.
            m_step = 5;
            return 1;
        default:
            return 1;
        }
    }

private:
    std::shared_ptr<MenuCheck> m_check;
    int m_step = 0;
    float m_firstY = 0;
};

TEST(Strategies, AShortMenuOpensAtItsTopAfterALongOneWasScrolled) {
    auto check = std::make_shared<MenuCheck>();
    // The factory captures the shared pointer by value, so it stays valid for as long as the
    // registry keeps the factory.
    sim::StrategyRegistry::Add("test-menu-scroller", "menu scrolling check (test only)",
                               [check] { return std::make_unique<MenuScroller>(check); });
    const sim::MatchReport r = Play(Options("test-menu-scroller", 1));
    ASSERT_EQ(r.end, sim::MatchEnd::Completed) << r.endDetail;
    // Without a real scroll the door's entry would be in view anyway and the last expectation
    // would prove nothing.
    EXPECT_TRUE(check->scrolled) << "the long list was dragged";
    ASSERT_TRUE(check->doorMenuSeen);
    EXPECT_TRUE(check->doorEntryTappable) << "the door's upgrade must be within the list's window";
}

// Plays like greedy and, on every turn, checks that the match's view (which keeps its slots and
// refills one list) sees the room as a view made afresh this turn sees it.
struct SightCheck {
    // Mismatches count turns, not differing fields. The door bars and item changes are filled in
    // by the room check, shopTurns by the ghost check.
    int turns = 0, mismatches = 0, doorBarsSeen = 0, itemChanges = 0, shopTurns = 0;
    std::vector<std::string> lastItems;
    std::string first;
};

// Compares first and then plays the greedy turn, so the room really changes between looks and a
// stale view would be noticed.
class SightChecker : public sim::GreedyStrategy {
public:
    explicit SightChecker(std::shared_ptr<SightCheck> check) : m_check(std::move(check)) {}

protected:
    double Play(const sim::PlayerView& view, sim::PlayerInput& input) override {
        // Made anew on every turn, so it cannot carry anything over from an earlier one.
        const sim::PlayerView fresh;
        const std::vector<sim::SlotSight> kept = view.RoomSlots(), seen = fresh.RoomSlots();
        ++m_check->turns;
        bool same = kept.size() == seen.size();
        // Slots are compared by index, so their order must agree as well. The loop stops at the
        // first difference, which keeps the reported path the earliest one.
        for (size_t i = 0; same && i < kept.size(); ++i) {
            const sim::SlotSight &a = kept[i], &b = seen[i];
            // Exact comparison of the floats is right here: both views read the same game state
            // within the same turn.
            same = a.kind == b.kind && a.path == b.path && a.item == b.item && a.inView == b.inView &&
                   a.health == b.health && a.fullHealth == b.fullHealth && a.position.x == b.position.x &&
                   a.position.y == b.position.y;
            if (!same && m_check->first.empty()) m_check->first = a.path + " vs " + b.path;
            m_check->doorBarsSeen += b.fullHealth > 0;
        }
        std::vector<std::string> items;
        for (const sim::SlotSight& b : seen)
            items.push_back(b.item);
        // The first turn has nothing to compare with and is not counted. After that, a slot going
        // from "empty" to "weapon1" adds one.
        m_check->itemChanges += !m_check->lastItems.empty() && items != m_check->lastItems;
        m_check->lastItems = std::move(items);
        same = same && view.HudShown() == fresh.HudShown() && view.Coins() == fresh.Coins() &&
               view.BuildMenuOpen() == fresh.BuildMenuOpen() &&
               view.GameOverShown() == fresh.GameOverShown() &&
               view.ServiceButton().tappable == fresh.ServiceButton().tappable;
        // Set when no slot pair was blamed before. A different number of slots also ends up here,
        // because the loop above does not run then.
        if (!same && m_check->first.empty()) m_check->first = "the screens";
        m_check->mismatches += !same;
        return GreedyStrategy::Play(view, input);
    }

private:
    std::shared_ptr<SightCheck> m_check;
};

TEST(Strategies, TheViewsKeptRoomSightMatchesAFreshLookOnEveryTurn) {
    auto check = std::make_shared<SightCheck>();
    sim::StrategyRegistry::Add("test-sight-checker", "room sight check (test only)",
                               [check] { return std::make_unique<SightChecker>(check); });
    const sim::MatchReport r = Play(Options("test-sight-checker", 3));
    ASSERT_EQ(r.end, sim::MatchEnd::Completed) << r.endDetail;
    ASSERT_GT(check->turns, 0);
    EXPECT_EQ(check->mismatches, 0) << "first at " << check->first;
    // These two counts show that the comparison had something to catch: health bars in view and a
    // room that changed.
    EXPECT_GT(check->doorBarsSeen, 0) << "the door's bar was in view on some turns";
    EXPECT_GT(check->itemChanges, 0) << "and the player built between turns";
}

// The same for the ghost's view over a shopper's match: the kept view and a fresh one agree on
// what they see, turn after turn, while the shop opens and closes and the ghost walks and fights.
class GhostSightChecker : public sim::ShopperStrategy {
public:
    explicit GhostSightChecker(std::shared_ptr<SightCheck> check) : m_check(std::move(check)) {}

protected:
    // The same check for the second mode, played on by the shopper so that the shop is used during
    // the match.
    double Play(const sim::GhostView& view, sim::PlayerInput& input) override {
        const sim::GhostView fresh;
        const sim::GhostSight a = view.Ghost(), b = fresh.Ghost();
        bool same = a.present == b.present && a.position.x == b.position.x && a.position.y == b.position.y &&
                    a.health == b.health && a.level == b.level && a.coins == b.coins && a.speed == b.speed &&
                    a.recovering == b.recovering && view.HudShown() == fresh.HudShown() &&
                    view.ShopOpen() == fresh.ShopOpen() && view.GameOverShown() == fresh.GameOverShown() &&
                    view.SleeperCount() == fresh.SleeperCount();
        for (auto skill : {sim::GhostView::Skill::Attack, sim::GhostView::Skill::Block,
                           sim::GhostView::Skill::Stun, sim::GhostView::Skill::Awake}) {
            // The marks are compared skill by skill; once one differs, same stays false for the
            // rest of the turn.
            const sim::SkillSight x = view.SkillMarks(skill), y = fresh.SkillMarks(skill);
            same = same && x.present == y.present && x.ready == y.ready && x.adOffered == y.adOffered;
        }
        ++m_check->turns;
        m_check->mismatches += !same;
        m_check->shopTurns += view.ShopOpen();
        return ShopperStrategy::Play(view, input);
    }

private:
    std::shared_ptr<SightCheck> m_check;
};

TEST(Strategies, TheGhostsKeptViewMatchesAFreshLookOnEveryTurn) {
    auto check = std::make_shared<SightCheck>();
    // The last argument registers the strategy for mode 2, the mode that GhostOptions sets.
    sim::StrategyRegistry::Add(
        "test-ghost-sight-checker", "ghost sight check (test only)",
        [check] { return std::make_unique<GhostSightChecker>(check); }, 2);
    const sim::MatchReport r = Play(simtest::GhostOptions("test-ghost-sight-checker", 5));
    // The ghost may win or lose here; what matters is that the match did not get stuck.
    ASSERT_NE(r.end, sim::MatchEnd::Stalled) << r.endDetail;
    ASSERT_GT(check->turns, 0);
    EXPECT_EQ(check->mismatches, 0);
    EXPECT_GT(check->shopTurns, 0) << "the shop opened and closed again on the way";
}

TEST(Strategies, RegistryKnowsTheBuiltInsAndMakesFreshOnes) {
    for (const char* name : {"idle", "greedy", "economist"}) {
        EXPECT_TRUE(sim::StrategyRegistry::Has(name)) << name;
        auto a = sim::StrategyRegistry::Make(name), b = sim::StrategyRegistry::Make(name);
        ASSERT_TRUE(a && b) << name;
        // Both are alive at once, so different addresses prove two separate objects.
        EXPECT_NE(a.get(), b.get());
    }
    EXPECT_FALSE(sim::StrategyRegistry::Has("nobody"));
    // An unknown name gives a null pointer, so callers have to check the result.
    EXPECT_EQ(sim::StrategyRegistry::Make("nobody"), nullptr);
}

} // namespace
