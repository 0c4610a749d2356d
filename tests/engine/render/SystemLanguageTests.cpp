/*
 * Checks how a locale becomes an English language name, first through the plain mapping and then
 * through the environment variables that SystemLanguage reads. The mapping gives an empty string
 * for a locale it has no language for, while SystemLanguage falls back to English. The environment
 * is shared by the whole process, so the fixture restores what it changed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "engine/render/SystemLanguage.hpp"

namespace {

struct LocaleCase {
    const char* locale;
    const char* language;
};

class LocaleNames : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleNames, MapToEnglishNames) {
    EXPECT_EQ(engine::LanguageNameForLocale(GetParam().locale), GetParam().language) << GetParam().locale;
}

// Encoding and modifier suffixes are ignored, as is letter case in the language code. Chinese is
// split by script or region: Hans, CN and SG beside Hans give Simplified, while Hant, TW and HK
// give Traditional.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocaleNames,
    ::testing::Values(LocaleCase{"en_US.UTF-8", "English"}, LocaleCase{"vi_VN.UTF-8", "Vietnamese"},
                      LocaleCase{"ja_JP", "Japanese"}, LocaleCase{"ko", "Korean"},
                      LocaleCase{"zh_CN.UTF-8", "Chinese Simplified"},
                      LocaleCase{"zh-Hans-SG", "Chinese Simplified"},
                      LocaleCase{"zh_TW.UTF-8", "Chinese Traditional"},
                      LocaleCase{"zh-Hant", "Chinese Traditional"},
                      LocaleCase{"zh_HK", "Chinese Traditional"}, LocaleCase{"es_MX", "Spanish"},
                      LocaleCase{"pt_BR.UTF-8", "Portuguese"}, LocaleCase{"fr_FR@euro", "French"},
                      LocaleCase{"DE_de", "German"}, LocaleCase{"C", ""}, LocaleCase{"POSIX", ""},
                      LocaleCase{"C.UTF-8", ""}, LocaleCase{"", ""}, LocaleCase{"xx_YY", ""}));

// Sets environment variables for one test and puts the old values back.
class EnvironmentTest : public ::testing::Test {
protected:
    void Set(const char* name, const char* value) {
        // Saves a variable on the first change alone. LANG is set several times in one test, and
        // saving again would keep the test's own value as the old one.
        if (!saved.count(name)) {
            const char* old = std::getenv(name);
            saved[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Runs after a failed assertion too, so later tests see the original environment.
    ~EnvironmentTest() override {
        for (auto& [name, value] : saved)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }
    // An empty optional means the variable was not set, which differs from being set to an empty
    // string.
    std::map<std::string, std::optional<std::string>> saved;
};

TEST_F(EnvironmentTest, TheDeviceLanguageComesFromTheLocaleVariables) {
    // Clears all four first, so the machine's own locale cannot affect the results.
    for (const char* v : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        Set(v, nullptr);
    EXPECT_EQ(engine::SystemLanguage(), "English") << "nothing set";
    Set("LANG", "vi_VN.UTF-8");
    EXPECT_EQ(engine::SystemLanguage(), "Vietnamese");
    // LANG still says Vietnamese here, which is what makes the override visible.
    Set("LC_ALL", "ja_JP.UTF-8");
    EXPECT_EQ(engine::SystemLanguage(), "Japanese") << "LC_ALL overrides LANG";
    Set("LC_ALL", "C");
    Set("LANG", "C.UTF-8");
    EXPECT_EQ(engine::SystemLanguage(), "English") << "the C locale names no language";
}

} // namespace
