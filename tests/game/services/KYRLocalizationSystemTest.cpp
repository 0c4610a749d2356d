// Localization: choosing the language file, looking texts up, the fallbacks, the reports of broken
// files, and the shipped language files.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Resources.hpp"
#include "game/services/KYRLocalizationSystem.hpp"
#include "support/SdkFixture.hpp"

namespace {

using L = KYRLocalizationSystem;

class KYRLocalizationSystemTest : public test::SdkFixture {
protected:
    // The provider is static and would outlast the test. Passing null removes it, so that later
    // tests are not given this one's language.
    ~KYRLocalizationSystemTest() override { L::SetDeviceLanguageProvider(nullptr); }
};

// Sets an environment variable for the scope (unset when `value` is null).
class ScopedEnv {
public:
    // Only the pointer to the name is kept, so it must outlive the object; the string literals
    // used here do.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // The old value is copied at once, because the pointer from getenv may become invalid when
        // the variable is changed.
        if (const char* old = std::getenv(name)) m_old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that was unset before is removed again and not set to empty, since the two are
    // different states of the environment.
    ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

private:
    const char* m_name;
    // Empty when the variable did not exist at construction.
    std::optional<std::string> m_old;
};

TEST(KYRLocalizationLanguageTest, DeviceLanguagesMapToFileNamesInTableOrder) {
    // Names must match exactly. The three Chinese names share one file, Vietnamese maps to a file
    // called Vietnam, and "Vietnam" itself is no device language and so falls to English, as do
    // French and the empty name.
    const std::pair<const char*, const char*> cases[] = {
        {"Japanese", "Japanese"},
        {"Korean", "Korean"},
        {"Chinese", "Chinese"},
        {"Chinese Simplified", "Chinese"},
        {"Chinese Traditional", "Chinese"},
        {"Spanish", "Spanish"},
        {"Portuguese", "Portuguese"},
        {"Vietnamese", "Vietnam"},
        {"French", "English"},
        {"English", "English"},
        {"Vietnam", "English"},
        {"", "English"},
    };
    for (const auto& [device, file] : cases)
        EXPECT_EQ(L::FileNameFor(device), file) << device;
}

TEST(KYRLocalizationLanguageTest, LocalesNameTheirLanguage) {
    // The region or script decides between the Chinese names: TW and Hant give Traditional, CN and
    // SG give Simplified. Encodings and @ modifiers are dropped, - works like _, and case does not
    // matter. French is named here although the file table then sends it to English.
    const std::pair<const char*, const char*> cases[] = {
        {"vi_VN.UTF-8", "Vietnamese"},
        {"ja_JP", "Japanese"},
        {"ko_KR.eucKR", "Korean"},
        {"zh_CN.UTF-8", "Chinese Simplified"},
        {"zh_TW.UTF-8", "Chinese Traditional"},
        {"zh-Hant-HK", "Chinese Traditional"},
        {"zh_SG", "Chinese Simplified"},
        {"es_MX", "Spanish"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"fr_FR", "French"},
        {"de_DE@euro", "German"},
        {"EN_us", "English"},
        {"C", "English"},
        {"POSIX", "English"},
        {"C.UTF-8", "English"},
        {"", "English"},
        {"xx_YY", "English"},
    };
    for (const auto& [locale, language] : cases)
        EXPECT_EQ(L::LanguageFromLocale(locale), language) << locale;
}

TEST(KYRLocalizationLanguageTest, TheEnvironmentIsReadFromLcAllThenLang) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* language;
    };
    // The second row is the edge: an LC_ALL that is set but empty counts as absent, so LANG
    // decides.
    const Case cases[] = {
        {"ja_JP.UTF-8", "vi_VN.UTF-8", "Japanese"},
        {"", "vi_VN.UTF-8", "Vietnamese"},
        {nullptr, "ko_KR", "Korean"},
        {nullptr, nullptr, "English"},
    };
    for (const Case& c : cases) {
        // Both variables return to their former state at the end of each pass, so no row sees the
        // values of another.
        ScopedEnv a("LC_ALL", c.lcAll), b("LANG", c.lang);
        EXPECT_EQ(L::LanguageFromEnvironment(), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST_F(KYRLocalizationSystemTest, AnOverrideBeatsTheProviderWhichBeatsTheEnvironment) {
    ScopedEnv a("LC_ALL", "es_ES.UTF-8");
    L::SetLanguageOverride(std::nullopt);
    EXPECT_EQ(L::Language(), "Spanish");
    L::SetDeviceLanguageProvider([] { return std::string("Vietnamese"); });
    // Language() gives the file's name while DeviceLanguage() gives the provider's own, hence
    // Vietnam here and Vietnamese at the end of the test.
    EXPECT_EQ(L::Language(), "Vietnam");
    L::SetLanguageOverride("Chinese Traditional");
    // An override is a device language name too and goes through the same table, so Chinese
    // Traditional becomes Chinese.
    EXPECT_EQ(L::Language(), "Chinese");
    L::SetLanguageOverride(std::nullopt);
    EXPECT_EQ(L::DeviceLanguage(), "Vietnamese");
}

TEST_F(KYRLocalizationSystemTest, LooksUpExactKeysAndFallsBackToTheKey) {
    // In this raw string \n stays as two characters, which the JSON parser turns into a line
    // break. The keys looked up below hold a real line break, so the two match.
    UseResources({{"Language/Vietnam.json", R"({"items": [
        {"key": "coins", "translated": "xu"},
        {"key": "The ghost is attacking.\nGet into bed as soon as possible.", "translated": "two\nlines"}]})"}});
    L::SetLanguageOverride("Vietnamese");
    // Besides the hits these are near misses: other capitals, or one space before or after the
    // line break. Nothing is trimmed or folded, so each of them returns its own key.
    const std::pair<std::string, std::string> cases[] = {
        {"coins", "xu"},
        {"Coins", "Coins"},
        {"missing key", "missing key"},
        {"xu", "xu"}, // a translation is not a key: translating twice leaves it in place
        {"The ghost is attacking.\nGet into bed as soon as possible.", "two\nlines"},
        {"The ghost is attacking. \nGet into bed as soon as possible.",
         "The ghost is attacking. \nGet into bed as soon as possible."},
        {"The ghost is attacking.\n Get into bed as soon as possible.",
         "The ghost is attacking.\n Get into bed as soon as possible."},
    };
    for (const auto& [key, text] : cases)
        EXPECT_EQ(L::GetText(key), text) << key;
    // Only the lookup of "coins" logs this line. Looking up "xu" also returns xu, but as a
    // fallback, which does not.
    EXPECT_EQ(LinesEqual("DICH:->xu"), 1u);
    ASSERT_NE(L::localLanguage(), nullptr);
    EXPECT_EQ(L::localLanguage()->items.size(), 2u);
    // A key without a translation is ordinary and must not be logged as an error.
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(KYRLocalizationSystemTest, WithoutAFileTheKeysShowAndEveryLookupTriesAgain) {
    UseResources({});
    L::SetLanguageOverride("French"); // → Language/English, which does not ship
    EXPECT_EQ(L::GetText("coins"), "coins");
    // The repeat is there for the count below: a second miss must not log the missing file again.
    EXPECT_EQ(L::GetText("coins"), "coins");
    EXPECT_EQ(L::localLanguage(), nullptr);
    EXPECT_EQ(LogCount("no resource Language/English"), 1u) << "reported once";
    EXPECT_EQ(LogCount("", 0, engine::LogLevel::Warning), 0u) << "an expected condition, below warning";

    // Creating the folder and the file gives the folder a fresh modification time, so the next
    // lookup goes back to the disk.
    std::filesystem::create_directories(tempDir / "resources" / "Language");
    std::ofstream(tempDir / "resources" / "Language" / "English.json")
        << R"({"items": [{"key": "coins", "translated": "gold"}]})";
    EXPECT_EQ(L::GetText("coins"), "gold") << "a later lookup loads the file that appeared";
}

// The disk is not probed again for a missing file while the folder it would appear in keeps its
// time (shown by a file slipped in behind an unchanged time); a change of the folder, or a folder
// changed moments ago (the case above), makes the next look-up probe.
TEST_F(KYRLocalizationSystemTest, AMissingFileIsRememberedUntilItsFolderChanges) {
    using namespace std::chrono_literals;
    UseResources({});
    const auto folder = tempDir / "resources" / "Language";
    std::filesystem::create_directories(folder);
    const auto old = std::filesystem::file_time_type::clock::now() - 1h;
    // Set after the folder is created, since creating it stamps the present time. An hour back,
    // the folder no longer counts as changed moments ago, which would make each lookup probe.
    std::filesystem::last_write_time(folder, old);
    L::SetLanguageOverride("French"); // → Language/English
    // The first miss, remembered together with the folder's time.
    EXPECT_EQ(L::GetText("coins"), "coins");

    std::ofstream(folder / "English.json") << R"({"items": [{"key": "coins", "translated": "gold"}]})";
    // Adding the file moved the folder's time forward, so it is set back here. The temporary
    // stream has already closed, and nothing touches the folder after this.
    std::filesystem::last_write_time(folder, old);
    EXPECT_EQ(L::GetText("coins"), "coins") << "remembered: the folder looks unchanged";
    EXPECT_EQ(LogCount("no resource Language/English"), 1u) << "reported once";

    // Still 59 minutes in the past, so it is the difference from the remembered time that triggers
    // the probe, not a recent change.
    std::filesystem::last_write_time(folder, old + 1min);
    EXPECT_EQ(L::GetText("coins"), "gold") << "the folder changed: probed again";
}

TEST_F(KYRLocalizationSystemTest, ABrokenFileIsReportedWithFileAndReasonAndEnglishShows) {
    struct Case {
        const char* name;
        // Null marks the row whose text is too long to write out; the loop then uses `deep`.
        const char* content;
        const char* reason;
    };
    // Item indexes count from 0, so items[0] and items[2] are the first and third. In 1:58 the
    // number after the colon is the column, that of the last character of 1e999.
    const Case cases[] = {
        {"invalid JSON", "{\"items\": [ {\"key\": \"coins\", \"translated\": \"xu\"} ", "not valid JSON"},
        {"no items", R"({"entries": []})", "expected an array \"items\""},
        {"item without its text", R"({"items": [{"key": "coins", "translated": "xu"}, {"key": "a"}]})",
         "items[1]: \"translated\" is missing"},
        {"wrong type", R"({"items": [{"key": 5, "translated": "xu"}]})",
         "items[0]: \"key\" must be a string"},
        {"duplicate key", R"({"items": [{"key": "coins", "translated": "xu"}, {"key": "a", "translated": "b"},
                                       {"key": "coins", "translated": "dong"}]})",
         "duplicate key \"coins\" (items[0] and items[2])"},
        // These once stopped the program (an exception of the JSON library, a stack overflow) or
        // were let through (the last of two equal keys won).
        {"number beyond a double", R"({"items": [{"key": "coins", "translated": "xu", "n": 1e999}]})",
         "not valid JSON (1:58: number out of range: 1e999)"},
        {"80,000 levels deep", nullptr, "not valid JSON (/items/0/0/0/"},
        {"a field given twice", R"({"items": [{"key": "coins", "translated": "xu", "translated": "dong"}]})",
         "not valid JSON (/items/0/translated: duplicate key)"},
    };
    // The brackets are balanced, so the text is well formed and only its depth can be the reason
    // for refusing it.
    const std::string deep = "{\"items\": " + std::string(80000, '[') + std::string(80000, ']') + "}";
    for (const Case& c : cases) {
        UseResources({{"Language/Vietnam.json", c.content ? std::string(c.content) : deep}});
        L::SetLanguageOverride("Vietnamese");
        // Remembers where the journal ends, so the counts below see only the entries of this case.
        const size_t from = journal().Entries().size();
        EXPECT_EQ(L::GetText("coins"), "coins") << c.name;
        // The second lookup checks that a file already found broken is not reported again, while
        // the key still shows.
        EXPECT_EQ(L::GetText("coins"), "coins") << c.name;
        EXPECT_EQ(LogCount("Vietnam.json", from, engine::LogLevel::Error), 1u) << c.name << ": one report";
        EXPECT_EQ(LogCount(c.reason, from, engine::LogLevel::Error), 1u) << c.name;
        // A broken file is dropped whole: several rows hold a good "coins" entry, yet none of it
        // is kept.
        EXPECT_EQ(L::localLanguage(), nullptr) << c.name;
    }
}

TEST_F(KYRLocalizationSystemTest, UnknownFieldsAreWarnedAboutAndTheFileStillLoads) {
    UseResources({{"Language/Korean.json",
                   R"({"version": 2, "items": [{"key": "coins", "translated": "코인", "note": "HUD"}]})"}});
    L::SetLanguageOverride("Korean");
    EXPECT_EQ(L::GetText("coins"), "코인");
    // A field at the top level is named alone; one inside an item carries the item's index, as in
    // items[0].
    EXPECT_EQ(LogCount("unknown field \"version\"", 0, engine::LogLevel::Warning), 1u);
    EXPECT_EQ(LogCount("items[0]: unknown field \"note\"", 0, engine::LogLevel::Warning), 1u);
}

TEST_F(KYRLocalizationSystemTest, TheLanguageIsFixedAtTheFirstLoadUntilTheSettingChangesIt) {
    // No resources are set up in this test, so the texts come from the files the fixture finds by
    // default.
    L::SetLanguageOverride("Vietnamese");
    EXPECT_EQ(L::GetText("coins"), "xu");
    L::SetDeviceLanguageProvider([] { return std::string("Japanese"); });
    EXPECT_EQ(L::GetText("coins"), "xu") << "the device language is not followed during the run";
    // Unlike a new device language, a new override discards the loaded table, so the next lookup
    // reads the Japanese file.
    L::SetLanguageOverride("Japanese");
    EXPECT_EQ(L::GetText("coins"), "コイン") << "the setting loads the new language";
}

// Every text the game passes, which each shipped language file must translate.
const char* const kGameTexts[] = {
    // match HUD, ghost notices, hearts, ghost upgrades
    "coins",
    "Unlimited",
    "The ghost is attacking.\nGet into bed as soon as possible.",
    "Hurry up and grow. \n It will come back again ....",
    "Players are asleep, go devour their dreams!",
    "The ghost is coming...",
    "The ghost is killed...",
    "The ghost has escape...",
    "Gold coin acquisition speed:",
    "per second",
    "Attack speed greatly increase in",
    "Block All Damage for",
    "Stuns All attacking buildings withing 5 blocks for",
    "s, cooldown",
    "Not enough coins!",
    // end, exit and error screens
    "Sorry, you can't get this reward!",
    "Game Over",
    "Revive",
    "Back",
    "Restart",
    "Close",
    "Replay",
    "Exit",
    "Cancel",
    "You Win!",
    "Do you want to exit?",
    "Failed to load ad. Please try again!",
    "Home",
    "Play",
    "Start",
    "Choose your character",
    "Choose your ghost",
    // hearts and unlimited play
    "Unlimited play",
    "Watch 3 ads to get unlimited play for 24 hours",
    "Watch Ad",
    "No hearts left!",
    // HUD buttons
    "Service",
    "Income x2",
    "Pause",
    "Upgrade",
    "Awake",
    // build menu: entries and the item texts' parts
    "Build",
    "Free",
    "Maximum",
    "Remove ",
    "Door Lv ",
    "Weapon Lv ",
    "Bed Lv ",
    "Energy Machine Lv ",
    "Stone Lv ",
    "Service ",
    "Fridge ",
    "Booster ",
    "Blood Volume: ",
    "Attack Power: ",
    "Produce: ",
    "Procuce: ",
    " coins/second",
    "/second",
    "Earn Energy: ",
    "Effect: Door blood return: ",
    "%/second",
    "Effect: Slow the Somnivore's attack speed by ",
    "Effect: Increase the weapons's attack speed by ",
    "Effect: Increase the weapons's attack speed bu ",
    // home screen and the match's load failure
    "Get into bed before the ghost comes.",
    "The match could not be loaded",
};

TEST(KYRLocalizationShippedFilesTest, EveryLanguageTranslatesEveryGameText) {
    // This test has no fixture, so it makes its own engine and enters its context before using the
    // resources. The scope is declared second and therefore ends before the engine does.
    engine::Engine e;
    engine::Context::Scope scope(e.context());
    std::set<std::string> firstKeys;
    for (const char* language : {"Vietnam", "Japanese", "Korean", "Chinese", "Spanish", "Portuguese"}) {
        auto text = engine::Resources::LoadText(std::string("Language/") + language);
        ASSERT_TRUE(text.has_value()) << language;
        std::string error;
        std::vector<std::string> warnings;
        // Parsed directly and not through GetText, whose fallback to the key would hide a file
        // that fails to load. Collecting the warnings also catches misspelled field names.
        auto parsed = L::ParseLanguageFile(*text, error, &warnings);
        ASSERT_TRUE(parsed.has_value()) << language << ": " << error;
        EXPECT_TRUE(warnings.empty()) << language;
        // The parser refuses duplicate keys, so no entry overwrites another while the table is
        // filled.
        std::map<std::string, std::string> table;
        for (const auto& item : parsed->items)
            table[item.key] = item.translated;
        for (const char* key : kGameTexts) {
            auto it = table.find(key);
            // A missing key stops the test, because the iterator is dereferenced next; an empty
            // translation is only recorded as a failure.
            ASSERT_NE(it, table.end()) << language << " lacks " << key;
            EXPECT_FALSE(it->second.empty()) << language << ": " << key;
        }
        std::set<std::string> keys;
        for (const auto& [k, v] : table)
            keys.insert(k);
        // Empty only on the first pass, since a file that got this far holds at least the game's
        // texts. The later languages are compared with Vietnam's keys, which also catches an extra
        // key that the list of game texts does not name.
        if (firstKeys.empty())
            firstKeys = keys;
        else
            EXPECT_EQ(keys, firstKeys) << language << " translates a different set of texts";
    }
    // The keys are the English texts themselves, so the fallback to the key already shows English.
    EXPECT_FALSE(engine::Resources::Locate("Language/English").has_value()) << "English needs no file";
}

} // namespace
