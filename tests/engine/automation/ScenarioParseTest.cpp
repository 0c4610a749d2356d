/*
 * Checks how a scenario script is turned from JSON text into a Scenario, and how a bad one is
 * refused before a single step runs. One test parses an example of the whole format and looks at
 * chosen values, and another fixes the defaults. Two tables hold bad scripts with the step index
 * and reason that the thrown ScriptError must carry. The rest cover loading from a path, names
 * bound in one step and used in a later one, and which output names are accepted.
 */
#include "engine/automation/Scenario.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

namespace {

using engine::automation::LoadScenario;
using engine::automation::ParseScenario;
using engine::automation::SafeOutputName;
using engine::automation::Scenario;
using engine::automation::ScriptError;
namespace steps = engine::automation::steps;

// The documented example of the format, which must keep parsing.
const char* const kFormatExample = R"({ "scene": 1, "seed": 7, "frameStep": 0.0166667, "clock": 1700000000,
  "prefs": {"currentTimePlay": 3}, "language": "English",
  "ads": {"interstitial": true, "rewarded": true, "rewardedOutcome": "reward", "loadSeconds": 0, "showSeconds": 2},
  "steps": [
    {"advance": 2.5}, {"frames": 3}, {"until": {"expect": {"scene": 1}}, "timeout": 60},
    {"tap": {"path": "Canvas/HUD/serviceButton"}},
    {"joystick": [0, 1], "for": 1.5},
    {"pointer": {"down": [100, 200]}}, {"pointer": {"move": [140, 200]}}, {"pointer": {"up": [140, 200]}},
    {"set":  {"select": {"component": "KYRPlayer", "where": {"roomId": "1"}}, "property": "money", "value": 500}},
    {"call": {"select": {"component": "ChoosePlayerPanel"}, "action": "ChoosePlayerOnClick", "args": [0]}},
    {"call": {"select": {"component": "KYRItemMono", "where": {"roomId": "1"}, "index": 2},
              "action": "listItemCore.0.UpgradeToItem", "args": ["weapon1", false]}},
    {"expect": {"select": {"component": "KYRPlayer", "where": {"roomId": "1"}}, "property": "money", "equals": 60}},
    {"expect": {"select": {"component": "GamePlayPanel"}, "property": "ghostPlayCountText.text", "equals": "1/99"}},
    {"expect": {"select": {"component": "KYRItemMono", "where": {"roomId": "1"}, "index": 0},
                "property": "listItemCore.0.core.health", "near": 14, "tolerance": 0.001}},
    {"expect": {"select": {"component": "GameOverPanel"}, "active": true}},
    {"expect": {"select": {"component": "GamePlayPanel"}, "property": "countDownText.text", "equals": "0", "not": true}},
    {"expect": {"log": "Finished Game"}}, {"expect": {"sound": "clickSound", "count": 1}},
    {"expect": {"event": "morvix_game_ad_show", "params": {"af_type": "interstitial"}, "count": 1}},
    {"expect": {"prefs": "currentTimePlay", "equals": 2}}, {"expect": {"scene": 1}},
    {"mark": "wave2"}, {"screenshot": "out.png"}, {"dump": "state.json"} ] })";

// Spot checks across the example, chosen so that a value read from the wrong key or left at its
// default would usually show: seed 7 against the default 1, scene 1 against 0.
TEST(ScenarioParseTest, TheFormatExampleParsesWithItsValues) {
    Scenario sc = ParseScenario(kFormatExample, "example.json");
    EXPECT_EQ(sc.scene, 1);
    EXPECT_EQ(sc.seed, 7u);
    EXPECT_DOUBLE_EQ(sc.frameStep, 0.0166667);
    EXPECT_EQ(sc.clock, 1700000000);
    EXPECT_EQ(sc.prefs.at("currentTimePlay"), 3);
    EXPECT_EQ(sc.ads.showSeconds, 2);
    // This has to be an ASSERT, because the lines below index into the list and would run past its
    // end if steps were lost.
    ASSERT_EQ(sc.steps.size(), 24u);
    // std::get throws when the variant holds another type, so each of these lines checks the kind
    // of the step as well as its value.
    EXPECT_EQ(std::get<steps::Until>(sc.steps[2].action).timeout, 60);
    // The script gives [0, 1], so the second number must land in y.
    EXPECT_EQ(std::get<steps::Joystick>(sc.steps[4].action).axis.y, 1);
    // Step 10 is the second call, the one that picks a component by index; the call before it
    // gives none.
    EXPECT_EQ(std::get<steps::Call>(sc.steps[10].action).select.index, 2u);
    EXPECT_EQ(std::get<steps::Expect>(sc.steps[13].action).expect.compare.tolerance, 0.001);
    EXPECT_TRUE(std::get<steps::Expect>(sc.steps[15].action).expect.negate);
    // Steps know their own position, counted from 0, so the last of the 24 is 23. Error messages
    // and reports use this same count.
    EXPECT_EQ(sc.steps[23].index, 23u);
}

TEST(ScenarioParseTest, DefaultsMakeAMinimalScriptDeterministic) {
    // An empty list of steps is valid; it is the key itself that a script may not leave out.
    Scenario sc = ParseScenario(R"({"steps": []})", "min.json");
    EXPECT_EQ(sc.scene, 0);
    EXPECT_EQ(sc.seed, 1u);
    EXPECT_DOUBLE_EQ(sc.frameStep, 1.0 / 60);
    // The clock has a fixed start rather than the current time, so two runs of a script that sets
    // nothing see the same time. The fixed seed and frame step serve the same end.
    EXPECT_EQ(sc.clock, 1700000000);
    EXPECT_EQ(sc.language, "English");
    EXPECT_TRUE(sc.prefs.empty());
    EXPECT_TRUE(sc.ads.interstitial && sc.ads.rewarded);
    EXPECT_EQ(sc.ads.rewardedOutcome, "reward");
    EXPECT_EQ(sc.ads.loadSeconds, 0);
    EXPECT_EQ(sc.ads.showSeconds, 2);
}

TEST(ScenarioParseTest, ABrokenScriptIsRefusedWithTheStepIndexAndReason) {
    struct Case {
        const char* script;
        // Empty when the fault belongs to the script as a whole, such as its syntax or a top-level
        // key. Otherwise it is the index of the step at fault, counted from 0.
        std::optional<size_t> step;
        const char* reason;
    };
    // Grouped from the outside in: syntax, top-level keys, the shape of a step, then each kind of
    // step and expectation. Unknown keys are errors at each of these levels, so a misspelt "stepz"
    // or "equal" is reported and not silently ignored. In the first row the stray brace is the
    // twelfth character of the first line, hence 1:12. Where a valid step comes before the bad one
    // the index is 1, which shows that the position is really counted.
    const Case cases[] = {
        {R"({"steps": [}))", std::nullopt, "1:12: syntax error: unexpected '}'"},
        {R"([1, 2])", std::nullopt, "a scenario is a JSON object"},
        {R"({"scene": 0})", std::nullopt, "the scenario needs \"steps\""},
        {R"({"scene": 0, "stepz": []})", std::nullopt, "unknown key \"stepz\" in the scenario"},
        {R"({"scene": "home", "steps": []})", std::nullopt,
         "\"scene\": expected a whole number, got \"home\""},
        {R"({"seed": -1, "steps": []})", std::nullopt, "\"seed\": expected a whole number >= 0"},
        {R"({"frameStep": 0, "steps": []})", std::nullopt, "\"frameStep\": expected a number >= 0.001"},
        {R"({"frameStep": 2, "steps": []})", std::nullopt, "\"frameStep\": at most 1 second per frame"},
        {R"({"prefs": {"hearts": "3"}, "steps": []})", std::nullopt,
         "\"prefs.hearts\": expected a whole number"},
        {R"({"prefs": {"hearts": 1.5}, "steps": []})", std::nullopt,
         "\"prefs.hearts\": expected a whole number"},
        {R"({"language": 3, "steps": []})", std::nullopt, "\"language\": expected a non-empty string"},
        {R"({"ads": {"rewarded": "yes"}, "steps": []})", std::nullopt,
         "\"rewarded\": expected true or false"},
        {R"({"ads": {"rewardedOutcome": "maybe"}, "steps": []})", std::nullopt,
         "\"rewardedOutcome\": expected \"reward\" or \"skip\""},
        {R"({"ads": {"banner": true}, "steps": []})", std::nullopt, "unknown key \"banner\" in \"ads\""},
        {R"({"steps": {"advance": 1}})", std::nullopt, "\"steps\": expected an array"},
        {R"({"steps": [{"advance": 1}, 3]})", 1, "a step is an object"},
        {R"({"steps": [{"advance": 1}, {"wait": 3}]})", 1, "unknown step \"wait\""},
        {R"({"steps": [{"advance": 1, "frames": 2}]})", 0,
         "a step has one action; found \"advance\" and \"frames\""},
        {R"({"steps": [{"advance": -1}]})", 0, "\"advance\": expected a number >= 0"},
        {R"({"steps": [{"advance": 1, "for": 2}]})", 0, "unknown key \"for\" in an advance step"},
        {R"({"steps": [{"frames": 1.5}]})", 0, "\"frames\": expected a whole number"},
        {R"({"steps": [{"until": {"scene": 1}}]})", 0, "unknown key \"scene\" in \"until\""},
        {R"({"steps": [{"until": {"expect": {"scene": 1}}, "timeout": 0}]})", 0,
         "\"timeout\": expected a number > 0"},
        {R"({"steps": [{"tap": 5}]})", 0, "\"select\": expected a path or an object"},
        {R"({"steps": [{"tap": {"pth": "A"}}]})", 0, "unknown key \"pth\" in select"},
        {R"({"steps": [{"joystick": [0, 1]}]})", 0, "a joystick step needs \"for\""},
        {R"({"steps": [{"joystick": [0, 2], "for": 1}]})", 0, "each axis is within -1 … 1"},
        {R"({"steps": [{"joystick": [0], "for": 1}]})", 0, "\"joystick\": expected [x, y]"},
        {R"({"steps": [{"pointer": {"down": [1, 2], "up": [1, 2]}}]})", 0, "\"pointer\": expected one of"},
        {R"({"steps": [{"pointer": {"press": [1, 2]}}]})", 0, "unknown key \"press\" in \"pointer\""},
        {R"({"steps": [{"set": {"select": "A", "value": 1}}]})", 0, "\"set\" needs \"property\""},
        {R"({"steps": [{"set": {"select": "A", "property": "x"}}]})", 0, "\"set\" needs \"value\""},
        {R"({"steps": [{"call": {"select": "A", "action": "Go", "args": 1}}]})", 0,
         "\"args\": expected an array"},
        {R"({"steps": [{"expect": {"select": "A", "property": "x"}}]})", 0,
         "exactly one of equals, near, gte, lte or contains"},
        {R"({"steps": [{"expect": {"select": "A", "property": "x", "equals": 1, "lte": 2}}]})", 0,
         "exactly one of equals, near, gte, lte or contains"},
        {R"({"steps": [{"expect": {"select": "A", "property": "x", "near": "1"}}]})", 0,
         "\"near\": expected a number or an array of numbers"},
        {R"({"steps": [{"expect": {"select": "A", "property": "x", "gte": [1]}}]})", 0,
         "\"gte\": expected a number"},
        {R"({"steps": [{"expect": {"select": "A", "property": "x", "equals": 1, "tolerance": 1}}]})", 0,
         "\"tolerance\" goes with \"near\""},
        {R"({"steps": [{"expect": {"select": "A", "property": "x", "equal": 1}}]})", 0,
         "unknown key \"equal\" in a property expectation"},
        {R"({"steps": [{"expect": {"select": "A"}}]})", 0,
         "an expectation without \"property\" needs \"active\""},
        {R"({"steps": [{"expect": {"log": "x", "sound": "y"}}]})", 0, "exactly one of select, log, sound"},
        {R"({"steps": [{"expect": {"log": "x", "level": "fatal"}}]})", 0,
         "\"level\": expected debug, info, warning or error"},
        {R"({"steps": [{"expect": {"log": "x", "count": 1, "gte": 1}}]})", 0,
         "\"count\" and \"gte\" exclude each other"},
        {R"({"steps": [{"expect": {"sound": "x", "count": -1}}]})", 0,
         "\"count\": expected a whole number >= 0"},
        {R"({"steps": [{"expect": {"event": "x", "params": [1]}}]})", 0, "\"params\": expected an object"},
        {R"({"steps": [{"expect": {"scene": 1, "equals": 1}}]})", 0,
         "unknown key \"equals\" in a scene expectation"},
        {R"({"steps": [{"expect": {"select": "A", "active": true, "not": "yes"}}]})", 0,
         "\"not\": expected true or false"},
        {R"({"steps": [{"tap": {"ref": "b"}}, {"tap": {"path": "B", "as": "b"}}]})", 0,
         "{\"ref\": \"b\"} names nothing bound by an earlier \"as\""},
        {R"({"steps": [{"mark": ""}]})", 0, "\"mark\": expected a non-empty string"},
        {R"({"steps": [{"screenshot": "../out.png"}]})", 0,
         "must be a relative file name inside the output folder"},
        {R"({"steps": [{"screenshot": "/tmp/out.png"}]})", 0,
         "must be a relative file name inside the output folder"},
        {R"({"steps": [{"screenshot": "out.jpg"}]})", 0, "must end with .png"},
        {R"({"steps": [{"dump": "a/../../b.json"}]})", 0, "must be a relative file name"},
    };
    // The step, the reason and the file name are checked separately, so a failure tells which part
    // of the error is wrong. ADD_FAILURE does not end the test, and the remaining rows still run
    // when one script is accepted.
    for (const Case& c : cases) {
        try {
            ParseScenario(c.script, "bad.json");
            ADD_FAILURE() << "accepted: " << c.script;
        } catch (const ScriptError& e) {
            // Compares optionals, so a fault outside the steps must give no index at all; an index
            // of 0 would not match.
            EXPECT_EQ(e.step(), c.step) << c.script << "\n  got: " << e.what();
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << c.script << "\n  got: " << e.what();
            // Searching backwards from position 0 can only match at the start, so this asks
            // whether the message begins with the file name.
            EXPECT_EQ(std::string(e.what()).rfind("bad.json", 0), 0u) << "the message names the file";
        }
    }
}

// Scripts that once stopped the whole batch (an exception of the JSON library, a stack overflow) or
// parsed and then ran for ever: each is bad, with its reason, before anything runs.
TEST(ScenarioParseTest, HostileScriptsAreRefusedBeforeAnythingRuns) {
    // Brackets nested 80000 deep and properly closed, so the syntax is correct and the depth alone
    // is the reason for refusal. A parser that calls itself for each level could use up the stack
    // on this.
    const std::string deep = std::string(80000, '[') + std::string(80000, ']');
    struct Case {
        // Owns its text, unlike the table in the test above, because some scripts and one reason
        // here are put together at run time and a plain pointer would outlive them.
        std::string script;
        std::optional<size_t> step;
        std::string reason;
    };
    // Durations are judged by the frames they need. At 0.001 s per frame a timeout of 1001 s takes
    // 1001000 frames, just over the limit of 1000000. The value 1e999 is too large for a double
    // and is refused while the text is read, so the error has a column, 28, where the number ends,
    // and no step. The same goes for depth and duplicate keys, which are reported by their place
    // in the document.
    const Case cases[] = {
        {R"({"steps": [{"advance": 1e9}]})", 0,
         "\"advance\": 1000000000.0 s is more than 1000000 frames of 0.016666666666666666 s"},
        {R"({"steps": [{"frames": 9e15}]})", 0, "\"frames\": at most 1000000 frames in one step, got 9e+15"},
        {R"({"steps": [{"frames": 1000001}]})", 0, "\"frames\": at most 1000000 frames in one step"},
        {R"({"steps": [{"until": {"expect": {"scene": 1}}, "timeout": 1e300}]})", 0,
         "\"timeout\": 1e+300 s is more than 1000000 frames"},
        {R"({"frameStep": 0.001, "steps": [{"until": {"expect": {"scene": 1}}, "timeout": 1001}]})", 0,
         "\"timeout\": 1001 s is more than 1000000 frames of 0.001 s"},
        {R"({"steps": [{"joystick": [1, 0], "for": 1e12}]})", 0, "\"for\": 1000000000000.0 s is more than"},
        {R"({"frameStep": 1e-300, "steps": []})", std::nullopt,
         "\"frameStep\": expected a number >= 0.001, got 1e-300"},
        {R"({"steps": [{"advance": 1e999}]})", std::nullopt, "1:28: number out of range: 1e999"},
        {R"({"seed": 99999999999999999999999, "steps": []})", std::nullopt, "\"seed\": number out of range"},
        {R"({"steps": [{"expect": {"select": "A", "property": "x", "equals": )" + deep + "}}]}", std::nullopt,
         "/steps/0/expect/equals/0/0/"},
        {R"({"steps": [{"set": {"select": "A", "property": "x", "value": )" + deep + "}}]}", std::nullopt,
         "nested deeper than 64 levels"},
        {R"({"steps": [{"tap": {"path": "A", "where": )" + deep + "}}]}", std::nullopt,
         "nested deeper than 64 levels"},
        {R"({"steps": [], "steps": [{"advance": 1}]})", std::nullopt, "/steps: duplicate key"},
        {R"({"steps": [{"advance": 1, "advance": 2}]})", std::nullopt, "/steps/0/advance: duplicate key"},
        {R"({"steps": [], ")" + std::string(5000, 'k') + R"(": 1})", std::nullopt,
         "unknown key \"" + std::string(80, 'k') + "…\" in the scenario"},
        {R"({"steps": [{"screenshot": ")" + std::string(5000, 'n') + R"(.jpg"}]})", 0, "must end with .png"},
    };
    for (const Case& c : cases) {
        // Some scripts are over 100000 characters long, so failure output shows just the first
        // 120.
        const std::string shown = c.script.substr(0, 120);
        try {
            ParseScenario(c.script, "bad.json");
            ADD_FAILURE() << "accepted: " << shown;
        } catch (const ScriptError& e) {
            EXPECT_EQ(e.step(), c.step) << shown << "\n  got: " << e.what();
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << shown << "\n  got: " << e.what();
            // The message may quote the script, but must stay short even when a key or a file name
            // has 5000 characters. The row with 5000 letters k expects 80 of them followed by an
            // ellipsis.
            EXPECT_LT(std::string(e.what()).size(), 400u) << "quoted cut short";
        }
    }
    // The bounds themselves are fine.
    EXPECT_NO_THROW(ParseScenario(R"({"frameStep": 0.001, "steps": [{"frames": 1000000}, {"advance": 999}]})",
                                  "ok.json"));
}

TEST(ScenarioParseTest, AnEndlessInputStopsAtTheSizeBound) {
    try {
        // This device delivers zero bytes without end, so the reader must stop by counting what it
        // has read; waiting for the end of the file would never finish. The limit in the message
        // is 8 * 1024 * 1024 = 8388608 bytes.
        LoadScenario("/dev/zero");
        ADD_FAILURE() << "read /dev/zero";
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "/dev/zero: larger than 8388608 bytes");
    }
    try {
        // A file that cannot be found gives the same ScriptError as bad content, so callers need
        // only one handler.
        LoadScenario("/nonexistent/x.json");
        ADD_FAILURE();
    } catch (const ScriptError& e) {
        EXPECT_EQ(std::string(e.what()), "/nonexistent/x.json: no such file");
    }
}

TEST(ScenarioParseTest, AnAsBindingInsideAnUntilServesLaterRefs) {
    // The name is bound by the select nested in the until and used by the next step. The table of
    // broken scripts holds the opposite case, where a ref comes before its binding and is refused,
    // so the parser has to collect names in step order and look inside nested expectations too.
    Scenario sc = ParseScenario(
        R"({"steps": [{"until": {"expect": {"select": {"component": "Label", "as": "l"}, "active": true}}},
                      {"expect": {"select": {"ref": "l"}, "property": "text", "equals": "1"}}]})",
        "ok.json");
    EXPECT_EQ(sc.steps.size(), 2u);
}

TEST(ScenarioParseTest, OutputNamesStayInsideTheOutputFolder) {
    // Subfolders are allowed, and a dot is fine as part of a folder name; only whole segments of
    // dots are refused.
    for (const char* ok : {"out.png", "shots/wave2.png", "a.b/c.json"})
        EXPECT_TRUE(SafeOutputName(ok)) << ok;
    // The check looks at the text of the name alone. "a/../x.png" would end up inside the folder
    // and is refused all the same, because any ".." segment is. An empty segment, a backslash and
    // a name ending in a slash are refused too, the last one naming no file. Links on disk are a
    // separate matter, tested with the runner.
    for (const char* bad :
         {"", "/abs.png", "../x.png", "a/../x.png", "a//x.png", "./x.png", "a\\x.png", "dir/"})
        EXPECT_FALSE(SafeOutputName(bad)) << bad;
}

} // namespace
