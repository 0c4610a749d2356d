#pragma once
// The device's language as an English name ("English", "Vietnamese", "Japanese", "Korean",
// "Chinese Simplified", "Chinese Traditional", "Spanish", "Portuguese", "French", …).
//
// Sources, first match wins: LC_ALL (which overrides every other locale setting), SDL's preferred
// locales (the system's list; on Linux SDL reads LANG and LANGUAGE; no SDL subsystem needs
// starting), then LC_MESSAGES and LANG; "English" when none names a language we know. Chinese is Traditional
// for the Hant script or Taiwan, Hong Kong and Macau, Simplified otherwise.
#include <string>
#include <string_view>

namespace engine {

std::string SystemLanguage();

// The English name of one locale ("vi_VN.UTF-8", "zh-Hant-TW", "pt_BR", "fr"), or "" when the
// language is unknown ("C", "POSIX", empty, an unlisted code).
std::string LanguageNameForLocale(std::string_view locale);

// Whether `name` is a language name SystemLanguage can give ("English", "Chinese Simplified", …;
// exact spelling), and the list of them, each once, for messages.
bool IsKnownLanguageName(std::string_view name);
std::string KnownLanguageNames();

} // namespace engine
