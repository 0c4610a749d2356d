/*
 * Checks reading JSON data files into plain structs, and the exact text of the errors when that
 * fails. DataFile parses a text or a resource file, DataReader walks it from the root, and ReadSet
 * and ReadPart show the usual pattern of required and optional fields over struct defaults. Finish
 * comes last, since it reports the keys that no read has asked for. Further tests hold the parser
 * against the JSON library and the engine's JsonReader, for values and for faults.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Context.hpp"
#include "engine/core/DataFile.hpp"
#include "engine/core/JsonReader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace {

enum class Kind { Door, Bed, Turret };

} // namespace

// The anonymous namespace is closed around this because a template must be specialized in a scope
// enclosing its own namespace. The names stand in the order of the enumerators and must be kept so
// when one is added.
template <> struct engine::EnumNames<Kind> { static constexpr std::array names{"Door", "Bed", "Turret"}; };

namespace {

using engine::DataError;
using engine::DataFile;
using engine::DataReader;

// The initial values are what a part keeps for keys left out of the file. The tests assert them,
// so changing one here means changing the expectations too.
struct PartDef {
    std::string name;
    int health = 100;
    float speed = 1.5f;
    bool breakable = true;
    Kind kind = Kind::Door;
    std::vector<int> prices{10, 20};
    engine::Vec2 offset{0.5f, 0.5f};
};

// The range check comes after the read, so it sees the value from the file, or the default of 100
// when the key is absent, which passes. A health of 0 reads as a valid integer and is refused by
// the range check.
void ReadPart(DataReader& r, PartDef& d) {
    r.Required("name", d.name);
    r.Optional("health", d.health);
    r.RequireRange("health", d.health, 1, 100000);
    r.Optional("speed", d.speed);
    r.Optional("breakable", d.breakable);
    r.Optional("kind", d.kind);
    r.Optional("prices", d.prices);
    r.Optional("offset", d.offset);
}

struct SetDef {
    std::string title = "untitled";
    std::vector<PartDef> parts;
    std::map<std::string, std::string> texts;
};

// ReadPart runs for the elements of parts, and an empty array satisfies Required. Reads count
// towards Finish although the file is passed as const. The order matters for errors: the first
// fault met is the one thrown.
SetDef ReadSet(const DataFile& f) {
    SetDef s;
    DataReader root = f.Root();
    root.Optional("title", s.title);
    root.Required("parts", s.parts, ReadPart);
    root.Optional("texts", s.texts);
    return s;
}

// Turns a thrown DataError into its message so that it can be compared as a string. Other
// exception types pass through and fail the test.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const DataError& e) {
        return e.what();
    }
    return "(no error)";
}

class DataFiles : public ::testing::Test {
protected:
    // Declared before the scope that refers to it, so it is built first and destroyed last. Its
    // journal is where the warnings from Finish are looked up.
    engine::Context context;
    engine::Context::Scope scope{context};
};

TEST_F(DataFiles, AbsentKeysKeepTheDefaultsAndPresentOnesOverrideThem) {
    DataFile f = DataFile::Parse(R"({
        "parts": [
            {"name": "door1"},
            {"name": "bed2", "health": 250, "speed": 3, "breakable": false, "kind": "Bed",
             "prices": [1, 2, 3], "offset": [1.25, -2]}
        ],
        "texts": {"Hello": "Xin chao"}
    })",
                                 "parts.json");
    SetDef s = ReadSet(f);
    EXPECT_EQ(s.title, "untitled");
    // Stops the test on a wrong count, before the elements are indexed.
    ASSERT_EQ(s.parts.size(), 2u);
    const PartDef& a = s.parts[0];
    EXPECT_EQ(a.name, "door1");
    EXPECT_EQ(a.health, 100);
    EXPECT_FLOAT_EQ(a.speed, 1.5f);
    EXPECT_TRUE(a.breakable);
    EXPECT_EQ(a.kind, Kind::Door);
    EXPECT_EQ(a.prices, (std::vector<int>{10, 20}));
    EXPECT_EQ(a.offset, (engine::Vec2{0.5f, 0.5f}));
    const PartDef& b = s.parts[1];
    EXPECT_EQ(b.health, 250);
    EXPECT_FLOAT_EQ(b.speed, 3.0f); // an integer is a fine float
    EXPECT_FALSE(b.breakable);
    EXPECT_EQ(b.kind, Kind::Bed);
    EXPECT_EQ(b.prices, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(b.offset, (engine::Vec2{1.25f, -2.0f}));
    EXPECT_EQ(s.texts, (std::map<std::string, std::string>{{"Hello", "Xin chao"}}));
    // ReadSet asks for each key used above, so no unknown key is left to report.
    EXPECT_EQ(f.Finish(), 0u);
}

TEST_F(DataFiles, SyntaxErrorsNameFileLineAndColumn) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Lines and columns count from 1, and the column is that of the last character read. In "[1,
    // 2]x" the x is the seventh character; in the case with the missing comma, column 4 is the
    // closing quote of "b". When the input ends early, the column is one past the last character.
    const Case cases[] = {
        {R"({"a": )",
         "items.json:1:7: syntax error: unexpected end of input; expected '[', '{', or a literal"},
        {"", "items.json:1:1: syntax error: unexpected end of input; expected '[', '{', or a literal"},
        // The library itself would say "line 4, column 0" here: the position is the end of line 3.
        {"{\n  \"a\": 1,\n  \"b\": tru\n}",
         "items.json:3:11: syntax error: invalid literal; last read: '\"b\": tru<U+000A>'"},
        {"{\n \"a\": 1\n \"b\": 2}", "items.json:3:4: syntax error: unexpected string literal; expected '}'"},
        {"[1, 2]x", "items.json:1:7: syntax error: invalid literal; last read: '2]x'; expected end of input"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ErrorOf([&] { (void)DataFile::Parse(c.text, "items.json"); }), c.message);
    }
    try {
        (void)DataFile::Parse("{\n\n  x", "items.json");
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.File(), "items.json");
        EXPECT_EQ(e.Line(), 3u);
        EXPECT_EQ(e.Column(), 3u);
    }
}

TEST_F(DataFiles, FieldErrorsNameTheFullPointerAndTheReason) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // Array positions in the pointers count from 0, so /parts/1 is the second part. The integer
    // 2147483648 is one more than a 32-bit int can hold. In a pointer, "/" within a key is written
    // ~1 and "~" is written ~0, which makes "a/b~c" into a~1b~0c.
    const Case cases[] = {
        {"integer given a string", R"({"parts": [{"name": "a"}, {"name": "b", "health": "ten"}]})",
         R"(parts.json: /parts/1/health: expected an integer, got "ten")"},
        {"integer given a fraction", R"({"parts": [{"name": "a", "health": 2.5}]})",
         "parts.json: /parts/0/health: expected an integer, got 2.5"},
        {"integer beyond 32 bits", R"({"parts": [{"name": "a", "health": 2147483648}]})",
         "parts.json: /parts/0/health: expected a 32-bit integer, got 2147483648"},
        {"float given a string", R"({"parts": [{"name": "a", "speed": "fast"}]})",
         R"(parts.json: /parts/0/speed: expected a number, got "fast")"},
        {"bool given a number", R"({"parts": [{"name": "a", "breakable": 1}]})",
         "parts.json: /parts/0/breakable: expected true or false, got 1"},
        {"string given null", R"({"parts": [{"name": null}]})",
         "parts.json: /parts/0/name: expected a string, got null"},
        {"unknown enum name", R"({"parts": [{"name": "a", "kind": "Dor"}]})",
         R"(parts.json: /parts/0/kind: expected one of "Door", "Bed", "Turret", got "Dor")"},
        {"bad vector element", R"({"parts": [{"name": "a", "prices": [1, 2, "x"]}]})",
         R"(parts.json: /parts/0/prices/2: expected an integer, got "x")"},
        {"vector given an object", R"({"parts": [{"name": "a", "prices": {}}]})",
         "parts.json: /parts/0/prices: expected an array, got an object"},
        {"point of three", R"({"parts": [{"name": "a", "offset": [1, 2, 3]}]})",
         "parts.json: /parts/0/offset: expected [x, y], got an array"},
        {"missing required field", R"({"parts": [{"name": "a"}, {"health": 5}]})",
         "parts.json: /parts/1/name: required field is missing"},
        {"missing required list", R"({"title": "x"})", "parts.json: /parts: required field is missing"},
        {"out of range", R"({"parts": [{"name": "a", "health": 0}]})",
         "parts.json: /parts/0/health: 0 is out of range [1, 100000]"},
        {"record given a number", R"({"parts": [7]})",
         "parts.json: /parts/0: expected an object, got an integer"},
        {"document not an object", "[1]", "parts.json: top level: expected an object, got an array"},
        {"map value of the wrong type", R"({"parts": [], "texts": {"a": "b", "c": false}})",
         "parts.json: /texts/c: expected a string, got false"},
        {"pointer escapes", R"({"parts": [], "texts": {"a/b~c": 1}})",
         "parts.json: /texts/a~1b~0c: expected a string, got 1"},
        {"duplicate key", R"({"parts": [{"name": "a"}, {"name": "b", "health": 1, "health": 2}]})",
         "parts.json: /parts/1/health: duplicate key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Parsing and reading both happen inside the lambda, so a case passes whichever of the two
        // steps throws the message.
        EXPECT_EQ(ErrorOf([&] { ReadSet(DataFile::Parse(c.text, "parts.json")); }), c.message);
    }
}

// The reader takes every document the library's parser takes, with the same values, and refuses
// every other with the library reader's own message: strings with escapes and UTF-8, numbers at
// the edges of their types, and the faults at any place in a document.
TEST_F(DataFiles, ValuesAndFaultsAreTheLibraryReadersOwn) {
    using nlohmann::json;
    const char* values[] = {
        R"("plain")",
        R"("tab\there, quote \" slash \/ back \\ \b\f\n\r")",
        R"("\u0041\u00e9\u20ac\ud83d\ude00 and \u0000 inside")",
        "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"",
        "0",
        "-0",
        "17",
        "-17",
        "123456789012345678",
        "-123456789012345678",
        "9223372036854775807",
        "18446744073709551615",
        "-9223372036854775808",
        "123456789012345678901234567890",
        "2.5",
        "-0.0",
        "1e2",
        "1E-3",
        "6.02e+23",
        "0.1",
        "true",
        "false",
        "null",
    };
    for (const char* v : values) {
        SCOPED_TRACE(v);
        // Wraps the value in an object, so that it can be reached as member v and errors about it
        // point at /v.
        const std::string text = std::string(R"({"v": )") + v + "}";
        // The library's own result supplies both the expected value and its type, which picks the
        // branch below. The 30-digit integer fits no 64-bit type, so the library turns it into a
        // double and it is tested as a float.
        const json expected = json::parse(text).at("v");
        const DataFile file = DataFile::Parse(text, "v.json");
        DataReader r = file.Root().Member("v");
        if (expected.is_string()) {
            std::string s;
            r.Get(s);
            EXPECT_EQ(s, expected.get<std::string>());
        } else if (expected.is_number_float()) {
            double d = 0;
            r.Get(d);
            // Compares the signs apart from the values, because -0.0 == 0.0 holds and the next
            // line alone would miss a lost minus.
            EXPECT_EQ(std::signbit(d), std::signbit(expected.get<double>()));
            EXPECT_EQ(d, expected.get<double>());
            // This covers 1e2 as well: it equals 100, but being written with an exponent it is a
            // float and must not be read as an integer.
            int64_t i = 0;
            EXPECT_NE(ErrorOf([&] { r.Get(i); }), "(no error)") << "a fraction is no integer";
        } else if (expected.is_number_unsigned() && expected.get<uint64_t>() > INT64_MAX) {
            // Reached by 18446744073709551615, which is above the int64_t maximum of
            // 9223372036854775807. The branch must come before the general number one, where
            // converting to int64_t would change the value. The maximum itself is not greater, so
            // it goes on to that branch.
            int64_t i = 0;
            EXPECT_EQ(ErrorOf([&] { r.Get(i); }),
                      "v.json: /v: expected a 64-bit integer, got " + expected.dump());
        } else if (expected.is_number()) {
            int64_t i = 0;
            r.Get(i);
            EXPECT_EQ(i, expected.get<int64_t>());
        } else if (expected.is_boolean()) {
            // Starts as the opposite of the expected value, so a Get that leaves it untouched
            // fails the check.
            bool b = !expected.get<bool>();
            r.Get(b);
            EXPECT_EQ(b, expected.get<bool>());
        } else {
            EXPECT_TRUE(r.IsNull());
        }
    }

    // The two strings sit on either side of the nesting limit: 64 levels must parse, as the last
    // check of this test shows, while 65 go into the list of faults.
    std::string deep = std::string(64, '[') + std::string(64, ']');
    std::string tooDeep = std::string(65, '[') + std::string(65, ']');
    // Builds an object with the keys k0 to k19 and then k7 again. Twelve other keys lie between
    // the two, so a check against neighbouring keys alone would not find the repeat.
    std::string manyKeys = "{";
    for (int i = 0; i < 20; ++i)
        manyKeys += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    manyKeys += R"("k7": 0})";
    const std::string faults[] = {
        "",
        " ",
        "{",
        "[1,]",
        "{\"a\" 1}",
        "{\"a\": 1,}",
        "{'a': 1}",
        "[01]",
        "[1.]",
        "[.5]",
        "[-]",
        "[1e]",
        "[+1]",
        "[1e999]",
        "[-1e999]",
        "[tru]",
        "[nul]",
        "\"open",
        "[\"a\nb\"]",
        "[\"\\x\"]",
        "[\"\\u12\"]",
        "[\"\\ud800\"]",
        "[\"\\udc00\"]",
        "[\"\\ud800\\u0041\"]",
        "[\"\xc3\"]",
        "[\"\xc0\xaf\"]",
        "[\"\xed\xa0\x80\"]",
        "[\"\xf4\x90\x80\x80\"]",
        "[\"\xff\"]",
        "[1] [2]",
        "\xef\xbb\xbf[1]",
        tooDeep,
        manyKeys,
        R"({"a": {"b": 1, "b": 2}})",
    };
    for (const std::string& text : faults) {
        SCOPED_TRACE(text);
        // Here the reference is the engine's JsonReader, whose message is compared whole, position
        // included. If both readers accept a text, both sides are "(no error)" and the comparison
        // holds too.
        const std::string library = ErrorOf([&] { (void)engine::JsonReader::Parse(text, "f.json"); });
        EXPECT_EQ(ErrorOf([&] { (void)DataFile::Parse(text, "f.json"); }), library);
    }
    // A byte order mark and the deepest nesting allowed are no faults.
    EXPECT_EQ(DataFile::Parse("\xef\xbb\xbf[1, 2]", "f.json").Root().Size(), 2u);
    // The outermost array holds a single element, the next array, hence a size of 1 at any depth.
    EXPECT_EQ(DataFile::Parse(deep, "f.json").Root().Size(), 1u);
}

TEST_F(DataFiles, FinishWarnsOnceAboutEveryKeyNobodyRead) {
    DataFile f = DataFile::Parse(R"({
        "title": "t", "titel": "typo",
        "parts": [{"name": "a", "helth": 3}, {"name": "b"}],
        "extra": {"inner": 1}
    })",
                                 "parts.json");
    // The returned struct is dropped; the call is made so that the known keys count as read.
    ReadSet(f);
    // Remembers where the journal stood, so that the loop below collects just the entries added by
    // Finish.
    size_t before = context.Journal().Entries().size();
    // The three are extra, helth and titel; inner lies within an unread object and is not counted.
    EXPECT_EQ(f.Finish(), 3u);
    const auto& entries = context.Journal().Entries();
    std::vector<std::string> warnings;
    for (size_t i = before; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].level, engine::LogLevel::Warning);
        warnings.push_back(entries[i].text);
    }
    // In key order within each object; nothing from inside an object that was never read at all:
    // its own key already says it.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "parts.json: /extra: unknown key, ignored",
                            "parts.json: /parts/0/helth: unknown key, ignored",
                            "parts.json: /titel: unknown key, ignored",
                        }));
}

// Uses real files under a temporary resource root. The expected messages begin with "resources/"
// rather than with the folder on disk, so they do not depend on where the test runs.
TEST_F(DataFiles, LoadNamesTheResourceFileItFoundOrTheOneMissing) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(::testing::TempDir()) / "somnivore_datafile_test";
    fs::create_directories(dir / "Data");
    std::ofstream(dir / "Data" / "broken.json") << "{\n  \"a\": [1,\n}";
    std::ofstream(dir / "Data" / "good.json") << R"({"parts": [{"name": "x"}]})";
    engine::Resources::SetRoot(dir.string());
    // The name has no extension here, and the message shows .json added; the next call gives the
    // extension itself and it is not doubled.
    EXPECT_EQ(
        ErrorOf([] { (void)DataFile::Load("Data/broken"); }),
        "resources/Data/broken.json:3:1: syntax error: unexpected '}'; expected '[', '{', or a literal");
    EXPECT_EQ(ErrorOf([] { (void)DataFile::Load("Data/none.json"); }),
              "resources/Data/none.json: no such data file");
    // A name that climbs out of the root is reported in the same words as a missing file.
    EXPECT_EQ(ErrorOf([] { (void)DataFile::Load("../outside.json"); }),
              "resources/../outside.json: no such data file");
    DataFile good = DataFile::Load("Data/good");
    EXPECT_EQ(good.FileName(), "resources/Data/good.json");
    EXPECT_EQ(ReadSet(good).parts.at(0).name, "x");
    // The root is set on the class, not on the fixture, so it has to be put back by hand. The
    // checks above are EXPECTs, which let the test carry on to this cleanup after a mismatch.
    engine::Resources::SetRoot("");
    fs::remove_all(dir);
}

} // namespace
