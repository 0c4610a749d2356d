/*
 * Checks how a JSON selector is turned into an object of a small scene, or into a message saying
 * why none was found. SetUp builds four objects, and Pick takes a selector through Selector::Parse
 * and Select, keeping the message in lastError. Malformed selectors surface as exceptions, while a
 * well-formed one that finds nothing gives a null result and a text. The bindings live in the
 * fixture, so a name bound by one Pick can be used by a later one in the same test.
 */
#include "engine/automation/Selection.hpp"

#include <gtest/gtest.h>

#include "engine/core/Inspect.hpp"
#include "support/EngineFixture.hpp"

namespace select_test {

// The names given to Publish are the ones a where filter can use; the misspelt rooomId in a later
// test is refused as no such property.
class Player : public engine::Component {
public:
    ENGINE_COMPONENT(Player, engine::Component)
    std::string roomId;
    int money = 0;
    void Inspect(engine::Inspector& in) override {
        engine::Publish(in, "roomId", roomId);
        engine::Publish(in, "money", money);
    }
};

// Inherits Inspect, so filters on roomId and money reach it as well.
class Ghost : public Player {
public:
    ENGINE_COMPONENT(Ghost, Player)
};

using engine::Json;
using engine::automation::Bindings;
using engine::automation::Selected;
using engine::automation::Selector;

class SelectionTest : public test::EngineFixture {
protected:
    // Scene order: A(p0 room 1) / A/B(p1 room 2, inactive) / C(ghost room 1) / D(p2 room 1)
    void SetUp() override {
        auto* a = Make("A");
        players.push_back(Add<Player>(a, "1", 10));
        auto* b = Make("B", &a->transform());
        players.push_back(Add<Player>(b, "2", 20));
        // B stays in the scene while inactive, so it must still count among the matches and be
        // reachable by path.
        b->SetActive(false);
        auto* c = Make("C");
        ghost = Add<Ghost>(c, "1", 30);
        auto* d = Make("D");
        players.push_back(Add<Player>(d, "1", 40));
    }
    template <class T> T* Add(engine::GameObject* g, const char* room, int money) {
        T* p = g->AddComponent<T>();
        p->roomId = room;
        p->money = money;
        return p;
    }
    // A selector that Parse rejects throws out of here before lastError is touched; otherwise
    // lastError is overwritten, so it describes the latest pick.
    engine::Object* Pick(const Json& j) {
        std::string error;
        auto s = Select(Selector::Parse(j), scene(), bindings, error);
        lastError = error;
        return s ? s->Target() : nullptr;
    }
    // Holds the objects on A, B and D; the ghost on C is kept apart, so these indices differ from
    // scene order.
    std::vector<Player*> players;
    Ghost* ghost = nullptr;
    Bindings bindings;
    std::string lastError;
};

TEST_F(SelectionTest, FindsComponentsInSceneOrderWithFiltersSubclassesAndInactiveObjects) {
    struct Case {
        Json select;
        int expected; // index into players, 3 = the ghost
    };
    // Selector indices count matches in scene order from 0: room 1 matches A, C and D, so index 2
    // there is D, which is players[2].
    const Case cases[] = {
        {{{"component", "Player"}}, 0},
        {{{"component", "Player"}, {"index", 1}}, 1}, // inactive objects count
        {{{"component", "Player"}, {"index", 2}}, 3}, // a subclass matches
        {{{"component", "Player"}, {"where", {{"roomId", "1"}}}, {"index", 2}}, 2},
        {{{"component", "Player"}, {"where", {{"roomId", "2"}}}}, 1},
        {{{"component", "Player"}, {"where", {{"money", 30.0}}}}, 3}, // numbers by value
        {{{"component", "Ghost"}}, 3},
        {{{"path", "A/B"}, {"component", "Player"}}, 1},
    };
    for (const Case& c : cases) {
        // The value 3 must be caught before indexing, since players has just three entries.
        engine::Object* expected =
            c.expected == 3 ? static_cast<engine::Object*>(ghost) : players[c.expected];
        EXPECT_EQ(Pick(c.select), expected) << c.select.dump() << " " << lastError;
    }
    // A bare string is a path and yields the game object itself, not a component on it.
    EXPECT_EQ(Pick("A/B"), &players[1]->gameObject());
}

TEST_F(SelectionTest, SaysWhyNothingWasFound) {
    struct Case {
        Json select;
        const char* message;
    };
    const Case cases[] = {
        {"A/Nope", "no object at path \"A/Nope\""},
        {{{"component", "Bed"}}, "no Bed component in the scene"},
        {{{"component", "Player"}, {"where", {{"roomId", "9"}}}}, "none of the 4 Player components matches"},
        {{{"component", "Player"}, {"where", {{"roomId", "1"}}}, {"index", 3}},
         "only 3 Player component(s) match; index 3 is out of range"},
        {{{"component", "Player"}, {"where", {{"rooomId", "1"}}}}, "rooomId: at 'rooomId': no such property"},
        {{{"path", "D"}, {"component", "Ghost"}}, "\"D\" has no Ghost component"},
        {{{"ref", "later"}}, "nothing is bound to \"later\""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pick(c.select), nullptr) << c.select.dump();
        // Looks for a substring, so the full message may carry more text around it.
        EXPECT_NE(lastError.find(c.message), std::string::npos)
            << c.select.dump() << "\n  got: " << lastError;
    }
}

TEST_F(SelectionTest, AsBindsWhatWasFoundAndRefKeepsItUntilItIsDestroyed) {
    EXPECT_EQ(Pick({{"component", "Player"}, {"where", {{"money", 40}}}, {"as", "rich"}}), players[2]);
    players[2]->money = 0; // no longer matches the filter; the binding still names it
    EXPECT_EQ(Pick({{"ref", "rich"}}), players[2]);
    EXPECT_EQ(Pick({{"component", "Player"}, {"where", {{"money", 999}}}, {"as", "rich"}}), nullptr);
    EXPECT_EQ(Pick({{"ref", "rich"}}), players[2]) << "a failed select binds nothing";
    // Destroys the owning game object rather than the component; the binding must notice that its
    // component went with it.
    engine::Destroy(&players[2]->gameObject());
    Frames(1);
    EXPECT_EQ(Pick({{"ref", "rich"}}), nullptr);
    EXPECT_NE(lastError.find("has been destroyed"), std::string::npos) << lastError;
}

TEST_F(SelectionTest, RejectsMalformedSelectors) {
    const Json bad[] = {
        Json(3),
        Json(""),
        Json::object(),
        {{"component", "Player"}, {"index", -1}},
        {{"component", "Player"}, {"where", 3}},
        {{"component", "Player"}, {"colour", "red"}},
        {{"ref", "x"}, {"index", 1}},
        {{"path", "A"}, {"where", {{"money", 1}}}},
    };
    for (const Json& j : bad)
        EXPECT_THROW(Selector::Parse(j), std::invalid_argument) << j.dump();
}

} // namespace select_test
