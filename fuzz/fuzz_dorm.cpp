// The dormitory (dorm.json): parsed, checked against the shipped item records, and its wall
// geometry derived, or one DataError naming the place.
#include <memory>
#include <vector>

#include "engine/core/DataFile.hpp"
#include "fuzz/FuzzSupport.hpp"
#include "game/items/ItemRecordStore.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/scenes/DormLayout.hpp"

// Feeds the input through parsing, the item record check and the geometry calls in the order a
// layout needs them. A DataError from any of these steps is an accepted outcome as long as it
// names dorm.json; other exceptions escape and count as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Read once and kept for the whole process, since find hands out raw pointers into these
    // records.
    static const std::vector<std::unique_ptr<KYRItemConfig>> records =
        ItemRecordStore::ReadText(fuzz::ShippedResource("items.json"), "items.json");
    auto find = [](const std::string& name) -> KYRItemConfig* {
        for (const auto& r : records)
            if (r->name == name) return r.get();
        return nullptr;
    };
    try {
        DormLayout layout = DormLayout::Parse(std::string(fuzz::AsText(data, size)), "dorm.json");
        // Reached only when Parse accepted the text, so a refused duplicate never gets here.
        if (fuzz::HasDuplicateKey(fuzz::AsText(data, size)))
            fuzz::Violation("a file with a duplicate key was accepted");
        layout.CheckItemRecords(find);
        (void)layout.WallRects();
        for (const auto& room : layout.rooms) {
            (void)layout.DoorRect(room);
            // The lookup by id must find each room that the list holds.
            if (layout.Room(room.id) == nullptr)
                fuzz::Violation("room " + room.id + " cannot be found by its id");
        }
    } catch (const engine::DataError& e) {
        if (e.File() != "dorm.json")
            fuzz::Violation("an error that does not name the file: " + std::string(e.what()));
    }
    return 0;
}
