/*
 * Exercises reading, writing and calling members of live components and game objects through
 * dotted text paths. Probe publishes values of many kinds and nests Slot and Core records for the
 * deeper paths; its Inspect hands names, values and actions to whatever inspector it is given. The
 * fixture links two probes by references, so one path can leave the first object and reach the
 * second. Several tests run a table of paths and then look at the C++ fields, which shows that an
 * accepted request changed the real object and a refused one did not. The last test passes a
 * dumping inspector to the same Inspect.
 */
#include "engine/automation/PropertyPath.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/automation/ObjectProperties.hpp"
#include "engine/automation/PropertyDump.hpp"
#include "engine/core/InspectAction.hpp"
#include "support/EngineFixture.hpp"

namespace inspect_test {

enum class Mood { Calm, Angry, Sleepy };

// A leaf record with three plain values and one action. The defaults 10, 1.5 and "Door" are what
// the read tests expect wherever a Core is nested, so changing one breaks expectations in several
// tests.
struct Core {
    int health = 10;
    float speed = 1.5f;
    std::string displayName = "Door";
    void Inspect(engine::Inspector& in) {
        engine::Publish(in, "health", health);
        engine::Publish(in, "speed", speed);
        engine::Publish(in, "displayName", displayName);
        // The action captures this, so a call through a list element heals that very element. It
        // adds to health: Heal with 5 on a fresh Core gives 15.
        engine::PublishAction(in, "Heal", [this](int n) { health += n; });
    }
};

struct Slot {
    Core core;
    int level = 0;
    void Inspect(engine::Inspector& in) {
        engine::Publish(in, "core", core);
        engine::Publish(in, "level", level);
        // Changes both the slot and its nested core, so a test can see that a call reached the
        // right element and that the string and the bool arrived in order. With "weapon1" and true
        // the level goes from 0 to 1 and the name becomes "weapon1 (free)".
        engine::PublishAction(in, "UpgradeToItem", [this](std::string name, bool free) {
            level += 1;
            core.displayName = name + (free ? " (free)" : "");
        });
    }
};

} // namespace inspect_test

// The names stand in the order of the enumerators, so Calm at 0 pairs with "Calm"; a new Mood
// value needs its name at the same position. The specialization has to sit outside inspect_test
// and ahead of Probe, since Probe::Inspect publishes a Mood and C++ wants a specialization
// declared before its first use.
template <> struct engine::EnumNames<inspect_test::Mood> {
    static constexpr std::array names{"Calm", "Angry", "Sleepy"};
};

namespace inspect_test {

// The component under test. Its initial values are the expected results of the read table, and the
// order of the Publish calls shows up in the list of published names that an unknown name
// produces.
class Probe : public engine::Component {
public:
    ENGINE_COMPONENT(Probe, engine::Component)

    int money = 5;
    // 0.1f is not the same number as the double 0.1, so widening it would read as about
    // 0.10000000149. The read table expects 0.1, which pins the conversion through the shortest
    // decimal.
    float ratio = 0.1f;
    double precise = 2.25;
    // Takes a value beyond 32 bits in the write test, -9000000000, which a conversion through int
    // would spoil.
    int64_t big = 1;
    // Unsigned, so that a write of -1 must be refused as out of range instead of wrapping round to
    // a huge number.
    uint64_t count = 2;
    std::string title = "hello";
    bool flag = false;
    Mood mood = Mood::Calm;
    engine::Vec2 aim{1, 2};
    engine::Vec3 spot{1, 2, 3};
    engine::Color tint = engine::Color::White();
    Core stats;
    // Three default slots, so indices 0 to 2 are valid and 3 is the first one refused.
    std::vector<Slot> listItemCore = std::vector<Slot>(3);
    std::vector<int> numbers{1, 2, 3};
    // A vector<bool> packs its elements and has no bool& to hand out, so reading bits.0 and
    // writing bits.1 need handling that a vector<int> does not.
    std::vector<bool> bits{true, false};
    // std::map keeps its keys sorted, so the error for an unknown key lists bed before door
    // although door is written first here.
    std::map<std::string, int> prices{{"door", 30}, {"bed", 0}};
    std::map<std::string, Core> byName{{"ghost", Core{}}};
    // A path goes straight through the pointer: owned.speed names a member of the Core, with no
    // segment for the pointer itself.
    std::unique_ptr<Core> owned = std::make_unique<Core>();
    // Both references are empty until SetUp points them at the second object. Read as a value each
    // becomes text or null; with more segments behind it, the path continues in the object
    // referred to.
    engine::Ref<Probe> other;
    engine::Ref<engine::GameObject> anchor;
    int secret = 42;
    int lastArg = 0;

    void Inspect(engine::Inspector& in) override {
        engine::Publish(in, "money", money);
        engine::Publish(in, "ratio", ratio);
        engine::Publish(in, "precise", precise);
        engine::Publish(in, "big", big);
        engine::Publish(in, "count", count);
        engine::Publish(in, "title", title);
        engine::Publish(in, "flag", flag);
        engine::Publish(in, "mood", mood);
        engine::Publish(in, "aim", aim);
        engine::Publish(in, "spot", spot);
        engine::Publish(in, "tint", tint);
        engine::Publish(in, "stats", stats);
        engine::Publish(in, "listItemCore", listItemCore);
        engine::Publish(in, "numbers", numbers);
        engine::Publish(in, "bits", bits);
        engine::Publish(in, "prices", prices);
        engine::Publish(in, "byName", byName);
        engine::Publish(in, "owned", owned);
        engine::Publish(in, "other", other);
        engine::Publish(in, "anchor", anchor);
        // The trailing false publishes the value for reading only. It still appears in reads and
        // in the dump, while a write gives "read-only".
        engine::Publish(in, "secret", secret, false);
        // Computed from money on each read, so there is no field to write to; with money at 5 it
        // reads 10.
        engine::PublishComputed(in, "twice", [this] { return money * 2; });
        // Returns a whole JSON value, and a path can go on inside it: summary.list.1 picks 8 out
        // of {7, 8}.
        engine::PublishComputed(in, "summary", [this] {
            return engine::Json{{"money", money}, {"list", {7, 8}}};
        });
        // Returns the new total, so the test can compare the result of the call as well as the
        // field.
        engine::PublishAction(in, "AddMoney", [this](int n) {
            money += n;
            return money;
        });
        // Folds both arguments into one number, so a single check covers them: 2 and "abc" give 2
        // + 3 = 5.
        engine::PublishAction(in, "Remember",
                              [this](int a, std::string b) { lastArg = a + static_cast<int>(b.size()); });
        // Throws an ordinary exception, to show that a failing action reaches the caller as an
        // InspectError whose text starts with the action's name.
        engine::PublishAction(in, "Fail", [] { throw std::runtime_error("boom"); });
    }
};

// Adds nothing to Probe but its type name. That is enough to tell a lookup by a component's own
// type from one that would also accept derived types.
class FancyProbe : public Probe {
public:
    ENGINE_COMPONENT(FancyProbe, Probe)
};

using engine::Json;
using engine::automation::InspectError;
using engine::automation::PropertyPath;

class PropertyPathTest : public test::EngineFixture {
protected:
    // Builds Room with a probe and, as its child, Target with another. Target must be a child,
    // because the tests expect the path Room/Target and use the parent to move it and switch it
    // off. The second probe's title differs from the default "hello", so reading the wrong probe
    // would be noticed.
    void SetUp() override {
        go = Make("Room");
        probe = go->AddComponent<Probe>();
        target = Make("Target", &go->transform());
        targetProbe = target->AddComponent<Probe>();
        targetProbe->title = "over there";
        probe->other = targetProbe;
        probe->anchor = target;
    }
    // The message of the InspectError a call throws ("" when it throws none).
    template <class F> static std::string ErrorOf(F&& f) {
        // Only InspectError is caught. Another exception type leaves the function and fails the
        // test, which keeps callers from mistaking it for a refusal. The empty string stands for
        // success, and since the expected messages are not empty, a request that is wrongly
        // accepted fails the search for its message.
        try {
            f();
        } catch (const InspectError& e) {
            return e.what();
        }
        return "";
    }
    engine::GameObject* go = nullptr;
    engine::GameObject* target = nullptr;
    Probe* probe = nullptr;
    Probe* targetProbe = nullptr;
};

TEST_F(PropertyPathTest, ReadsValuesThroughRecordsListsMapsAndReferences) {
    struct Case {
        const char* path;
        Json expected;
    };
    // Each row runs on the same untouched probe, so the expected values are the initial ones from
    // Probe, Core and SetUp. The rows for other and anchor cross to Target: anchor goes to the
    // game object first and then names the component by its type, while other refers to the
    // component directly.
    const Case cases[] = {
        {"money", 5},
        {"ratio", 0.1}, // a float reads as the decimal it was written as
        {"precise", 2.25},
        {"title", "hello"},
        {"flag", false},
        {"mood", "Calm"},
        {"aim", Json::array({1, 2})},
        {"spot", Json::array({1, 2, 3})},
        {"spot.y", 2},
        {"tint", Json::array({1, 1, 1, 1})},
        {"stats.health", 10},
        {"stats.speed", 1.5},
        {"listItemCore.2.core.displayName", "Door"},
        {"listItemCore.0.level", 0},
        {"numbers.1", 2},
        {"numbers", Json::array({1, 2, 3})},
        {"bits.0", true},
        {"prices.door", 30},
        {"byName.ghost.health", 10},
        {"owned.speed", 1.5},
        {"other", "Room/Target"},
        {"other.title", "over there"},
        {"other.enabled", true},
        {"anchor.name", "Target"},
        {"anchor.Probe.title", "over there"},
        {"secret", 42},
        {"twice", 10},
        {"summary.list.1", 8},
        {"enabled", true},
        {"gameObject.name", "Room"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PropertyPath::Read(*probe, c.path), c.expected) << c.path;
}

TEST_F(PropertyPathTest, ReadsAWholeRecordAsAnObject) {
    // The expected object has the two values of the slot and no entry for UpgradeToItem or Heal,
    // so reading a record leaves its actions out.
    Json slot = PropertyPath::Read(*probe, "listItemCore.1");
    EXPECT_EQ(slot,
              (Json{{"core", {{"health", 10}, {"speed", 1.5}, {"displayName", "Door"}}}, {"level", 0}}));
    EXPECT_EQ(PropertyPath::Read(*probe, "prices"), (Json{{"bed", 0}, {"door", 30}}));
}

TEST_F(PropertyPathTest, WritesThenReadsBackTheSameValue) {
    struct Case {
        const char* path;
        Json written;
        Json readBack;
    };
    // The rows run in order on one probe and some depend on the row before. Writing [5, 6] to spot
    // leaves z at 3, and the next row sets z alone, giving [5, 6, 9]. Colours differ: three
    // numbers set alpha to 1 even though the row before left it at 128/255, about 0.5019608, from
    // the 80 in "#ff000080".
    const Case cases[] = {
        {"money", 500, 500},
        {"money", 7.0, 7}, // numbers compare by value: 7.0 is a whole number
        {"ratio", 0.25, 0.25},
        {"big", -9000000000LL, -9000000000LL},
        {"count", 12, 12},
        {"title", "bye", "bye"},
        {"flag", true, true},
        {"mood", "Sleepy", "Sleepy"},
        {"aim", Json::array({3, 4}), Json::array({3, 4})},
        {"spot", Json::array({5, 6}), Json::array({5, 6, 3})}, // z kept
        {"spot", Json{{"z", 9}}, Json::array({5, 6, 9})},      // only z changes
        {"spot.x", -1, -1},
        {"tint", "#ff000080", Json::array({1, 0, 0, 0.5019608})},
        {"tint", Json::array({0, 0.5, 1}), Json::array({0, 0.5, 1, 1})},
        {"stats.health", 3, 3},
        {"listItemCore.2.core.health", 14, 14},
        {"numbers.2", 30, 30},
        {"bits.1", true, true},
        {"prices.door", 45, 45},
        {"byName.ghost.speed", 2.5, 2.5},
        {"other.money", 77, 77},
        {"enabled", false, false},
    };
    for (const Case& c : cases) {
        PropertyPath::Write(*probe, c.path, c.written);
        EXPECT_EQ(PropertyPath::Read(*probe, c.path), c.readBack) << c.path;
    }
    // Reading back through the same path could hide a mistake made alike in both directions, so
    // these checks look at the fields themselves. The money row went through the other reference
    // and has to show on the target's probe.
    EXPECT_EQ(targetProbe->money, 77);
    EXPECT_EQ(probe->listItemCore[2].core.health, 14);
    EXPECT_FALSE(probe->enabled());
}

TEST_F(PropertyPathTest, RefusesBadPathsAndValuesNamingThePathAndSegment) {
    struct Case {
        const char* path;
        // Null serves as the mark for a read, so this table cannot hold a write of null.
        Json value; // null: a read
        const char* message;
    };
    // Each message is a fragment to be found in the full text, which lets long lists of published
    // names be cut off here. The number rows cover the separate grounds for refusal: a wrong type,
    // a fraction, and a range, where 3000000000 is above the int limit of 2147483647.
    const Case cases[] = {
        {"nope", nullptr, "nope: at 'nope': no such property (published: enabled, gameObject, money"},
        {"stats.nope", nullptr,
         "stats.nope: at 'nope': no such property (published: health, speed, displayName"},
        {"listItemCore.3.level", nullptr, "listItemCore.3.level: at '3': index out of range (3 elements)"},
        {"listItemCore.x", nullptr, "at 'x': expected a list index"},
        {"listItemCore.-1", nullptr, "at '-1': expected a list index"},
        {"prices.sofa", nullptr, "prices.sofa: at 'sofa': no such key (keys: bed, door)"},
        {"money.value", nullptr, "money.value: at 'value': a plain value has no member 'value'"},
        {"spot.w", nullptr, "at 'w': a plain value has no member 'w'"},
        {"money..x", nullptr, "money..x: empty segment"},
        {"secret", 1, "secret: at 'secret': read-only"},
        {"twice", 1, "twice: at 'twice': read-only (computed)"},
        {"other", 1, "other: at 'other': read-only (a reference)"},
        {"AddMoney", nullptr, "AddMoney: at 'AddMoney': an action; call it"},
        {"stats", 1, "stats: at 'stats': a record; set one of its members"},
        {"numbers", Json::array({1}), "numbers: at 'numbers': a list; set one of its elements"},
        {"money", "lots", "money: at 'money': expected a whole number, got a string"},
        {"money", 7.5, "money: at 'money': expected a whole number, got 7.5"},
        {"money", 3000000000LL, "money: at 'money': number 3000000000 is out of range"},
        {"count", -1, "count: at 'count': number -1 is out of range"},
        {"flag", 1, "flag: at 'flag': expected a bool, got a number"},
        {"title", 3, "title: at 'title': expected a string, got a number"},
        {"mood", "Furious", "mood: at 'mood': expected one of Calm, Angry, Sleepy, got \"Furious\""},
        {"aim", Json::array({1}), "aim: at 'aim': expected an array [x, y] of 2 numbers, got 1"},
        {"tint", "#12345", "tint: at 'tint': expected \"#rrggbb\" or \"#rrggbbaa\""},
        {"listItemCore.1.core.health", "x",
         "listItemCore.1.core.health: at 'health': expected a whole number"},
    };
    for (const Case& c : cases) {
        // The value decides whether the path is read or written, and both ways end in the same
        // message check.
        std::string msg = c.value.is_null() ? ErrorOf([&] { PropertyPath::Read(*probe, c.path); })
                                            : ErrorOf([&] { PropertyPath::Write(*probe, c.path, c.value); });
        EXPECT_NE(msg.find(c.message), std::string::npos) << c.path << "\n  got: " << msg;
    }
    // Nothing was changed by the refused writes.
    EXPECT_EQ(probe->money, 5);
    // The refused values for money and mood must leave the initial ones in place, so a value has
    // to be checked in full before it is stored.
    EXPECT_EQ(probe->mood, Mood::Calm);
    EXPECT_EQ(probe->listItemCore[1].core.health, 10);
}

TEST_F(PropertyPathTest, ANullReferenceEndsThePathWithAClearError) {
    probe->other = nullptr;
    // Reading the reference itself is allowed and gives null; the error comes only when a further
    // segment needs the object behind it. The message names 'other', the segment that is null, and
    // not 'title'.
    EXPECT_EQ(PropertyPath::Read(*probe, "other"), Json());
    EXPECT_EQ(ErrorOf([&] { PropertyPath::Read(*probe, "other.title"); }),
              "other.title: at 'other': the reference is null");
    probe->other = targetProbe;
    // Destroys the component but not its game object. The checks come after a full frame, so they
    // say nothing about reads between Destroy and the end of that frame.
    engine::Destroy(targetProbe);
    Frames(1);
    EXPECT_EQ(PropertyPath::Read(*probe, "other"), Json()) << "a destroyed component counts as none";
    // Target is still alive, so anchor resolves and the failure is at Probe: a destroyed component
    // is no longer among the names its object publishes.
    EXPECT_NE(ErrorOf([&] { PropertyPath::Read(*probe, "anchor.Probe"); }).find("no such property"),
              std::string::npos);
}

TEST_F(PropertyPathTest, CallsActionsWithJsonArgumentsInsideRecordsAndLists) {
    // Starts from 5 and adds 10; the returned 15 and the field must agree.
    EXPECT_EQ(PropertyPath::Call(*probe, "AddMoney", Json::array({10})), 15);
    EXPECT_EQ(probe->money, 15);
    PropertyPath::Call(*probe, "listItemCore.1.UpgradeToItem", Json::array({"weapon1", true}));
    EXPECT_EQ(probe->listItemCore[1].level, 1);
    EXPECT_EQ(probe->listItemCore[1].core.displayName, "weapon1 (free)");
    // UpgradeToItem changed the name and level of this slot but not its health, so Heal starts
    // from 10 and ends at 15.
    PropertyPath::Call(*probe, "listItemCore.1.core.Heal", Json::array({5}));
    EXPECT_EQ(probe->listItemCore[1].core.health, 15);
    // The call follows the reference, so the target's money goes from 5 to 6.
    PropertyPath::Call(*probe, "other.AddMoney", Json::array({1}));
    EXPECT_EQ(targetProbe->money, 6);
    PropertyPath::Call(*probe, "Remember", Json::array({2, "abc"}));
    EXPECT_EQ(probe->lastArg, 5);
}

TEST_F(PropertyPathTest, RefusesCallsThatCannotBeMade) {
    struct Case {
        const char* path;
        Json args;
        const char* message;
    };
    // The rows cover a wrong count, a wrong type, an action that throws, a value called like an
    // action, an unknown name and a path that continues past an action. The text about the number
    // type is the JSON library's own wording, passed on inside the InspectError.
    const Case cases[] = {
        {"AddMoney", Json::array(), "AddMoney: expected 1 argument(s), got 0"},
        {"AddMoney", Json::array({"ten"}), "type must be number, but is string"},
        {"Fail", Json::array(), "Fail: boom"},
        {"money", Json::array(), "money: at 'money': a value, not an action"},
        {"Missing", Json::array(), "Missing: at 'Missing': no such property"},
        {"AddMoney.x", Json::array(), "AddMoney.x: at 'x': an action has no members"},
    };
    for (const Case& c : cases) {
        std::string msg = ErrorOf([&] { PropertyPath::Call(*probe, c.path, c.args); });
        EXPECT_NE(msg.find(c.message), std::string::npos) << c.path << "\n  got: " << msg;
    }
    // The refused AddMoney calls must not have run the action body.
    EXPECT_EQ(probe->money, 5);
}

TEST_F(PropertyPathTest, AGameObjectPublishesItsStateAndComponentsByTypeName) {
    // Room now holds a Probe, a FancyProbe and another Probe, in that order. The plain name means
    // the first of its type and #1 the second; FancyProbe is not counted as a Probe, so Probe#1 is
    // "third" and not "second".
    go->AddComponent<FancyProbe>()->title = "second";
    go->AddComponent<Probe>()->title = "third";
    EXPECT_EQ(PropertyPath::Read(*go, "name"), "Room");
    EXPECT_EQ(PropertyPath::Read(*target, "path"), "Room/Target");
    EXPECT_EQ(PropertyPath::Read(*go, "Probe.title"), "hello");
    EXPECT_EQ(PropertyPath::Read(*go, "FancyProbe.title"), "second");
    EXPECT_EQ(PropertyPath::Read(*go, "Probe#1.title"), "third");
    EXPECT_EQ(PropertyPath::Read(*target, "parent"), "Room");

    // Target's local position is zero, so moving its parent moves it to the same world position
    // while localPosition stays [0, 0, 0].
    PropertyPath::Write(*go, "position", Json::array({2, 3, 0}));
    EXPECT_EQ(PropertyPath::Read(*target, "position"), Json::array({2, 3, 0}));
    EXPECT_EQ(PropertyPath::Read(*target, "localPosition"), Json::array({0, 0, 0}));

    // Writing activeSelf runs the activation hooks at once.
    PropertyPath::Write(*go, "activeSelf", false);
    // Only the parent was switched off, so the child's state here is derived from it. That is also
    // why activeInHierarchy refuses a write: it has no value of its own to set.
    EXPECT_FALSE(target->activeInHierarchy());
    EXPECT_FALSE(targetProbe->isActiveAndEnabled());
    EXPECT_EQ(PropertyPath::Read(*target, "activeInHierarchy"), false);
    EXPECT_NE(ErrorOf([&] { PropertyPath::Write(*target, "activeInHierarchy", true); }).find("read-only"),
              std::string::npos);
    PropertyPath::Write(*go, "activeSelf", true);
    EXPECT_TRUE(targetProbe->isActiveAndEnabled());
}

TEST_F(PropertyPathTest, DumpListsEveryPropertyWithReferencesAsPathsAndTheActions) {
    engine::automation::PropertyDump d;
    // The dump is an inspector like any other: Inspect fills it, so Result and Actions have to be
    // asked for afterwards.
    probe->Inspect(d);
    Json all = d.Result();
    EXPECT_EQ(all["other"], "Room/Target");
    EXPECT_EQ(all["listItemCore"][0]["core"]["health"], 10);
    EXPECT_EQ(all["byName"]["ghost"]["speed"], 1.5);
    EXPECT_EQ(all["mood"], "Calm");
    // Being read-only does not keep a value out of the dump.
    EXPECT_EQ(all["secret"], 42);
    EXPECT_FALSE(all.contains("AddMoney"));
    const auto& actions = d.Actions();
    // Actions inside plain and owned records are listed with their dotted path, as they would be
    // written in a call.
    for (const char* a : {"AddMoney", "Remember", "Fail", "stats.Heal", "owned.Heal"})
        EXPECT_NE(std::find(actions.begin(), actions.end(), a), actions.end()) << a;
    // Actions of list and map elements are not listed once per element.
    for (const auto& a : actions)
        EXPECT_EQ(a.find("listItemCore"), std::string::npos) << a;
}

} // namespace inspect_test
