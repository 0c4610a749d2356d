#pragma once
// Translation of the game's English texts. Every user-visible text is written in English and that
// English text is the lookup key: GetText returns the translation in the device's language, or the
// key unchanged when there is none (English needs no file of its own).
//
// Translations come from one resource per language, "Language/" + Language() (for example
// Language/Vietnam.json), loaded on the first lookup:
//   {"items": [{"key": "coins", "translated": "xu"}, ...]}
// Keys are exact (line breaks and spaces included) and unique within a file. Class-wide state lives
// in the running context.
// - No resource for the language: every lookup returns its key (logged once, below error level:
//   English has no file of its own). The miss is remembered: a later lookup looks on the disk
//   again only once the folder the file would appear in has changed (one status query).
// - A broken file (invalid JSON, wrong shape, an item without its text) or a duplicate key: an
//   error names the file and the item or key, and the run shows the English keys.
// - After a successful load the table is fixed for the rest of the run; a change of the device
//   language is not followed, except through SetLanguageOverride (the language setting), which
//   loads again on the next lookup.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class KYRLocalizationSystem {
public:
    struct KYRLanguageText {
        std::string key;
        std::string translated;
        KYRLanguageText() = default;
        KYRLanguageText(std::string _key, std::string _tra)
            : key(std::move(_key)), translated(std::move(_tra)) {}
    };
    struct KYRLocalLanguage {
        std::vector<KYRLanguageText> items;
    };

    // The language file name for the device's language: "Japanese", "Korean", "Chinese" (for
    // Chinese, Chinese Simplified and Chinese Traditional), "Spanish", "Portuguese", "Vietnam" (for
    // Vietnamese), otherwise "English".
    static std::string Language();
    static std::string GetText(const std::string& key);
    // A text made of keys and numbers, as the item records' names and descriptions are ("Weapon Lv "
    // + 3, "Attack Power: " + 3 + "HP"): the whole text when it is a key, otherwise each piece, the
    // longest key first at every place, with everything that is not a letter (digits, signs,
    // spaces) kept as it is. Returns `text` unchanged when some letters match no key.
    static std::string GetComposedText(const std::string& text);
    // The same against a given table; nullopt when some letters match no key of it.
    static std::optional<std::string> Compose(const std::string& text,
                                              const std::unordered_map<std::string, std::string>& table);

    // The device's language as an English name ("Vietnamese", "Chinese Simplified", "French", …):
    // the override when one is set, else the provider, else LanguageFromEnvironment().
    static std::string DeviceLanguage();
    // Where the device language comes from (the window build passes the system's preferred
    // locales); empty restores the environment.
    static void SetDeviceLanguageProvider(std::function<std::string()> provider);
    // A chosen language (a setting or a scenario), by device-language name; nullopt follows the
    // device again. Drops the loaded table so that the next lookup loads the new language.
    static void SetLanguageOverride(std::optional<std::string> deviceLanguage);

    static std::string FileNameFor(std::string_view deviceLanguage);
    // "vi_VN.UTF-8" → "Vietnamese", "zh_TW" → "Chinese Traditional", "C" → "English"; a language
    // this table does not know → "English".
    static std::string LanguageFromLocale(std::string_view locale);
    // From LC_ALL, then LANG (the first that is set and not empty); "English" when neither is.
    static std::string LanguageFromEnvironment();

    // Reads a language file. On failure returns nothing and fills `error` with the reason (naming
    // the item index or the duplicate key); unknown fields are reported in `warnings`.
    static std::optional<KYRLocalLanguage> ParseLanguageFile(const std::string& text, std::string& error,
                                                             std::vector<std::string>* warnings = nullptr);

    // The loaded file, or nullptr while none is.
    static const KYRLocalLanguage* localLanguage();
    static const std::unordered_map<std::string, std::string>& localLanguageHasktable();
    // Forgets the loaded language and every report (the next lookup starts again).
    static void Reset();
};
