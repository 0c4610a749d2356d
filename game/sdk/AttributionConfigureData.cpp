#include "game/sdk/AttributionConfigureData.hpp"

#include "game/sdk/ConfigureDataTable.hpp"

namespace Quvel {

namespace {
const ConfigureDataTable<AttributionData>& Table() {
    static const ConfigureDataTable<AttributionData> table({
        {"DevKey", &AttributionData::DevKey},
        {"IOSAppID", &AttributionData::IOSAppID},
        {"ApplyToPrefab", &AttributionData::ApplyToPrefab},
    });
    return table;
}
} // namespace

AttributionConfigureData::AttributionConfigureData() {
    BindData();
}

void AttributionConfigureData::BindData() {
    Table().Bind(*this, kResource, "AttributionConfigureData");
}

std::vector<PropertyDescriptor> AttributionConfigureData::GetProperties() const {
    return Table().Properties();
}

std::optional<ConfigValue> AttributionConfigureData::GetPropertyValue(std::string_view propertyName) const {
    return Table().Get(*this, propertyName);
}

} // namespace Quvel
