// The provider configuration records: the shipped files, and files with missing keys, wrong types,
// broken JSON, unknown keys or no file at all.
#include <gtest/gtest.h>

#include <cctype>

#include "game/sdk/AltMediationConfigureData.hpp"
#include "game/sdk/AttributionConfigureData.hpp"
#include "game/sdk/MediationConfigureData.hpp"
#include "support/SdkFixture.hpp"

namespace {

using namespace Quvel;

// A configuration record reads its file while it is being constructed. A test therefore sets the
// resources first and creates the record afterwards.
class ConfigureDataTest : public test::SdkFixture {};

// Takes the character tests of the C library, such as isdigit. The loop variable is unsigned
// because passing them a negative char is undefined behaviour.
bool AllOf(const std::string& s, int (*pred)(int)) {
    for (unsigned char c : s)
        if (!pred(c)) return false;
    // An empty text fails, so a value that was not read cannot pass as one of the right form.
    return !s.empty();
}

TEST_F(ConfigureDataTest, TheShippedFilesHoldPlaceholdersOfTheRightForms) {
    MediationConfigureData med;
    AltMediationConfigureData alt; // no file is shipped for the second provider: its defaults stand
    AttributionConfigureData att;
    EXPECT_EQ(Errors(), 0u);
    // One warning in total, and the next check shows that it is the one about the absent file.
    // Together they prove that the two shipped files have no missing or unknown keys.
    EXPECT_EQ(LogCount("[ConfigureData]", 0, engine::LogLevel::Warning), 1u) << "no missing or unknown keys";
    EXPECT_EQ(LogCount("[ConfigureData] alt_mediation_conf: no such resource", 0, engine::LogLevel::Warning),
              1u);

    // The prefix takes 11 characters and 16 more follow, so the tilde stands at index 27; the 10
    // characters after it bring the length to 38.
    for (const std::string& id : {med.AndroidAdmobAppID, med.IOSAdmobAppID}) {
        EXPECT_EQ(id.size(), 38u) << id;
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // test for the prefix.
        EXPECT_EQ(id.rfind("ca-app-pub-", 0), 0u) << id;
        EXPECT_EQ(id[27], '~') << id;
    }
    for (const std::string& unit : {med.BannerAdUnitId, med.InterstitialAdUnitId, med.RewardedAdUnitId}) {
        EXPECT_EQ(unit.size(), 16u) << unit;
        EXPECT_TRUE(AllOf(unit, isxdigit)) << unit;
    }
    EXPECT_EQ(med.SDKKey.size(), 86u);
    EXPECT_TRUE(AllOf(med.SDKKey, isalnum));
    for (const std::string& key : {alt.AndroidKey, alt.IOSKey, alt.AndroidAdmobAppID, alt.IOSAdmobAppID})
        EXPECT_EQ(key, "") << "keys and ids come only from a file";
    EXPECT_TRUE(alt.UseBanner);
    EXPECT_EQ(alt.BannerPosition, BannerPosition::Bottom);
    EXPECT_EQ(att.DevKey.size(), 22u);
    EXPECT_TRUE(AllOf(att.DevKey, isalnum));
    EXPECT_EQ(att.IOSAppID.size(), 10u);
    EXPECT_TRUE(AllOf(att.IOSAppID, isdigit));
    EXPECT_TRUE(med.UseBanner);
    EXPECT_EQ(med.BannerPosition, BannerPosition::Bottom);
    EXPECT_TRUE(att.ApplyToPrefab);
}

// The names and their order are both part of the contract. Values are looked up by the same names.
TEST_F(ConfigureDataTest, PropertiesAreFoundByNameInDeclarationOrder) {
    MediationConfigureData med;
    std::vector<std::string> names;
    for (const auto& p : med.GetProperties())
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"SDKKey", "BannerAdUnitId", "InterstitialAdUnitId",
                                               "RewardedAdUnitId", "AndroidAdmobAppID", "IOSAdmobAppID",
                                               "UseBanner", "BannerPosition"}));
    // The lookup returns an optional, and an empty one is unequal to any value, so these lines
    // also prove that the property was found.
    EXPECT_EQ(med.GetPropertyValue("InterstitialAdUnitId"), ConfigValue(med.InterstitialAdUnitId));
    EXPECT_EQ(med.GetPropertyValue("UseBanner"), ConfigValue(true));
    EXPECT_EQ(med.GetPropertyValue("BannerPosition"), ConfigValue(BannerPosition::Bottom));
    // Names are case-sensitive, so "useBanner" is not found, and "DevKey" belongs to a different
    // record.
    for (const char* notAProperty : {"useBanner", "", "MediationData", "DevKey"})
        EXPECT_FALSE(med.GetPropertyValue(notAProperty).has_value()) << notAProperty;
    AttributionConfigureData att;
    EXPECT_EQ(att.GetPropertyValue("DevKey"), ConfigValue(att.DevKey));
    EXPECT_FALSE(att.GetPropertyValue("SDKKey").has_value());
}

// A file that can be read replaces the defaults entirely. A key it lacks becomes empty, false or
// 0, even where the default is something else: UseBanner is true by default but false here.
TEST_F(ConfigureDataTest, AKeyAbsentFromTheFileBecomesEmptyAndIsNamed) {
    // The mediation file has all its texts but neither banner key; the attribution file has the
    // app id alone.
    UseResources(
        {{"mediation_conf.json", R"({"SDKKey": "k", "BannerAdUnitId": "b", "InterstitialAdUnitId": "i",
                                             "RewardedAdUnitId": "r", "AndroidAdmobAppID": "a", "IOSAdmobAppID": "o"})"},
         {"attribution_conf.json", R"({"IOSAppID": "0000000000"})"}});
    MediationConfigureData med;
    EXPECT_FALSE(med.UseBanner) << "a missing UseBanner reads as false";
    EXPECT_EQ(med.BannerPosition, BannerPosition::Top) << "a missing position reads as 0";
    EXPECT_EQ(med.InterstitialAdUnitId, "i");
    EXPECT_EQ(LogCount("mediation_conf.json: key \"UseBanner\" is missing", 0, engine::LogLevel::Warning),
              1u);
    AttributionConfigureData att;
    EXPECT_EQ(att.DevKey, "");
    EXPECT_FALSE(att.ApplyToPrefab);
    EXPECT_EQ(LogCount("attribution_conf.json: key \"DevKey\" is missing"), 1u);
    EXPECT_EQ(Errors(), 0u) << "missing keys are not errors";
}

// The opposite of a missing key: a file that is unusable as a whole changes nothing. The defaults
// true and Bottom differ from the false and Top of missing keys, so the two outcomes cannot be
// confused.
TEST_F(ConfigureDataTest, AnUnusableFileKeepsTheDefaultsAndSaysWhere) {
    struct Case {
        const char* name;
        const char* content; // nullptr: no file
        const char* report;
        engine::LogLevel level;
    };
    // Positions are line and column. In the broken JSON, "tru" ends at column 18 of the third
    // line, so the error is at column 19, where the fourth letter should be. The number beyond a
    // double ends at column 35. The row for the deep file has no content because its text is built
    // below.
    const Case cases[] = {
        {"no file", nullptr, "mediation_conf: no such resource", engine::LogLevel::Warning},
        {"broken JSON", "{\n  \"SDKKey\": \"k\",\n  \"UseBanner\": tru\n}",
         "mediation_conf.json:3:19: syntax error: invalid literal; MediationConfigureData keeps its defaults",
         engine::LogLevel::Error},
        // These once stopped the program (an exception of the JSON library, a stack overflow).
        {"number beyond a double", R"({"UseBanner": true, "SDKKey": 1e999})",
         "mediation_conf.json:1:35: number out of range; MediationConfigureData keeps its defaults",
         engine::LogLevel::Error},
        {"80,000 levels deep", nullptr, "nested deeper than 64 levels", engine::LogLevel::Error},
        {"duplicate key", R"({"UseBanner": true, "UseBanner": false})",
         "mediation_conf.json: /UseBanner: duplicate key; MediationConfigureData keeps its defaults",
         engine::LogLevel::Error},
        {"not an object", "[1, 2]", "expected one JSON object", engine::LogLevel::Error},
        {"wrong type", R"({"UseBanner": "yes"})", "key \"UseBanner\" must be true or false",
         engine::LogLevel::Error},
        {"position out of range", R"({"BannerPosition": 2})", "key \"BannerPosition\" must be the integer 0",
         engine::LogLevel::Error},
    };
    // Every bracket is closed, so the text is well-formed and the depth limit is the one reason to
    // refuse it.
    const std::string deep = std::string(80000, '[') + std::string(80000, ']');
    for (const Case& c : cases) {
        // Must come before the test of content, which is null for this row as well; otherwise it
        // would run as a second "no file" case. The text has to match the name in the table.
        if (std::string(c.name) == "80,000 levels deep")
            UseResources({{"mediation_conf.json", deep}});
        else if (c.content)
            UseResources({{"mediation_conf.json", c.content}});
        else
            UseResources({});
        const size_t from = journal().Entries().size();
        MediationConfigureData med;
        // The duplicate row ends with UseBanner set to false, so true here shows that nothing was
        // taken over from a refused file.
        EXPECT_TRUE(med.UseBanner) << c.name << ": defaults kept";
        EXPECT_EQ(med.BannerPosition, BannerPosition::Bottom) << c.name;
        // Some rows contain the readable key "k" ahead of the fault, and it must not be kept
        // either.
        EXPECT_EQ(med.SDKKey, "") << c.name << ": no key material in the defaults";
        EXPECT_EQ(LogCount(c.report, from, c.level), 1u) << c.name;
    }
}

// Parser messages often quote the text they stopped at, which here would be a key. Each case puts
// the key or id next to a different kind of fault.
TEST_F(ConfigureDataTest, AKeyOrIdInABrokenFileNeverReachesTheLog) {
    // Both values are unusual enough that finding them in the log can only mean they were copied
    // from the file.
    const std::string secret = "K3DKZOFL4NI3RXNDJ71";
    const std::string number = "918273645501928374";
    const std::pair<const char*, std::string> cases[] = {
        {"a string left open", "{\"SDKKey\": \"" + secret + "\n}"},
        {"a key written as a number", "{\"SDKKey\": " + number + "}"},
        {"an id written as a number", "{\"BannerAdUnitId\": " + number + "}"},
        {"a key given twice", "{\"SDKKey\": \"" + secret + "\", \"SDKKey\": \"" + secret + "\"}"},
        {"a key beside a number out of range", "{\"SDKKey\": \"" + secret + "\", \"UseBanner\": 1e999}"},
        {"a key in a bad escape", "{\"SDKKey\": \"" + secret + "\\q\"}"},
    };
    for (const auto& [name, content] : cases) {
        UseResources({{"mediation_conf.json", content}});
        const size_t from = journal().Entries().size();
        MediationConfigureData med;
        // Without this check, a fault that was not reported at all would pass the two searches
        // below.
        EXPECT_GE(LogCount("mediation_conf.json", from, engine::LogLevel::Error), 1u) << name << ": reported";
        // No level is given, so the search is not limited to errors.
        EXPECT_EQ(LogCount(secret, from), 0u) << name;
        EXPECT_EQ(LogCount(number, from), 0u) << name;
    }
}

// The file has every known key, and its values differ from the defaults, so the checks show that
// the record was still filled in despite the extra key.
TEST_F(ConfigureDataTest, AnUnknownKeyIsWarnedAboutAndIgnored) {
    UseResources({{"alt_mediation_conf.json", R"({"AndroidKey": "00000000a", "IOSKey": "00000000b",
        "AndroidAdmobAppID": "x", "IOSAdmobAppID": "y", "UseBanner": false, "BannerPosition": 0, "Extra": 1})"}});
    AltMediationConfigureData alt;
    EXPECT_EQ(alt.AndroidKey, "00000000a");
    EXPECT_FALSE(alt.UseBanner);
    EXPECT_EQ(alt.BannerPosition, BannerPosition::Top);
    EXPECT_EQ(LogCount("unknown key \"Extra\" ignored", 0, engine::LogLevel::Warning), 1u);
    EXPECT_EQ(Errors(), 0u);
}

} // namespace
