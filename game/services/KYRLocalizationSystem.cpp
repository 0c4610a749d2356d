/*
 * Translates English texts through a table loaded lazily for the device's language. GetText drives
 * the loading: it turns the language into a resource name, locates and parses the file, and fills
 * the table, or records why there is none so that later calls stay cheap. GetComposedText goes
 * through GetText first and then pieces a translation together from several keys. All state sits
 * in one per-context object, and Reset clears the load results in it so that the next GetText
 * starts over.
 */
#include "game/services/KYRLocalizationSystem.hpp"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Context.hpp"
#include "engine/core/DataFile.hpp"
#include "engine/core/JsonReader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"

namespace {

// A load ends in one of three states: localLanguage set, brokenFallback set, or neither when no
// file was found. Only the last lets GetText try again without a Reset.
struct LocalizationState {
    std::optional<KYRLocalizationSystem::KYRLocalLanguage> localLanguage;
    std::unordered_map<std::string, std::string> localLanguageHasktable;
    std::function<std::string()> provider;
    std::optional<std::string> override_;
    // A broken file was reported: the run shows the English keys without reading it again.
    bool brokenFallback = false;
    // Resource names whose absence has been logged, which limits the message to one per language
    // until Reset.
    std::set<std::string> missingReported;
    // The last look-up found no file: where it looked (root and resource), and the folder that
    // would have to change for a file to appear there. Until it changes no look-up probes again.
    struct Missing {
        std::string where;
        std::filesystem::path folder;
        std::filesystem::file_time_type stamp;
    };
    std::optional<Missing> missing;
};

LocalizationState& S() {
    return engine::ContextLocal<LocalizationState>();
}

// The nearest existing folder that holds `file` or one of its missing parent folders, with its
// modification time: a file appearing at `file` changes that time (creating it, or the first of its
// missing folders, writes an entry there). One status query when the file's own folder exists.
std::optional<std::pair<std::filesystem::path, std::filesystem::file_time_type>>
FolderStamp(const std::filesystem::path& file) {
    // Climbs until a folder's time can be read: for /r/Language/English with no Language folder,
    // the result is /r and its time, because creating Language would change it.
    for (std::filesystem::path folder = file.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        std::error_code ec;
        const auto stamp = std::filesystem::last_write_time(folder, ec);
        if (!ec) return std::pair{folder, stamp};
        // The parent of a root path is the root itself, so without this break an unreadable root
        // would keep the loop running forever.
        if (folder == folder.root_path()) break;
    }
    return std::nullopt;
}

// True while the file found missing at the last look-up still cannot be there.
bool StillMissing(const LocalizationState& s, const std::string& where) {
    // A different `where` means that the language or the resource root has changed since the miss,
    // so the remembered folder says nothing about it.
    if (!s.missing || s.missing->where != where) return false;
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(s.missing->folder, ec);
    // An unreadable folder time, as after the folder was deleted, counts as a change and leads to
    // a fresh look-up.
    return !ec && stamp == s.missing->stamp;
}

// Changes ASCII letters only, so the result does not depend on the program's C locale.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

// Names match exactly, case included. A language without a file name here, such as "French", falls
// through to "English".
std::string KYRLocalizationSystem::FileNameFor(std::string_view lang) {
    if (lang == "Japanese") return "Japanese";
    if (lang == "Korean") return "Korean";
    if (lang == "Chinese" || lang == "Chinese Simplified" || lang == "Chinese Traditional") return "Chinese";
    if (lang == "Spanish") return "Spanish";
    if (lang == "Portuguese") return "Portuguese";
    if (lang == "Vietnamese") return "Vietnam";
    return "English";
}

std::string KYRLocalizationSystem::LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or the BCP 47 form language[-Script][-REGION].
    std::string_view base = locale.substr(0, locale.find_first_of(".@"));
    // "zh_TW.UTF-8" has the base "zh_TW", so sep is 2, code "zh" and rest "tw". Without a
    // separator the whole base becomes the code: "C" gives "c", which matches no entry and ends as
    // "English".
    const size_t sep = base.find_first_of("_-");
    const std::string code = Lower(base.substr(0, sep));
    const std::string rest = sep == std::string_view::npos ? std::string() : Lower(base.substr(sep + 1));
    struct Entry {
        const char* code;
        const char* name;
    };
    static constexpr Entry kNames[] = {
        {"en", "English"}, {"vi", "Vietnamese"}, {"ja", "Japanese"},  {"ko", "Korean"},
        {"es", "Spanish"}, {"pt", "Portuguese"}, {"fr", "French"},    {"de", "German"},
        {"it", "Italian"}, {"ru", "Russian"},    {"th", "Thai"},      {"id", "Indonesian"},
        {"tr", "Turkish"}, {"nl", "Dutch"},      {"pl", "Polish"},    {"ar", "Arabic"},
        {"hi", "Hindi"},   {"sv", "Swedish"},    {"uk", "Ukrainian"},
    };
    // Chinese stays out of the table because the script or region decides its name: "zh-Hant"
    // gives "Chinese Traditional", while "zh_CN" and a bare "zh" give "Chinese Simplified".
    if (code == "zh") {
        const bool traditional = rest.find("hant") != std::string::npos ||
                                 rest.find("tw") != std::string::npos ||
                                 rest.find("hk") != std::string::npos || rest.find("mo") != std::string::npos;
        return traditional ? "Chinese Traditional" : "Chinese Simplified";
    }
    for (const Entry& e : kNames)
        if (code == e.code) return e.name;
    return "English";
}

std::string KYRLocalizationSystem::LanguageFromEnvironment() {
    // A variable that is set but empty is passed over. LC_ALL=C settles on "English" without LANG
    // being read.
    for (const char* var : {"LC_ALL", "LANG"})
        if (const char* v = std::getenv(var); v && *v) return LanguageFromLocale(v);
    return "English";
}

std::string KYRLocalizationSystem::DeviceLanguage() {
    LocalizationState& s = S();
    // An override is returned as it stands, even when empty, whereas an empty answer from the
    // provider falls through to the environment.
    if (s.override_) return *s.override_;
    if (s.provider) {
        std::string lang = s.provider();
        if (!lang.empty()) return lang;
    }
    return LanguageFromEnvironment();
}

void KYRLocalizationSystem::SetDeviceLanguageProvider(std::function<std::string()> provider) {
    S().provider = std::move(provider);
}

void KYRLocalizationSystem::SetLanguageOverride(std::optional<std::string> deviceLanguage) {
    Reset();
    S().override_ = std::move(deviceLanguage);
}

std::string KYRLocalizationSystem::Language() {
    return FileNameFor(DeviceLanguage());
}

// A malformed item ends the parse at once, but duplicate keys are gathered over the whole list so
// that one error names them all. The caller gets either a complete language or none.
std::optional<KYRLocalizationSystem::KYRLocalLanguage>
KYRLocalizationSystem::ParseLanguageFile(const std::string& text, std::string& error,
                                         std::vector<std::string>* warnings) {
    nlohmann::json doc;
    try {
        doc = engine::JsonReader::Parse(text, "");
    } catch (const engine::DataError& e) {
        error = "not valid JSON (" + e.WithoutFile() + ")";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = std::string("expected one JSON object, found ") + doc.type_name();
        return std::nullopt;
    }
    auto items = doc.find("items");
    if (items == doc.end() || !items->is_array()) {
        error = "expected an array \"items\"";
        return std::nullopt;
    }
    if (warnings)
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "items")
                warnings->push_back("unknown field \"" + engine::JsonReader::Truncated(it.key()) +
                                    "\" ignored");

    KYRLocalLanguage out;
    std::unordered_map<std::string, size_t> firstIndex;
    std::string duplicates;
    for (size_t i = 0; i < items->size(); ++i) {
        const nlohmann::json& item = (*items)[i];
        const std::string where = "items[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            error = where + ": expected an object with \"key\" and \"translated\"";
            return std::nullopt;
        }
        for (const char* field : {"key", "translated"}) {
            auto f = item.find(field);
            if (f == item.end()) {
                error = where + ": \"" + field + "\" is missing";
                return std::nullopt;
            }
            if (!f->is_string()) {
                error = where + ": \"" + field + "\" must be a string, found " + f->type_name();
                return std::nullopt;
            }
        }
        if (warnings)
            for (auto it = item.begin(); it != item.end(); ++it)
                if (it.key() != "key" && it.key() != "translated")
                    warnings->push_back(where + ": unknown field \"" +
                                        engine::JsonReader::Truncated(it.key()) + "\" ignored");
        std::string key = item["key"].get<std::string>();
        // emplace does not overwrite, so `at` stays on the first occurrence. A key at items 0, 2
        // and 5 is reported as the pairs 0 and 2, then 0 and 5.
        auto [at, fresh] = firstIndex.emplace(key, i);
        if (!fresh) {
            if (!duplicates.empty()) duplicates += "; ";
            duplicates += "duplicate key " + engine::JsonReader::Brief(nlohmann::json(key), 80) + " (items[" +
                          std::to_string(at->second) + "] and " + where + ")";
        }
        out.items.emplace_back(std::move(key), item["translated"].get<std::string>());
    }
    if (!duplicates.empty()) {
        error = duplicates;
        return std::nullopt;
    }
    return out;
}

// Without a file neither flag below gets set, so each call enters the block again and StillMissing
// keeps that to a single status query. The text is returned by value and therefore stays valid
// after a Reset.
std::string KYRLocalizationSystem::GetText(const std::string& key) {
    LocalizationState& s = S();
    if (!s.localLanguage && !s.brokenFallback) {
        const std::string resource = "Language/" + Language();
        const std::string where = engine::Resources::Root() + "/" + resource;
        if (StillMissing(s, where)) {
            // Known to be missing, and nothing changed where it would appear.
        } else if (auto found = engine::Resources::Locate(resource)) {
            s.missing.reset();
            const std::string& file = *found;
            std::string error;
            std::vector<std::string> warnings;
            std::optional<KYRLocalLanguage> parsed;
            // A file that cannot be read and one that does not parse both leave `parsed` empty
            // with `error` filled, so the single failure branch below serves both.
            try {
                parsed = ParseLanguageFile(engine::JsonReader::ReadFile(file, file), error, &warnings);
            } catch (const engine::DataError& e) {
                error = e.WithoutFile();
            }
            for (const auto& w : warnings)
                engine::Log::Warn("[KYRLocalizationSystem] {}: {}", file, w);
            if (parsed) {
                s.localLanguageHasktable.clear();
                for (const auto& item : parsed->items)
                    s.localLanguageHasktable.emplace(item.key, item.translated);
                // Moved only after the loop above has copied the texts into the table. Once set,
                // it keeps later calls out of the load block until Reset.
                s.localLanguage = std::move(parsed);
                engine::Log::Debug("[KYRLocalizationSystem] {} loaded: {} texts", file,
                                   s.localLanguage->items.size());
            } else {
                s.brokenFallback = true;
                engine::Log::Error("[KYRLocalizationSystem] {}: {}; showing the English texts", file, error);
            }
        } else {
            // A folder changed moments ago may change again within the same clock tick, unseen
            // in its time: such a miss is not remembered.
            using namespace std::chrono_literals;
            // Only the parent folders of `where` are examined, so its last part need not be the
            // exact file name.
            auto stamp = FolderStamp(where);
            // A folder changed 10 seconds ago is remembered; one changed half a second ago is not,
            // so the next call looks for the file again.
            if (stamp && std::filesystem::file_time_type::clock::now() - stamp->second > 2s)
                s.missing = LocalizationState::Missing{where, stamp->first, stamp->second};
            if (s.missingReported.insert(resource).second)
                engine::Log::Debug("[KYRLocalizationSystem] no resource {}; showing the English texts",
                                   resource);
        }
    }
    auto it = s.localLanguageHasktable.find(key);
    if (it == s.localLanguageHasktable.end()) return key;
    engine::Log::Debug("DICH:->{}", it->second);
    return it->second;
}

// With the keys "Attack Power: " -> "ATK " and "HP" -> "hp", "Attack Power: 3HP" becomes "ATK " +
// "3" + "hp". "Attack Power: 3MP" gives nullopt at the M. The whole table is scanned at each
// position, so the cost grows with text length times table size.
std::optional<std::string>
KYRLocalizationSystem::Compose(const std::string& text,
                               const std::unordered_map<std::string, std::string>& table) {
    if (auto it = table.find(text); it != table.end()) return it->second;
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t best = 0;
        const std::string* translation = nullptr;
        // The strict comparison with best = 0 keeps an empty key from matching, which would
        // otherwise leave `i` in place and loop forever. Two different keys of equal length cannot
        // both match here, so the map's unspecified order does not affect the result.
        for (const auto& [key, translated] : table)
            if (key.size() > best && text.compare(i, key.size(), key) == 0) {
                best = key.size();
                translation = &translated;
            }
        if (translation) {
            out += *translation;
            i += best;
            continue;
        }
        // isalpha is undefined for negative values, which a plain char can hold for the bytes of
        // non-ASCII UTF-8 text.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isalpha(c)) return std::nullopt; // an English word no key covers
        out += text[i++];
    }
    return out;
}

std::string KYRLocalizationSystem::GetComposedText(const std::string& text) {
    const std::string whole = GetText(text); // also loads the table
    // An unchanged text means that no key matched or that the translation equals its key. In the
    // second case Compose finds the same entry and returns the same text.
    if (whole != text) return whole;
    return Compose(text, S().localLanguageHasktable).value_or(text);
}

// Does not load anything itself. The pointer is valid until Reset, which SetLanguageOverride also
// calls.
const KYRLocalizationSystem::KYRLocalLanguage* KYRLocalizationSystem::localLanguage() {
    auto& l = S().localLanguage;
    return l ? &*l : nullptr;
}

// Empty until a GetText call has loaded a file; the reference shows the live table, so Reset
// empties it for holders too.
const std::unordered_map<std::string, std::string>& KYRLocalizationSystem::localLanguageHasktable() {
    return S().localLanguageHasktable;
}

// Leaves the provider and the override in place, so the next load takes its language from the same
// sources as before.
void KYRLocalizationSystem::Reset() {
    LocalizationState& s = S();
    s.localLanguage.reset();
    s.localLanguageHasktable.clear();
    s.brokenFallback = false;
    s.missingReported.clear();
    s.missing.reset();
}
