/*
 * Feeds JsonReader text and files that are malformed, too deep, too large or absent, and compares
 * the whole error message, so the wording and the place are part of what is tested. Text goes
 * through ErrorOf, which turns a DataError into its message and success into "no error"; file
 * cases catch the exception themselves. JsonLimits carries the byte bound, the depth bound and the
 * switch for quoting file text in messages. The last tests cover Brief and Truncated, which
 * shorten values and strings to a byte limit.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.hpp"
#include "engine/core/JsonReader.hpp"

namespace {

using engine::DataError;
using engine::JsonLimits;
using engine::JsonReader;

// Nested(2) gives "[[1]]"; with "{\"a\":" and "}" it gives {"a":{"a":1}}. The text is built in a
// loop, so the depth is free to exceed what a recursive builder could reach.
std::string Nested(size_t depth, const char* open = "[", const char* close = "]") {
    std::string s;
    for (size_t i = 0; i < depth; ++i)
        s += open;
    s += "1";
    for (size_t i = 0; i < depth; ++i)
        s += close;
    return s;
}

// Only DataError is caught. Another exception type escapes and fails the test, which is how a
// leaked library exception would show.
std::string ErrorOf(std::string_view text, const JsonLimits& limits = {}) {
    try {
        (void)JsonReader::Parse(text, "f.json", limits);
    } catch (const DataError& e) {
        return e.what();
    }
    return "no error";
}

// Every input that once stopped a loader (an exception of the JSON library, a stack overflow) is a
// DataError with a place and a reason.
TEST(JsonReader, HostileTextIsALocatedError) {
    const std::string longKey(5000, 'k');
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // Syntax and number errors carry line:column, where the column is the last character read: in
    // {"a": 1e999} the number fills columns 7 to 11, hence 1:11. Depth and duplicate-key errors
    // carry a path of keys and indexes instead. A quoted token is cut to 40 bytes, the opening
    // quote and 39 characters, before the ellipsis.
    const Case cases[] = {
        {"number beyond a double", R"({"a": 1e999})", "f.json:1:11: number out of range: 1e999"},
        {"number beyond a double, deeper", "{\"a\": [1,\n 9e0590]}",
         "f.json:2:7: number out of range: 9e0590"},
        {"negative overflow", R"([-1e400])", "f.json:1:7: number out of range: -1e400"},
        {"80,000 arrays deep", Nested(80000),
         "f.json: " +
             [] {
                 // The path names the first container over the limit: the outermost one has an
                 // empty path, so the 65th lies 64 steps down.
                 std::string p;
                 for (int i = 0; i < JsonLimits::kMaxDepth; ++i)
                     p += "/0";
                 return p;
             }() +
             ": nested deeper than 64 levels"},
        {"80,000 objects deep", Nested(80000, "{\"a\":", "}"),
         "f.json: " +
             [] {
                 std::string p;
                 for (int i = 0; i < JsonLimits::kMaxDepth; ++i)
                     p += "/a";
                 return p;
             }() +
             ": nested deeper than 64 levels"},
        {"duplicate key at the top", R"({"a": 1, "a": 2})", "f.json: /a: duplicate key"},
        {"duplicate key in an array element", R"({"l": [{"x": 1}, {"y": 1, "y": 2}]})",
         "f.json: /l/1/y: duplicate key"},
        {"the same key in two objects is fine, a third time in one is not",
         R"([{"k": 1}, {"k": 2}, {"k": 3, "j": [], "k": 4}])", "f.json: /2/k: duplicate key"},
        {"a long token is quoted cut short", "[\"" + std::string(300, 'x') + "\\q\"]",
         "f.json:1:304: syntax error: invalid string: forbidden character after backslash; last read: '\"" +
             std::string(39, 'x') + "…'"},
        {"a long bad key is not quoted whole", "{\"" + longKey + "\u0001\": 1}",
         "f.json:1:5003: syntax error: invalid string: control character U+0001 (SOH) must be escaped to "
         "\\u0001; last read: '\"" +
             std::string(39, 'k') + "…'; expected string literal"},
        {"empty text", "",
         "f.json:1:1: syntax error: unexpected end of input; expected '[', '{', or a literal"},
        {"two documents", "{} {}", "f.json:1:4: syntax error: unexpected '{'; expected end of input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.text), c.message);
    }
}

// The limit here is 3: the object is level 1, the array at /a level 2, the one at /a/2 level 3,
// and /a/2/0 is the first beyond it.
TEST(JsonReader, ThePlacesOfDepthErrorsCountArrayElementsFromZero) {
    EXPECT_EQ(ErrorOf(R"({"a": [0, 1, [[2]]]})", {JsonLimits::kMaxBytes, 3, true}),
              "f.json: /a/2/0: nested deeper than 3 levels");
    // The limit is inclusive: exactly kMaxDepth levels parse, one more does not. The space after
    // the colon in the eight-character prefix tells a path error from a line:column one.
    EXPECT_EQ(ErrorOf(Nested(JsonLimits::kMaxDepth)), "no error");
    EXPECT_EQ(ErrorOf(Nested(JsonLimits::kMaxDepth + 1)).substr(0, 8), "f.json: ");
}

TEST(JsonReader, WithoutQuotingNoTextOfTheFileAppears) {
    // The final false turns quoting off. Position and reason stay, while the "last read" part and
    // the number itself are dropped.
    const JsonLimits secret{JsonLimits::kMaxBytes, JsonLimits::kMaxDepth, false};
    struct Case {
        std::string text, message;
    };
    const Case cases[] = {
        {R"({"SDKKey": "abc123secret)", "f.json:1:25: syntax error: invalid string: missing closing quote"},
        {R"({"SDKKey": abc123secret})", "f.json:1:12: syntax error: invalid literal"},
        {R"({"Key": 1e999})", "f.json:1:13: number out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string m = ErrorOf(c.text, secret);
        EXPECT_EQ(m, c.message);
        // States the point of the test apart from the exact wording, so it still holds if the
        // messages in the table are reworded.
        EXPECT_EQ(m.find("abc123"), std::string::npos);
    }
}

TEST(JsonReader, SizeIsBoundedForTextAndForFilesThatNeverEnd) {
    // The first text is 9 bytes against a limit of 8, the second is 6.
    EXPECT_EQ(ErrorOf("[1, 2, 3]", {8, JsonLimits::kMaxDepth, true}), "f.json: larger than 8 bytes");
    EXPECT_EQ(ErrorOf("[1, 2]", {8, JsonLimits::kMaxDepth, true}), "no error");
    // A device such as /dev/zero has no end and no useful size to ask for beforehand, so the limit
    // has to apply while reading.
    const JsonLimits small{1 << 16, JsonLimits::kMaxDepth, true};
    try {
        (void)JsonReader::ReadFile("/dev/zero", "zero", small);
        FAIL() << "read an endless file";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()), "zero: larger than 65536 bytes");
    }
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "somnivore_json_reader";
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // Load opens the file.
    std::ofstream(dir / "ok.json") << R"({"a": [1, 2]})";
    EXPECT_EQ(JsonReader::Load((dir / "ok.json").string(), "ok.json")["a"][1], 2);
    // Both cases pass the same display name, so the folder's message also starts with "none.json":
    // messages use the name given, not the path.
    for (const auto& [path, message] : {std::pair{dir / "none.json", "none.json: no such file"},
                                        {dir, "none.json: is a folder, not a file"}}) {
        try {
            (void)JsonReader::Load(path.string(), "none.json");
            ADD_FAILURE() << path;
        } catch (const DataError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

TEST(JsonReader, BriefWritesOnlyWhatAMessageQuotes) {
    // Keys come out sorted because nlohmann::json keeps objects in an ordered map, so "a" precedes
    // "b" here.
    EXPECT_EQ(JsonReader::Brief(nlohmann::json::parse(R"({"b": [1, 2.5, "x"], "a": {}})")),
              R"({"a":{},"b":[1,2.5,"x"]})");
    // The limit counts the bytes kept, without the ellipsis: "[1,2" is 4.
    EXPECT_EQ(JsonReader::Brief(nlohmann::json::array({1, 2, 3}), 4), "[1,2…");
    // A value far deeper than any file may be (built in code) is quoted without recursion.
    nlohmann::json deep = 1;
    // Moving keeps each wrap cheap; a copy would walk the whole nest built so far at every step.
    for (int i = 0; i < 100000; ++i)
        deep = nlohmann::json::array({std::move(deep)});
    EXPECT_EQ(JsonReader::Brief(deep, 5), "[[[[[…");
    nlohmann::json wide = nlohmann::json::array();
    for (int i = 0; i < 100000; ++i)
        wide.push_back(i);
    EXPECT_EQ(JsonReader::Brief(wide, 10), "[0,1,2,3,4…");
}

// The limit is in bytes. In the last case the third byte is the first half of é, so the cut moves
// back to two bytes. The escape \xA9 ends before z only because z is not a hex digit.
TEST(JsonReader, TruncatedCutsOnACharacterBoundary) {
    EXPECT_EQ(JsonReader::Truncated("short"), "short");
    EXPECT_EQ(JsonReader::Truncated("abcdef", 3), "abc…");
    EXPECT_EQ(JsonReader::Truncated("ab\xC3\xA9z", 3), "ab…"); // é is two bytes; none is cut in half
}

} // namespace
