#pragma once
// A provider's settings record. Providers read their settings by property name, so the names a
// record lists are part of its contract. The lookup is a table from property name to accessor per
// record (see ConfigureDataTable.hpp), not run-time reflection.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/sdk/BannerPosition.hpp"

namespace Quvel {

enum class ConfigValueType { Text, Flag, Position };

// A property's value: text, a flag or a banner position.
using ConfigValue = std::variant<std::string, bool, BannerPosition>;

struct PropertyDescriptor {
    std::string name;
    ConfigValueType type;
};

class IConfigureData {
public:
    virtual ~IConfigureData() = default;
    // Fills the record from its text resource; a missing or unusable resource keeps the current
    // values (and says why in the log).
    virtual void BindData() = 0;
    // Writes the record back; no record of this layer stores anything.
    virtual void StoreData() = 0;
    // The record's properties, in declaration order.
    virtual std::vector<PropertyDescriptor> GetProperties() const = 0;
    // The value of the property of that name, or nothing for a name that is no property.
    virtual std::optional<ConfigValue> GetPropertyValue(std::string_view propertyName) const = 0;
};

// Typed reads for providers: the value when the property exists with that type, else `fallback`.
std::string ConfigText(const IConfigureData* data, std::string_view name);
bool ConfigFlag(const IConfigureData* data, std::string_view name, bool fallback = false);
BannerPosition ConfigPosition(const IConfigureData* data, std::string_view name,
                              BannerPosition fallback = BannerPosition::Bottom);

} // namespace Quvel
