// The save store (prefs.json): the input is the store file, loaded as the game loads it; a
// corrupt file gives the backup or an empty store, never a half-read one.
#include <filesystem>

#include "engine/core/Context.hpp"
#include "engine/core/Prefs.hpp"
#include "fuzz/FuzzSupport.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = fuzz::ScratchDir() + "/prefs";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    fuzz::WriteFile(dir + "/prefs.json", data, size);
    engine::Context context;
    engine::Context::Scope scope(context);
    engine::Prefs prefs(dir);
    const std::string& from = prefs.LoadedFrom();
    if (from == "empty" && !prefs.Values().empty()) fuzz::Violation("an empty load kept values");
    if (from != "file" && from != "empty") fuzz::Violation("loaded from " + from + " with no backup present");
    if (from == "file" && fuzz::HasDuplicateKey(fuzz::AsText(data, size)))
        fuzz::Violation("a store with a duplicate key was loaded");
    for (const auto& [key, value] : prefs.Values())
        if (prefs.GetInt(key, ~value) != value) fuzz::Violation("GetInt disagrees with Values for " + key);
    return 0;
}
