/*
 * Checks settings that change a match's numbers, in the two stages where they can be refused.
 * Parse looks at the text alone: the form of the key and whether the value can be read. Beginning
 * a match then applies the settings to its records and tables, and refuses names, rows or values
 * that do not fit them. A refusal there ends the match as Failed, with the reason in endDetail.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.hpp"
#include "game/core/GhostPlayerLevel.hpp"
#include "game/core/PlayerBotLevel.hpp"
#include "game/sim/MatchDriver.hpp"
#include "game/sim/TunableOverrides.hpp"
#include "game/ui/GameGUIManager.hpp"
#include "game/ui/GhostUpgradePanel.hpp"
#include "tests/game/sim/SimScenes.hpp"

namespace {

// A key that parses need not exist in the game: whether there is such a record or row is settled
// when the match begins.
TEST(TunableOverrides, ParseAcceptsTheThreeKeyFormsAndNamesWhatIsWrong) {
    struct Case {
        const char* text;
        const char* error; // empty: accepted
    };
    const Case cases[] = {
        {"door1.money=12", ""},
        {"deltaTime=0.3", ""},
        {"wave.3.health=1e3", ""},
        {"wave.*.attachTime=60", ""},
        {"door1.isObstacle=false", ""},
        {"door1.money", "a setting is key=value"},
        {"=5", "the key is empty"},
        {"door1.money=", "\"door1.money\": the value is empty"},
        {"door1.money=abc", "\"abc\" is not a number"},
        {"door1.money=12coins", "\"12coins\" is not a number"},
        {"door1.money=nan", "is not a number"},
        {"ghost.2.damage=9", ""},
        {"plan.*.weaponCount=0", ""},
        {"shop.coinMoneyToUpgrade=10", ""},
        {"wave.x.health=1", "the wave row is a number from 1, or *"},
        {"ghost.0x.damage=1", "the ghost row is a number from 1, or *"},
        {"wave.3=1", "a key is deltaTime, wave.N.field, ghost.N.field, plan.N.field"},
        {"health=5", "a key is deltaTime"},
        {"door1.money.extra=1", "a key is deltaTime"},
        {"door1..money=1", "an empty part between dots"},
    };
    for (const Case& c : cases) {
        sim::TunableSetting s;
        auto error = sim::TunableOverrides::Parse(c.text, s);
        // An empty expected error means that the text must be accepted.
        if (!*c.error) {
            EXPECT_FALSE(error) << c.text << ": " << error.value_or("");
            const std::string text = c.text;
            // Joining key and value must give back the input, so the value is kept as written:
            // "1e3" stays "1e3" and does not become 1000.
            EXPECT_EQ(s.key + "=" + s.value, text);
        } else {
            ASSERT_TRUE(error) << c.text;
            // Searching for a part lets the table give just the telling words of a longer message.
            EXPECT_NE(error->find(c.error), std::string::npos) << c.text << ": " << *error;
        }
    }
}

// The second mode's tables and shop take settings after they are built: the ghost's level rows, every
// sleeper's copy of the plan, the shop's prices; a row the table lacks is refused.
TEST(TunableOverrides, TheSecondModesTablesAndShopTakeSettings) {
    sim::MatchOptions o = simtest::GhostOptions("idle", 1);
    // A star sets every row, while a number sets one row, counted from 1: plan.1 is the front of
    // the list checked below.
    o.settings = {{"ghost.*.damage", "77"}, {"plan.1.weaponCount", "0"}, {"shop.coinMoneyToUpgrade", "5"}};
    sim::MatchDriver driver(o, simtest::RegisterMatchScenes);
    // Begin applies the settings, so the tables can be read without playing the match. The message
    // is evaluated only on failure, so Finish is not called on a match that began.
    ASSERT_TRUE(driver.Begin()) << driver.Finish().endDetail;
    const GhostPlayerLevel* level = GhostPlayerLevel::Instance();
    ASSERT_NE(level, nullptr);
    for (const KYRGame2Mission& m : level->missions)
        EXPECT_EQ(m.damage, 77);
    // Each sleeper holds its own copy of the plan, so looking at one of them would not be enough.
    for (const PlayerBotLevel* p : engine::FindObjectsOfType<PlayerBotLevel>(true))
        EXPECT_EQ(p->missions.front().weaponCount, 0);
    EXPECT_EQ(GameGUIManager::Instance()->ghostUpgradePanel->coinMoneyToUpgrade, 5);

    sim::MatchOptions bad = simtest::GhostOptions("idle", 1);
    bad.settings = {{"ghost.26.damage", "1"}};
    // The key is well formed, so Parse would accept it. Row 26 is refused because the table ends
    // at 25, and Run reports that as a failed match.
    const sim::MatchReport r = sim::MatchDriver(bad, simtest::RegisterMatchScenes).Run();
    EXPECT_EQ(r.end, sim::MatchEnd::Failed);
    EXPECT_NE(r.endDetail.find("there is no ghost row 26 (the match has 25)"), std::string::npos)
        << r.endDetail;
}

// Settings that parse but name what the match does not have fail the match before it starts,
// with the setting and the reason.
TEST(TunableOverrides, ApplyRefusesWhatTheMatchDoesNotHave) {
    struct Case {
        const char* key;
        const char* value;
        const char* error;
    };
    // Values must fit the type of the field: 1 is not accepted for a bool, nor true for a number.
    // 3000000000 is whole but above 2147483647, the largest 32-bit int. Rows start at 1, so wave 0
    // is refused like wave 100.
    const Case cases[] = {
        {"door99.money", "1", "no item record is named \"door99\""},
        {"door1.mony", "1", "door1 (KYRDoorItemConfig) has no number or bool field \"mony\""},
        {"door1.name", "3", "has no number or bool field \"name\""}, // text, and not writable
        {"door1.money", "1.5", "money is a whole number"},
        {"door1.money", "3000000000", "money is out of range"},
        {"door1.isObstacle", "1", "isObstacle is true or false"},
        {"door1.currentHealth", "true", "currentHealth is a number"},
        {"wave.100.health", "1", "there is no wave 100 (the match has 99)"},
        {"wave.0.health", "1", "there is no wave 0"},
        {"wave.*.ghostLook", "1", "a wave has no number or bool field \"ghostLook\""},
        {"deltaTime", "0", "the item tick is a number of seconds above 0"},
        {"deltaTime", "-1", "above 0"},
    };
    for (const Case& c : cases) {
        sim::MatchOptions o = simtest::Options("idle", 1);
        // A valid setting comes first, which shows that one good setting does not hide the bad one
        // after it.
        o.settings = {{"door1.money", "5"}, {c.key, c.value}};
        sim::MatchDriver driver(o, simtest::RegisterMatchScenes);
        EXPECT_FALSE(driver.Begin()) << c.key;
        // Finish gives a full report even though Begin refused the match.
        const sim::MatchReport r = driver.Finish();
        EXPECT_EQ(r.end, sim::MatchEnd::Failed) << c.key;
        EXPECT_NE(r.endDetail.find(c.error), std::string::npos)
            << c.key << "=" << c.value << ": " << r.endDetail;
        // With several settings in one match, the reason alone would not tell which of them to
        // correct.
        EXPECT_NE(r.endDetail.find(c.key), std::string::npos) << "names the setting: " << r.endDetail;
    }
}

TEST(TunableOverrides, AnUnknownFieldListsTheRecordsFields) {
    sim::MatchOptions o = simtest::Options("idle", 1);
    // The record exists and the field does not, so the message must list the names that would have
    // worked, spelt as the fields are.
    o.settings = {{"weapon1.dmg", "9"}};
    sim::MatchDriver driver(o, simtest::RegisterMatchScenes);
    ASSERT_FALSE(driver.Begin());
    const std::string detail = driver.Finish().endDetail;
    for (const char* field : {"money", "enery", "damage", "bulletSpeed"})
        EXPECT_NE(detail.find(field), std::string::npos) << field << " in: " << detail;
}

} // namespace
