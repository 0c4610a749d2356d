/*
 * Loads the attribution settings and answers property queries through a single table, built on
 * first use and shared by all records.
 */
#include "game/sdk/AttributionConfigureData.hpp"

#include "game/sdk/ConfigureDataTable.hpp"

namespace Quvel {

namespace {
const ConfigureDataTable<AttributionData>& AttributionTable() {
    static const ConfigureDataTable<AttributionData> table({
        {"DevKey", &AttributionData::DevKey},
        {"IOSAppID", &AttributionData::IOSAppID},
        {"ApplyToPrefab", &AttributionData::ApplyToPrefab},
    });
    return table;
}
} // namespace

AttributionConfigureData::AttributionConfigureData() {
    // Inside a constructor this virtual call resolves to this class's own BindData, even when a
    // derived class overrides it.
    BindData();
}

void AttributionConfigureData::BindData() {
    AttributionTable().Bind(*this, kResource, "AttributionConfigureData");
}

std::vector<PropertyDescriptor> AttributionConfigureData::GetProperties() const {
    return AttributionTable().Properties();
}

std::optional<ConfigValue> AttributionConfigureData::GetPropertyValue(std::string_view propertyName) const {
    // Names must match exactly, including case: "DevKey" is found, "devkey" gives nullopt.
    return AttributionTable().Get(*this, propertyName);
}

} // namespace Quvel
