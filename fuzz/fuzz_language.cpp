// A language file (Language/*.json): a table of unique keys, or an error.
#include <set>

#include "fuzz/FuzzSupport.hpp"
#include "game/services/KYRLocalizationSystem.hpp"

// Checks that a refused language file comes with a reason and that an accepted one has no repeats,
// first in its JSON and then in its item table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::vector<std::string> warnings;
    auto file =
        KYRLocalizationSystem::ParseLanguageFile(std::string(fuzz::AsText(data, size)), error, &warnings);
    if (!file) {
        if (error.empty()) fuzz::Violation("a refused file with no reason");
        return 0;
    }
    if (fuzz::HasDuplicateKey(fuzz::AsText(data, size)))
        fuzz::Violation("a file with a duplicate JSON key was accepted");
    // Two separate items may carry the same key without any JSON object repeating one, so the
    // table needs its own check.
    std::set<std::string> keys;
    for (const auto& item : file->items)
        if (!keys.insert(item.key).second) fuzz::Violation("a duplicate key was accepted: " + item.key);
    return 0;
}
