#pragma once
// The one way the game turns a JSON file into a document: data files, provider settings,
// languages, sprites, the store's products, scenario scripts and prefs all come through here.
//
// Reading is bounded and every fault comes back as a DataError naming the file, the place and the
// reason (never an exception of the JSON library):
//   - the text is at most `maxBytes` long (an endless input stops at the bound);
//   - objects and arrays nest at most `maxDepth` deep, so nothing that walks a document
//     recursively afterwards (copies, comparisons, dumps) can run out of stack;
//   - a key that appears twice in one object is refused (the JSON library would keep the last);
//   - a number too large for a double (1e999) is refused where it stands;
//   - messages quote the file's text only cut short, and not at all when `quoteText` is false
//     (provider settings hold keys and ids that belong in no log).
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct JsonLimits {
    static constexpr size_t kMaxBytes = size_t(8) << 20; // far above any file the game ships
    static constexpr int kMaxDepth = 64;                 // real files nest fewer than 10 levels
    static constexpr size_t kQuoteLength = 40;           // longest piece of text a message quotes

    size_t maxBytes = kMaxBytes;
    int maxDepth = kMaxDepth;
    bool quoteText = true;
};

class JsonReader {
public:
    // Parses `text`; `fileName` is how messages name it. Throws DataError.
    static nlohmann::json Parse(std::string_view text, const std::string& fileName,
                                const JsonLimits& limits = {});
    // The bytes of the file at `path`, at most `limits.maxBytes` of them (a longer file, a pipe or
    // a device that never ends is a DataError, as is a missing or unreadable file). `fileName` is
    // how messages name it.
    static std::string ReadFile(const std::string& path, const std::string& fileName,
                                const JsonLimits& limits = {});
    // ReadFile, then Parse.
    static nlohmann::json Load(const std::string& path, const std::string& fileName,
                               const JsonLimits& limits = {});
    // `text` as a message may quote it: at most `limit` bytes, cut on a character boundary, with
    // "…" after when cut.
    static std::string Truncated(std::string_view text, size_t limit = JsonLimits::kQuoteLength);
    // A value as a message may quote it: its compact JSON text, written only as far as `limit`
    // bytes (however large or deep the value) and cut as Truncated cuts.
    static std::string Brief(const nlohmann::json& value, size_t limit = JsonLimits::kQuoteLength);
    // `key` as one token of a JSON pointer ("~" and "/" escaped as "~0" and "~1").
    static std::string PointerToken(std::string_view key);
};

} // namespace engine
