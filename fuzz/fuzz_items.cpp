// The item records (items.json): every record validated, or one DataError naming the place.
#include "engine/core/DataFile.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "game/items/ItemRecordStore.hpp"
#include "game/items/KYRItemConfig.hpp"

// Parses the input as item records and checks both outcomes: accepted text yields no null record
// and holds no repeated JSON key, and a DataError carries the file name passed in. Other
// exceptions are left to crash the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto records = ItemRecordStore::ReadText(fuzz::AsText(data, size), "items.json");
        for (const auto& r : records)
            if (!r) fuzz::Violation("a null record");
        if (fuzz::HasDuplicateKey(fuzz::AsText(data, size)))
            fuzz::Violation("a file with a duplicate key was accepted");
    } catch (const engine::DataError& e) {
        if (e.File() != "items.json")
            fuzz::Violation("an error that does not name the file: " + std::string(e.what()));
    }
    return 0;
}
