/*
 * Gives the fuzz targets their file access and their checks on the input and the log. Every check
 * that fails here ends in Violation, which aborts the process, so callers need no error paths. The
 * log checks read the journal of the current engine context, so they must run while the target's
 * Context::Scope is alive; without a context they find nothing. Duplicate keys are found by a
 * streaming parse, because a parsed document no longer shows them.
 */
#include "fuzz/FuzzSupport.hpp"

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "engine/core/Context.hpp"
#include "engine/core/Log.hpp"

namespace fuzz {

namespace {

std::string MakeScratchDir() {
    std::string base;
    if (const char* t = std::getenv("TMPDIR"); t && *t)
        base = t;
    else if (std::filesystem::is_directory("/dev/shm"))
        base = "/dev/shm";
    else
        base = "/tmp";
    std::string pattern = base + "/somnivore-fuzz-XXXXXX";
    // mkdtemp replaces the six X's in place, so pattern holds the real folder name from here on.
    if (!mkdtemp(pattern.data())) Violation("cannot make a scratch folder under " + base);
    // Static because the exit handler takes no captures; built before the handler is registered,
    // so it is destroyed only after the handler has run.
    static std::string removeAtExit;
    removeAtExit = pattern;
    std::atexit([] {
        // The error_code overload keeps a failed removal from throwing, which inside an exit
        // handler would terminate the process.
        std::error_code ec;
        std::filesystem::remove_all(removeAtExit, ec);
    });
    return pattern;
}

// The length floor keeps short, common words from matching log text by chance: 15 characters fail,
// 16 pass. The loop takes unsigned char because isalnum is undefined for negative values.
bool KeyLike(const std::string& s) {
    if (s.size() < 16) return false;
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '-' || c == '_')) return false;
    return true;
}

// Keeps one key set per open object; an array pushes an empty placeholder so that the stack
// follows the nesting.
struct DuplicateKeyFinder : nlohmann::json_sax<nlohmann::json> {
    std::vector<std::set<std::string>> open;
    bool found = false;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override {
        open.emplace_back();
        return true;
    }
    bool key(string_t& k) override {
        // insert reports false in second when this object already holds the key. {"a":1,"a":2}
        // sets found, while {"a":{"a":1}} does not, as the inner object has its own set.
        if (!open.back().insert(k).second) found = true;
        // Returning false stops the parser, so nothing after the first repeated key is read.
        return !found;
    }
    bool end_object() override {
        open.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        open.emplace_back();
        return true;
    }
    bool end_array() override {
        open.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }
};

} // namespace

bool HasDuplicateKey(std::string_view text) {
    DuplicateKeyFinder finder;
    try {
        nlohmann::json::sax_parse(text.begin(), text.end(), &finder);
    } catch (const nlohmann::json::exception&) {
    }
    return finder.found;
}

bool LoggedError() {
    engine::Context* context = engine::Context::CurrentOrNull();
    if (!context) return false;
    for (const engine::LogEntry& line : context->Journal().Entries())
        if (line.level == engine::LogLevel::Error) return true;
    return false;
}

const std::string& ScratchDir() {
    static const std::string dir = MakeScratchDir();
    return dir;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing first flushes the buffer, so the test below also catches a write that fails late,
    // such as on a full disk.
    out.close();
    if (!out) Violation("cannot write " + path);
}

std::string_view AsText(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

std::string ShippedResource(const std::string& path) {
    const std::string full = std::string(SOMNIVORE_SOURCE_RESOURCES) + "/" + path;
    std::ifstream in(full, std::ios::binary);
    if (!in) Violation("no shipped resource " + full);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Violation(const std::string& what) {
    const std::string line = "fuzz invariant broken: " + what;
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    // Also where the sanitizers report, which stays open when the fuzzer closes the target's
    // stderr (-close_fd_mask).
    __sanitizer_report_error_summary(line.c_str());
    std::abort();
}

void CheckNoValueLogged(const nlohmann::json& doc) {
    // Only an object's own string values are checked; nested objects and arrays are passed over.
    if (!doc.is_object()) return;
    engine::Context* context = engine::Context::CurrentOrNull();
    if (!context) return;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string()) continue;
        const std::string& s = value.get_ref<const std::string&>();
        if (!KeyLike(s)) continue;
        // Keys are no secret and may be quoted (an unknown key is reported); a value that is also
        // part of a key proves nothing.
        bool inKey = false;
        // Compares with every top-level key, the value's own included: a value "interstitial_unit"
        // is skipped when some key is "interstitial_unit_id".
        for (const auto& [other, ignored] : doc.items())
            inKey = inKey || other.find(s) != std::string::npos;
        if (inKey) continue;
        for (const engine::LogEntry& line : context->Journal().Entries())
            if (line.text.find(s) != std::string::npos)
                Violation("the log quotes the value of \"" + key + "\": " + line.text);
    }
}

} // namespace fuzz
