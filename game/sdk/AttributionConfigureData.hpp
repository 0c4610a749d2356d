#pragma once
// Settings of the attribution analytics SDK, read from the resource `attribution_conf`. The
// developer key and app id come only from that file (the values shipped there are placeholders).
#include <string>

#include "game/sdk/IConfigureData.hpp"

namespace Quvel {

struct AttributionData {
    std::string DevKey;
    std::string IOSAppID;
    bool ApplyToPrefab = true;
};

class AttributionConfigureData : public IConfigureData, public AttributionData {
public:
    static constexpr const char* kResource = "attribution_conf";

    AttributionConfigureData();

    void BindData() override;
    void StoreData() override {}
    std::vector<PropertyDescriptor> GetProperties() const override;
    std::optional<ConfigValue> GetPropertyValue(std::string_view propertyName) const override;
};

} // namespace Quvel
