#pragma once
// The item records of the running context, read once from resources/items.json and owned here for
// the context's lifetime (the registry and the slots only point at them; the level formulas change
// them in place).
//
// The file is {"records": [ {record}, … ]}. Each record names its "class" (KYRDoorItemConfig, …)
// and "name" and may set any field of its class under the field's own name; absent fields keep the
// class defaults. Sprites are atlas names; "viewTemplate" is a template path. Loading validates every
// record and field and fails with the file, the place (a JSON pointer), the record's name and the
// reason: an unknown class, a missing or duplicate name, an ItemCoreName the logic factory does not
// know or that reads another record class, a value of the wrong type or out of range, an upgrade
// option naming no record, and an "empty" record whose options do not sit where the computer
// sleepers look for them (weapon1 at 0, gaming1 at 1, stone1 at 2, stone2 at 3, service at 6,
// fridge1 at 7, booster at 8; position 0 is nextItemName, the rest nextItemNames). Unknown keys
// are warned about.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class KYRItemConfig;
namespace engine {
class DataFile;
}

class ItemRecordStore {
public:
    // The store of the running context.
    static ItemRecordStore& Current();

    // Loads resources/`path` on the first call (and after a failed one); true when records are
    // loaded. A broken file loads nothing and logs the error, which Error() keeps.
    bool EnsureLoaded(const std::string& path = "items.json");
    bool Loaded() const { return m_loaded; }
    const std::string& Error() const { return m_error; }
    // The records in file order; empty until loaded.
    const std::vector<KYRItemConfig*>& List() const { return m_list; }
    KYRItemConfig* Find(const std::string& name) const;

    // Reads and validates every record of a parsed file; throws engine::DataError.
    static std::vector<std::unique_ptr<KYRItemConfig>> Read(const engine::DataFile& file);
    static std::vector<std::unique_ptr<KYRItemConfig>> ReadText(std::string_view text, std::string fileName);

private:
    void Adopt(std::vector<std::unique_ptr<KYRItemConfig>> records);

    std::vector<std::unique_ptr<KYRItemConfig>> m_owned;
    std::vector<KYRItemConfig*> m_list;
    std::string m_error;
    bool m_loaded = false;
};
