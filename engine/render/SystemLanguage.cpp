/*
 * Turns locale tags into English language names and picks the one for this device. A single table
 * serves the lookup by code, the check by name and the printed list. Chinese is not in the table,
 * because its name depends on script or region as well as on the code, so those three functions
 * each treat it separately. SystemLanguage passes its sources through LanguageNameForLocale in
 * turn, and an empty name means that the next source is tried.
 */
#include "engine/render/SystemLanguage.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

struct LanguageCode {
    const char* code;
    const char* name;
};

// Codes must be lower case, since the lookup compares them with a lowered tag. Names may repeat:
// "nb", "nn" and "no" all give "Norwegian".
constexpr LanguageCode kLanguages[] = {
    {"af", "Afrikaans"},      {"ar", "Arabic"},     {"eu", "Basque"},         {"be", "Belarusian"},
    {"bg", "Bulgarian"},      {"ca", "Catalan"},    {"cs", "Czech"},          {"da", "Danish"},
    {"nl", "Dutch"},          {"en", "English"},    {"et", "Estonian"},       {"fo", "Faroese"},
    {"fi", "Finnish"},        {"fr", "French"},     {"de", "German"},         {"el", "Greek"},
    {"he", "Hebrew"},         {"iw", "Hebrew"},     {"hu", "Hungarian"},      {"is", "Icelandic"},
    {"id", "Indonesian"},     {"in", "Indonesian"}, {"it", "Italian"},        {"ja", "Japanese"},
    {"ko", "Korean"},         {"lv", "Latvian"},    {"lt", "Lithuanian"},     {"nb", "Norwegian"},
    {"nn", "Norwegian"},      {"no", "Norwegian"},  {"pl", "Polish"},         {"pt", "Portuguese"},
    {"ro", "Romanian"},       {"ru", "Russian"},    {"sr", "Serbo-Croatian"}, {"hr", "Serbo-Croatian"},
    {"bs", "Serbo-Croatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},      {"es", "Spanish"},
    {"sv", "Swedish"},        {"th", "Thai"},       {"tr", "Turkish"},        {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},     {"hi", "Hindi"},      {"ms", "Malay"},          {"fil", "Filipino"},
    {"tl", "Filipino"},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // Taking each character as unsigned char matters: std::tolower is undefined for negative
    // values other than EOF, which bytes above 127 could become.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

} // namespace

std::string LanguageNameForLocale(std::string_view locale) {
    // language[_-]Script?[_-]REGION?[.charset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    size_t start = 0;
    // "zh-Hant-TW" splits into "zh", "hant", "tw". The last part sets end to the size, so start
    // becomes size + 1 and the loop ends; an empty locale still yields one empty part.
    while (start <= locale.size()) {
        size_t end = locale.find_first_of("_-", start);
        if (end == std::string_view::npos) end = locale.size();
        parts.push_back(Lower(locale.substr(start, end - start)));
        start = end + 1;
    }
    if (parts.empty() || parts[0].empty()) return {};
    const std::string& lang = parts[0];
    if (lang == "zh") {
        for (size_t i = 1; i < parts.size(); ++i)
            if (parts[i] == "hant" || parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo")
                return "Chinese Traditional";
        return "Chinese Simplified";
    }
    for (const LanguageCode& l : kLanguages)
        if (lang == l.code) return l.name;
    return {};
}

bool IsKnownLanguageName(std::string_view name) {
    if (name == "Chinese Simplified" || name == "Chinese Traditional") return true;
    for (const LanguageCode& l : kLanguages)
        if (name == l.name) return true;
    return false;
}

std::string KnownLanguageNames() {
    std::vector<std::string> names;
    // The search compares string contents, so "Hebrew", listed under two codes, is added once.
    for (const LanguageCode& l : kLanguages)
        if (std::find(names.begin(), names.end(), l.name) == names.end()) names.emplace_back(l.name);
    names.emplace_back("Chinese Simplified");
    names.emplace_back("Chinese Traditional");
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string SystemLanguage() {
    auto fromVariable = [](const char* var) -> std::string {
        const char* v = std::getenv(var);
        // A variable that is set but empty counts as unset.
        return v && *v ? LanguageNameForLocale(v) : std::string();
    };
    // LC_ALL overrides every other locale setting; SDL's Linux query reads only LANG and LANGUAGE,
    // so it is consulted first here.
    if (std::string name = fromVariable("LC_ALL"); !name.empty()) return name;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string found;
        // SDL ends the list with an entry whose language is null. The loop also stops at the first
        // entry with a known name.
        for (SDL_Locale* l = locales; l->language && found.empty(); ++l) {
            std::string tag = l->language;
            // The country may be null; "pt" with "BR" becomes "pt_BR".
            if (l->country) tag += std::string("_") + l->country;
            found = LanguageNameForLocale(tag);
        }
        // The list is a single allocation, and found holds its own copy of the name, so freeing
        // here is enough.
        SDL_free(locales);
        if (!found.empty()) return found;
    }
    for (const char* var : {"LC_MESSAGES", "LANG"})
        if (std::string name = fromVariable(var); !name.empty()) return name;
    return "English";
}

} // namespace engine
