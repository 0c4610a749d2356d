/*
 * Runs whole scenarios against a small test scene and checks what they report, print and leave on
 * disk. The fixture gives each test a folder of its own, and its Run parses a script from text as
 * if it lay there, then hands it to a ScenarioRunner. Results are lists of outcomes: an
 * expectation always adds one, while an action adds one only when it fails, so the tests count
 * outcomes to see which steps ran. The last tests go through ScriptCommand, which takes files or
 * folders and turns the outcomes into an exit code and a JUnit report.
 */
#include "engine/automation/ScenarioRunner.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AutomationTestScene.hpp"
#include "engine/automation/ScriptCommand.hpp"
#include "engine/core/Prefs.hpp"

namespace {

namespace fs = std::filesystem;
using engine::automation::ParseScenario;
using engine::automation::RunnerOptions;
using engine::automation::ScenarioResult;
using engine::automation::ScenarioRunner;
using engine::automation::ScriptCommand;
using engine::automation::ScriptOptions;

// Holds the output folder, the hooks that supply the scene, and the stream the runner prints to.
// The stream and hooks last for the whole test, so text and records from several runs in one test
// add up.
class ScenarioRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time in
        // separate processes out of each other's folders.
        dir = fs::temp_directory_path() / ("somnivore-runner-test-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process that died earlier may have had the same id and left its folder behind, so the
        // folder is emptied first.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // remove_all deletes symbolic links themselves and does not follow them, so the test that
    // plants links leading out of the folder does not lose their targets here.
    void TearDown() override { fs::remove_all(dir); }

    // Runs a script given as text, as if it were the file `name` in the test folder.
    ScenarioResult Run(const std::string& script, const std::string& name = "scenario.json") {
        // The script is never written to disk; its path only tells the runner where outputs and
        // failure artifacts go and what to print. A script that cannot be parsed throws from here,
        // before the runner starts.
        RunnerOptions o;
        o.out = &out;
        ScenarioRunner runner(hooks, o);
        return runner.Run(ParseScenario(script, (dir / name).string()));
    }
    std::string WriteScript(const std::string& name, const std::string& script) {
        // The stream is a temporary, destroyed at the end of this statement. That closes the file,
        // so its content is complete before the path is returned.
        std::ofstream((dir / name).string()) << script;
        return (dir / name).string();
    }
    static std::vector<std::string> Failures(const ScenarioResult& r) {
        // Keeps the order of the outcomes, which lets a test compare them with an expected list by
        // index.
        std::vector<std::string> f;
        for (const auto& o : r.outcomes)
            if (!o.passed) f.push_back(r.Line(o));
        return f;
    }
    static ::testing::AssertionResult AllPassed(const ScenarioResult& r) {
        // Comes first because a script refused at run time, for a scene that is not registered for
        // instance, has a reason to show that a count of failures would not.
        if (r.badScript) return ::testing::AssertionFailure() << r.badReason;
        if (r.Failed() == 0) return ::testing::AssertionSuccess();
        auto f = ::testing::AssertionFailure();
        for (const auto& line : Failures(r))
            f << line << "\n";
        return f;
    }

    // Compares the first eight bytes with the PNG signature. The stream turns false when the file
    // cannot be opened or is shorter than that, so a truncated file is not taken for an image. The
    // explicit length makes the string from the raw bytes, which have no terminator.
    static bool IsPng(const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        char sig[8] = {};
        f.read(sig, 8);
        return f && std::string(sig, 8) == "\x89PNG\r\n\x1a\n";
    }

    fs::path dir;
    // Shared by the runs of a test and keeps a record of each session's data folder and settings,
    // which the determinism test reads afterwards.
    automation_test::TestHooks hooks;
    std::ostringstream out;
};

TEST_F(ScenarioRunnerTest, APassingScenarioDrivesTheSceneLikeAPlayer) {
    // One long script, as later steps build on earlier ones. The mark starts a new count, so the
    // two taps are seen before it and none after. The stick is held for one second and moves
    // Counter to about 2; ten more frames leave it there, which shows that the stick was let go.
    // Setting taps to 41 and tapping once gives the 42 that the until waits for.
    ScenarioResult r = Run(R"({"scene": 0, "prefs": {"currentTimePlay": 3},
      "steps": [
        {"tap": "Canvas/Panel/button"},
        {"tap": {"path": "Canvas/Panel/button"}},
        {"expect": {"select": {"component": "TapCounter", "as": "counter"}, "property": "taps", "equals": 2}},
        {"expect": {"select": "Canvas/Panel/count", "property": "Label.text", "equals": "2"}},
        {"expect": {"select": {"ref": "counter"}, "property": "label.text", "equals": "2"}},
        {"expect": {"log": "tapped 2", "count": 1}},
        {"expect": {"log": "tapped", "level": "info", "gte": 2}},
        {"expect": {"sound": "clickSound", "count": 2}},
        {"mark": "after taps"},
        {"expect": {"log": "tapped", "count": 0}},
        {"expect": {"sound": "clickSound", "count": 1, "not": true}},
        {"joystick": [1, 0], "for": 1},
        {"expect": {"select": "Counter", "property": "position.x", "near": 2, "tolerance": 0.05}},
        {"frames": 10},
        {"expect": {"select": "Counter", "property": "position.x", "near": 2, "tolerance": 0.05}},
        {"set": {"select": {"ref": "counter"}, "property": "taps", "value": 41}},
        {"tap": "Canvas/Panel/button"},
        {"until": {"expect": {"select": "Canvas/Panel/count", "property": "Label.text", "equals": "42"}}, "timeout": 1},
        {"call": {"select": {"component": "TapCounter"}, "action": "Track", "args": ["bonus", 5]}},
        {"expect": {"event": "bonus", "params": {"value": 5}, "count": 1}},
        {"expect": {"event": "bonus", "params": {"value": 6}, "count": 0}},
        {"expect": {"prefs": "currentTimePlay", "equals": 3}},
        {"expect": {"prefs": "currentTimePlay", "gte": 2.5}},
        {"expect": {"scene": 0}},
        {"expect": {"select": "Hidden/Inner", "active": false}},
        {"expect": {"select": "Canvas/Overlay", "active": true, "not": true}},
        {"expect": {"select": "Counter", "property": "TapCounter.label", "equals": "Canvas/Panel/count"}},
        {"expect": {"select": "Canvas/Panel/count", "property": "Label.text", "contains": "4"}}
      ]})");
    EXPECT_TRUE(AllPassed(r));
    // Of the 28 steps, 19 are expects and one is an until, and these make the 20 outcomes. The
    // other eight are actions and a mark that went well and report nothing.
    EXPECT_EQ(r.outcomes.size(), 20u);
    EXPECT_FALSE(r.stopped);
    // Artifacts such as the screenshot and the object tree are for failures, so a passing run must
    // not leave them.
    EXPECT_TRUE(r.artifacts.empty());
    const std::string printed = out.str();
    // The printed index is the position among all the steps: steps[2] is the first expectation,
    // after two taps.
    EXPECT_NE(printed.find("PASS " + (dir / "scenario.json").string() +
                           " steps[2] expect TapCounter .taps equals 2 (actual 2)"),
              std::string::npos)
        << printed;
}

TEST_F(ScenarioRunnerTest, FailedExpectationsAreReportedWithExpectedAndActualAndLeaveArtifacts) {
    // Ten expectations that fail, each in its own way, and a last one that passes, which shows
    // that a failed expectation does not end the run. The third uses "not" on an object that does
    // not exist: it must fail, since negation turns a comparison round but does not excuse a
    // lookup that went wrong.
    ScenarioResult r = Run(R"({"steps": [
        {"expect": {"select": {"component": "TapCounter"}, "property": "taps", "equals": 5}},
        {"expect": {"select": {"component": "TapCounter"}, "property": "taps", "equals": 0, "not": true}},
        {"expect": {"select": "Nowhere", "property": "x", "equals": 0, "not": true}},
        {"expect": {"select": {"component": "TapCounter"}, "property": "nope", "equals": 0}},
        {"expect": {"select": "Canvas/Panel/count", "property": "Label.text", "gte": 1}},
        {"expect": {"log": "tapped"}},
        {"expect": {"prefs": "missing", "equals": 0}},
        {"expect": {"scene": 1}},
        {"expect": {"select": "Hidden/Inner", "active": true}},
        {"until": {"expect": {"select": {"component": "TapCounter"}, "property": "taps", "equals": 1}}, "timeout": 0.5},
        {"expect": {"select": {"component": "TapCounter"}, "property": "taps", "equals": 0}}
      ]})",
                           "broken.json");
    ASSERT_FALSE(r.badScript) << r.badReason;
    // Checks both totals, so an outcome that is dropped or counted twice shows up even if the
    // messages are right.
    EXPECT_EQ(r.Passed(), 1u);
    EXPECT_EQ(r.Failed(), 10u);
    const auto f = Failures(r);
    // In step order, each with what was expected followed by what was found in brackets. The fifth
    // shows that the text "0" is not converted into a number for >=, and the until row gives the
    // last value it saw before the time ran out.
    const char* expected[] = {
        "steps[0] expect TapCounter .taps equals 5 (actual 0)",
        "steps[1] expect TapCounter .taps not equals 0 (actual 0)",
        "steps[2] expect Nowhere .x not equals 0 (no object at path \"Nowhere\")",
        "steps[3] expect TapCounter .nope equals 0 (nope: at 'nope': no such property",
        "steps[4] expect Canvas/Panel/count .Label.text >= 1 (actual \"0\", not a number)",
        "steps[5] expect log \"tapped\" count >= 1 (logged 0 time(s))",
        "steps[6] expect prefs missing equals 0 (actual: no such key)",
        "steps[7] expect scene 1 (actual 0)",
        "steps[8] expect Hidden/Inner active (actual: inactive (a parent is inactive))",
        "steps[9] until TapCounter .taps equals 1 (timed out after 0.5 s; last: actual 0)",
    };
    // Both lists must have the same length before they are walked together, or the loop would read
    // past the end of the shorter one.
    ASSERT_EQ(f.size(), std::size(expected));
    for (size_t i = 0; i < f.size(); ++i)
        EXPECT_NE(f[i].find(expected[i]), std::string::npos) << f[i];

    // The failure artifacts sit next to the script.
    const fs::path tree = dir / "broken.failure-tree.txt", input = dir / "broken.failure-input.json";
    // The names come from the script's name without its extension, so broken.json gives
    // broken.failure.png, broken.failure-tree.txt and broken.failure-input.json. The fixed names
    // let a person find them next to the script.
    EXPECT_TRUE(IsPng(dir / "broken.failure.png"));
    ASSERT_TRUE(fs::exists(tree));
    ASSERT_TRUE(fs::exists(input));
    std::stringstream treeText;
    treeText << std::ifstream(tree).rdbuf();
    // The sign before each name tells its state: + for active, - for an object that is itself
    // switched off, and ~ for one that is off because a parent is. Overlay and Inner are the
    // examples of the last two, and the indentation follows the depth in the tree.
    EXPECT_NE(treeText.str().find("+ Canvas  [Canvas]"), std::string::npos) << treeText.str();
    EXPECT_NE(treeText.str().find("  - Overlay  [RectTransform, Image]"), std::string::npos)
        << treeText.str();
    EXPECT_NE(treeText.str().find("  ~ Inner"), std::string::npos) << treeText.str();
    // Parsing would throw on broken JSON, so this line also checks that the file is well formed.
    // No step of this script pressed the pointer, hence false.
    auto inputJson = nlohmann::json::parse(std::ifstream(input));
    EXPECT_EQ(inputJson["pointerHeld"], false);
    EXPECT_TRUE(inputJson.contains("underPointer"));
    EXPECT_NE(out.str().find("saved " + tree.string()), std::string::npos);
}

// Each row prepares one obstacle and then taps. A tap has to behave like a finger, so whatever
// would stop a player must stop the step, with a reason that names the obstacle.
TEST_F(ScenarioRunnerTest, ATapThatAPlayerCouldNotMakeFailsAndStopsTheScenario) {
    struct Case {
        const char* setup; // steps before the tap
        const char* tap;
        const char* reason;
    };
    // The obstacles range from an overlay that catches the tap, through an inactive parent and a
    // disabled or non-interactable button, to a scene without an event system. The last two rows
    // need no preparation and use a step of zero frames as filler, which keeps the tap at index 1
    // in each script.
    const Case cases[] = {
        {R"({"set": {"select": "Canvas/Overlay", "property": "activeSelf", "value": true}})",
         R"("Canvas/Panel/button")",
         "Canvas/Overlay catches the tap at (360.0, 640.0), above Canvas/Panel/button"},
        {R"({"set": {"select": "Canvas/Panel", "property": "activeSelf", "value": false}})",
         R"("Canvas/Panel/button")", "Canvas/Panel/button is inactive (a parent is inactive)"},
        {R"({"set": {"select": "Canvas/Panel/button", "property": "Button.interactable", "value": false}})",
         R"("Canvas/Panel/button")", "Canvas/Panel/button is not interactable"},
        {R"({"set": {"select": "Canvas/Panel/button", "property": "Button.enabled", "value": false}})",
         R"("Canvas/Panel/button")", "Canvas/Panel/button: its Button is disabled"},
        {R"({"set": {"select": "EventSystem", "property": "activeSelf", "value": false}})",
         R"("Canvas/Panel/button")", "no EventSystem in the scene"},
        {R"({"frames": 0})", R"("Canvas/Panel/count")", "Canvas/Panel/count has no Button"},
        {R"({"frames": 0})", R"("Canvas/Panel/nope")", "no object at path \"Canvas/Panel/nope\""},
    };
    for (const Case& c : cases) {
        // Builds three steps: the setup, the tap and an expectation that would pass. That last one
        // is there to show that nothing runs after a failed tap.
        std::string script = std::string(R"({"steps": [)") + c.setup + R"(, {"tap": )" + c.tap +
                             R"(}, {"expect": {"scene": 0}}]})";
        ScenarioResult r = Run(script);
        // One outcome means that the setup worked and reported nothing, that the tap failed and
        // that the expectation was not reached. It is an ASSERT because the next lines use
        // outcomes[0].
        ASSERT_EQ(r.outcomes.size(), 1u) << script << "\n" << out.str();
        EXPECT_FALSE(r.outcomes[0].passed);
        EXPECT_EQ(r.outcomes[0].step, 1u);
        EXPECT_NE(r.outcomes[0].detail.find(c.reason), std::string::npos) << r.outcomes[0].detail;
        ASSERT_TRUE(r.stopped) << script;
        // Step 1 of 0 to 2 failed, so one step is left over and the message has to count it.
        EXPECT_NE(r.stopped->find("1 step(s) not run"), std::string::npos) << *r.stopped;
    }
}

TEST_F(ScenarioRunnerTest, AScreenshotRendersHeadlessAndAFailedOneIsReportedOnce) {
    // The shots folder does not exist beforehand, so the run has to create it for the picture to
    // be written.
    ScenarioResult r =
        Run(R"({"steps": [{"tap": "Canvas/Panel/button"}, {"screenshot": "shots/counter.png"}]})");
    EXPECT_TRUE(AllPassed(r));
    EXPECT_TRUE(IsPng(dir / "shots/counter.png"));

    // With a plain file in the place of the folder, the folder cannot be made, and writing fails
    // without depending on permissions.
    std::ofstream(dir / "blocked") << "a file where a folder should be";
    r = Run(R"({"steps": [{"screenshot": "blocked/counter.png"}]})");
    ASSERT_EQ(r.outcomes.size(), 1u) << "the renderer's own error line is not a second failure";
    EXPECT_FALSE(r.outcomes[0].passed);
    EXPECT_EQ(r.outcomes[0].step, 0u);
    EXPECT_NE(r.outcomes[0].detail.find("cannot write"), std::string::npos) << r.outcomes[0].detail;
    // Contrast this with a failed tap: later steps do not depend on a picture, so the scenario may
    // go on.
    EXPECT_FALSE(r.stopped) << "a screenshot that fails does not stop the scenario";
}

TEST_F(ScenarioRunnerTest, AnErrorLoggedThatTheScenarioDidNotExpectFailsIt) {
    // The call itself succeeds; what fails the scenario is the error it writes to the log.
    ScenarioResult r = Run(R"({"steps": [
        {"call": {"select": {"component": "TapCounter"}, "action": "LogError", "args": ["the bed caught fire"]}},
        {"frames": 1}]})");
    ASSERT_EQ(r.outcomes.size(), 1u);
    EXPECT_FALSE(r.outcomes[0].passed);
    // The failure belongs to no step, so the index is empty, and the description gives the frame
    // in which the error was logged.
    EXPECT_FALSE(r.outcomes[0].step);
    EXPECT_NE(r.outcomes[0].description.find("unexpected error logged at frame 0: \"the bed caught fire\""),
              std::string::npos)
        << r.outcomes[0].description;
}

TEST_F(ScenarioRunnerTest, OnlyAnErrorLevelLogExpectationMakesAnErrorExpected) {
    struct Case {
        const char* expectation;
        // Counts of outcomes, with the one for an unexpected error included. The script has one
        // expectation, so a sum of 2 means that the logged error was reported as well.
        size_t passed, failed;
    };
    // An error is excused only by an expectation that names the level "error" and is not negated.
    // In the third row the expectation passes, as the text was logged, and the error still counts
    // as a failure: 1 and 1. In the last row the negated expectation fails because the text is
    // there, and the error adds a second failure.
    const Case cases[] = {
        {R"({"log": "caught fire", "level": "error"})", 1, 0},
        {R"({"log": "caught fire", "level": "error", "count": 1})", 1, 0},
        {R"({"log": "caught fire"})", 1, 1},                                 // passes, but does not excuse it
        {R"({"log": "caught fire", "level": "warning", "count": 0})", 1, 1}, // a different level
        {R"({"log": "caught fire", "level": "error", "not": true})", 0, 2},
    };
    for (const Case& c : cases) {
        std::string script = std::string(R"({"steps": [
            {"call": {"select": {"component": "TapCounter"}, "action": "LogError", "args": ["the bed caught fire"]}},
            {"expect": )") + c.expectation +
                             "}]}";
        ScenarioResult r = Run(script);
        EXPECT_EQ(r.Passed(), c.passed) << c.expectation;
        EXPECT_EQ(r.Failed(), c.failed) << c.expectation;
    }
}

TEST_F(ScenarioRunnerTest, ActionsTheInspectorRefusesFailAndStop) {
    struct Case {
        const char* step;
        const char* reason;
    };
    // The reasons come from several layers: the property checks, a read-only value, an exception
    // thrown by the action, a wrong number of arguments and a component that the scene does not
    // have. Each has to end up in the detail of the failed step.
    const Case cases[] = {
        {R"({"set": {"select": {"component": "TapCounter"}, "property": "taps", "value": "many"}})",
         "taps: at 'taps': expected a whole number, got a string"},
        {R"({"set": {"select": {"component": "TapCounter"}, "property": "roll", "value": 1}})", "read-only"},
        {R"({"call": {"select": {"component": "TapCounter"}, "action": "Throw"}})", "Throw: counter broke"},
        {R"({"call": {"select": {"component": "TapCounter"}, "action": "Track", "args": ["x"]}})",
         "expected 2 argument(s), got 1"},
        {R"({"call": {"select": {"component": "Bed"}, "action": "Sleep"}})", "no Bed component in the scene"},
    };
    for (const Case& c : cases) {
        // The expectation after the refused action would pass, so a single outcome proves that the
        // run stopped there.
        ScenarioResult r = Run(std::string(R"({"steps": [)") + c.step + R"(, {"expect": {"scene": 0}}]})");
        ASSERT_EQ(r.outcomes.size(), 1u) << c.step;
        EXPECT_NE(r.outcomes[0].detail.find(c.reason), std::string::npos) << r.outcomes[0].detail;
        EXPECT_TRUE(r.stopped);
    }
}

TEST_F(ScenarioRunnerTest, AFrameThatThrowsFailsTheStepAndStopsTheScenario) {
    // Setting the flag is harmless by itself; the exception comes from the next update, while the
    // frames step is running.
    ScenarioResult r = Run(R"({"steps": [
        {"set": {"select": {"component": "TapCounter"}, "property": "explode", "value": true}},
        {"frames": 3},
        {"expect": {"scene": 0}}]})");
    ASSERT_EQ(r.outcomes.size(), 1u);
    // The failure is charged to the step that ran the frame, step 1, and not to the one that set
    // the flag.
    EXPECT_EQ(r.outcomes[0].step, 1u);
    EXPECT_EQ(r.outcomes[0].detail, "the game threw: exploded in Update");
    EXPECT_TRUE(r.stopped);
}

TEST_F(ScenarioRunnerTest, EachScenarioStartsFromAFreshDeterministicContext) {
    // SEED is a placeholder to be replaced before parsing. The clock starts at 1000 and runs 2.5
    // s, and the two bounds together allow only 1002, so the time has to move with the frames and
    // be given in whole seconds. Expecting exactly one tap also shows that no count is carried
    // over from the run before.
    const std::string script = R"({"seed": SEED, "clock": 1000, "steps": [
        {"tap": "Canvas/Panel/button"},
        {"expect": {"select": {"component": "TapCounter"}, "property": "taps", "equals": 1}},
        {"advance": 2.5},
        {"expect": {"select": {"component": "TapCounter"}, "property": "clock", "gte": 1002}},
        {"expect": {"select": {"component": "TapCounter"}, "property": "clock", "lte": 1002}},
        {"dump": "out/state.json"}]})";
    // Runs the script with a given seed and returns the roll found in the dump. The dump has the
    // same name each time, so the file has to be read before the next run replaces it.
    auto withSeed = [&](int seed) {
        std::string s = script;
        s.replace(s.find("SEED"), 4, std::to_string(seed));
        ScenarioResult r = Run(s);
        EXPECT_TRUE(AllPassed(r));
        auto state = nlohmann::json::parse(std::ifstream(dir / "out/state.json"));
        // Looks the object up by name but takes its component by position, so Counter must keep
        // the component with roll in second place in the test scene. If no such object is found,
        // null is returned, which the is_number check below catches.
        for (const auto& o : state["objects"])
            if (o["name"] == "Counter") return o["components"][1]["properties"]["roll"];
        return nlohmann::json();
    };
    // Two runs with seed 7 and one with 8: equal rolls for the first two show that the seed
    // decides them, and a different one for the third shows that the seed is used at all.
    nlohmann::json a = withSeed(7), b = withSeed(7), c = withSeed(8);
    ASSERT_TRUE(a.is_number()) << a;
    EXPECT_EQ(a, b) << "the same seed gives the same numbers";
    EXPECT_NE(a, c);
    // Every run had a temporary folder of its own for the prefs, removed afterwards.
    ASSERT_EQ(hooks.dataDirectories.size(), 3u);
    // Even the two runs with the same seed get folders of their own, so preferences saved in one
    // cannot change the next.
    EXPECT_NE(hooks.dataDirectories[0], hooks.dataDirectories[1]);
    for (const auto& d : hooks.dataDirectories) {
        EXPECT_FALSE(d.empty());
        EXPECT_NE(d.find("somnivore-session-"), std::string::npos) << d;
        EXPECT_FALSE(fs::exists(d)) << d;
        // A run must not touch the preferences that the game normally keeps for the user.
        EXPECT_NE(d, engine::Prefs::DefaultDirectory());
    }
    // The script names no language or ads, so the hooks have to receive the defaults that the
    // parser fills in.
    EXPECT_EQ(hooks.configured[0].language, "English");
    EXPECT_EQ(hooks.configured[0].ads.showSeconds, 2);
}

// A name was once checked as text only: a link planted in the output folder let a step write
// anywhere. Links are followed only while they stay inside the folder.
TEST_F(ScenarioRunnerTest, NoOutputIsWrittenThroughALinkThatLeavesTheOutputFolder) {
    // Lies beside the output folder and not in it, so TearDown does not remove it. The test does
    // that itself, before it starts and when it is done.
    const fs::path outside = dir.string() + "-outside";
    fs::remove_all(outside);
    fs::create_directories(outside);
    fs::create_directories(dir / "sub");
    std::ofstream(outside / "victim.json") << "untouched";
    fs::create_directory_symlink(outside, dir / "away");
    fs::create_symlink(outside / "victim.json", dir / "victim.json");
    // The target does not exist, so a test for existence that follows the link would report
    // nothing there, and opening the link for writing would create the file outside.
    fs::create_symlink(outside / "nothing-yet.json", dir / "dangling.json");
    // Points to a folder within the output folder. It must keep working, which rules out the
    // simple answer of refusing links altogether.
    fs::create_directory_symlink(dir / "sub", dir / "near");
    struct Case {
        const char* name;
        bool written;
    };
    const Case cases[] = {
        {"away/state.json", false},        // a folder link that leads out
        {"away/deeper/state.json", false}, // and no folder is made out there either
        {"victim.json", false},            // a file link that leads out
        {"dangling.json", false},          // a link to a file not there yet, out of the folder
        {"near/state.json", true},         // a link that stays inside
        {"plain/state.json", true},
    };
    // The rows differ only in the output name. A refused dump counts as one failure, an accepted
    // one as none, since a successful action adds no outcome.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioResult r = Run(std::string(R"({"steps": [{"dump": ")") + c.name + R"("}]})");
        EXPECT_EQ(r.Failed(), c.written ? 0u : 1u);
        if (!c.written) {
            // back() on an empty vector is undefined, so this check has to stop the test first.
            ASSERT_FALSE(r.outcomes.empty());
            EXPECT_NE(r.outcomes.back().detail.find("leads out of the output folder"), std::string::npos)
                << r.outcomes.back().detail;
        }
    }
    std::vector<std::string> outsideFiles;
    // Lists what is there after the runs. Just victim.json may remain: no state.json, no folder
    // "deeper" and no nothing-yet.json, so the refusal has to come before folders are made or
    // files opened.
    for (const auto& e : fs::directory_iterator(outside))
        outsideFiles.push_back(e.path().filename().string());
    EXPECT_EQ(outsideFiles, std::vector<std::string>{"victim.json"});
    std::ifstream victim(outside / "victim.json");
    // The default iterator made by {} marks the end of the stream, so this reads the whole file
    // and shows that it was not cut or overwritten.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "untouched");
    // The dump written through the link "near" ends up in the real folder behind it.
    EXPECT_TRUE(fs::exists(dir / "sub" / "state.json"));
    EXPECT_TRUE(fs::exists(dir / "plain" / "state.json"));
    fs::remove_all(outside);
}

TEST_F(ScenarioRunnerTest, TheScriptCommandExitsByTheWorstOutcome) {
    const std::string pass = WriteScript("pass.json", R"({"steps": [{"expect": {"scene": 0}}]})");
    const std::string fail = WriteScript("fail.json", R"({"steps": [{"expect": {"scene": 1}}]})");
    // Its first step is valid and would pass, but the misspelt second one makes the whole file
    // bad, so nothing in it may run.
    const std::string bad =
        WriteScript("bad.json", R"({"steps": [{"expect": {"scene": 0}}, {"tapp": "x"}]})");
    // The syntax is fine; only the hooks know which scenes exist, so this one is refused later
    // than the others, at the start of the run. The language file after it is the same kind of
    // case.
    const std::string noScene = WriteScript("noscene.json", R"({"scene": 9, "steps": []})");
    const std::string klingon = WriteScript("klingon.json", R"({"language": "Klingon", "steps": []})");
    // Once, this stopped the whole batch with an exception of the JSON library.
    const std::string overflow = WriteScript("overflow.json", R"({"steps": [{"advance": 1e999}]})");
    std::string longSteps;
    // Builds 100 steps of 1000000 frames. Each is within the limit for a step, but the 100000000
    // together take far longer than the 0.2 s allowed, so only the wall-clock limit can end this
    // script.
    for (int i = 0; i < 100; ++i)
        longSteps += std::string(i ? ", " : "") + R"({"frames": 1000000})";
    const std::string endless = WriteScript("endless.json", R"({"steps": [)" + longSteps + "]}");
    struct Case {
        std::vector<std::string> files;
        int exit;
        const char* printed;
        // Has a default so that only the rows about the time limit need to give one.
        double timeout = engine::automation::kDefaultScriptTimeoutSeconds;
    };
    // A bad script outweighs a failed one, and a failed one outweighs a pass, whatever the order
    // of the files. Some combinations appear twice in order to look for two texts in the output:
    // the pass.json that follows a bad or endless file must still run. A bad file is in neither
    // count, so overflow with pass prints 1 passed and 0 failed, whereas a script cut off by the
    // time limit counts as failed.
    const Case cases[] = {
        {{pass}, ScriptCommand::kAllPassed, "1 passed, 0 failed"},
        {{pass, fail}, ScriptCommand::kSomeFailed, "1 passed, 1 failed"},
        {{pass, bad, fail}, ScriptCommand::kBadScript, "bad.json: steps[1]: unknown step \"tapp\""},
        {{noScene}, ScriptCommand::kBadScript, "\"scene\": no scene with build index 9 is registered"},
        {{klingon}, ScriptCommand::kBadScript, "\"language\": not a language this build knows"},
        {{(dir / "missing.json").string()}, ScriptCommand::kBadScript, "missing.json: no such file"},
        {{}, ScriptCommand::kBadScript, "no scenario files given"},
        {{overflow, pass}, ScriptCommand::kBadScript, "overflow.json: 1:28: number out of range: 1e999"},
        {{overflow, pass}, ScriptCommand::kBadScript, "1 passed, 0 failed"},
        {{"/dev/zero"}, ScriptCommand::kBadScript, "/dev/zero: larger than 8388608 bytes"},
        {{endless, pass},
         ScriptCommand::kSomeFailed,
         "stopped after 0.2 s of wall-clock time (--timeout)",
         0.2},
        {{endless, pass}, ScriptCommand::kSomeFailed, "1 passed, 1 failed", 0.2},
    };
    for (const Case& c : cases) {
        // A new stream for each row, so a text printed for an earlier row cannot satisfy a later
        // one.
        std::ostringstream printed;
        ScriptOptions o;
        o.files = c.files;
        o.timeoutSeconds = c.timeout;
        EXPECT_EQ(ScriptCommand::Run(o, hooks, printed), c.exit) << printed.str();
        EXPECT_NE(printed.str().find(c.printed), std::string::npos) << printed.str();
    }
}

TEST_F(ScenarioRunnerTest, TheJUnitReportHasASuitePerFileAndACasePerOutcome) {
    // One expectation that passes and one that fails, next to a file that cannot be parsed, so
    // that passes, failures and errors each occur once in the report.
    const std::string fail =
        WriteScript("fail.json", R"({"steps": [{"expect": {"scene": 0}}, {"expect": {"scene": 1}}]})");
    const std::string bad = WriteScript("bad.json", R"({"steps": 1})");
    ScriptOptions o;
    o.files = {dir.string()}; // a folder stands for its scripts
    // Neither the reports folder nor the artifacts folder exists yet, so the command has to create
    // both.
    o.junitPath = (dir / "reports/junit.xml").string();
    o.artifactsDir = (dir / "artifacts").string();
    std::ostringstream printed;
    // fail.json alone would give kSomeFailed; the bad file beside it decides the code.
    EXPECT_EQ(ScriptCommand::Run(o, hooks, printed), ScriptCommand::kBadScript);
    std::stringstream xml;
    xml << std::ifstream(o.junitPath).rdbuf();
    const std::string x = xml.str();
    // The three tests are the two outcomes of fail.json and the one entry that stands for
    // bad.json. A file that cannot be parsed counts as an error and not as a failure.
    EXPECT_NE(x.find("<testsuites name=\"somnivore scenarios\" tests=\"3\" failures=\"1\" errors=\"1\""),
              std::string::npos)
        << x;
    EXPECT_NE(x.find("<testcase classname=\"fail\" name=\"steps[1] expect scene 1\">"), std::string::npos)
        << x;
    // The quotes in the reason must be escaped, as the text sits inside an attribute that is
    // itself in double quotes.
    EXPECT_NE(x.find("<error message=\"" + bad + ": &quot;steps&quot;: expected an array"), std::string::npos)
        << x;
    EXPECT_TRUE(fs::exists(dir / "artifacts/fail.failure-tree.txt")) << "artifacts go to the folder given";
    // With a folder given, nothing may be left beside the script, where the artifacts go by
    // default.
    EXPECT_FALSE(fs::exists(dir / "fail.failure-tree.txt"));
}

} // namespace
