/*
 * Ties the resource's property names to the members of AltMediationData in one table, which
 * loading, listing and lookup by name all go through.
 */
#include "game/sdk/AltMediationConfigureData.hpp"

#include "game/sdk/ConfigureDataTable.hpp"

namespace Quvel {

namespace {
const ConfigureDataTable<AltMediationData>& AltMediationTable() {
    // Entry order is also the order of Properties(), and Bind pairs the values it reads with the
    // entries by index.
    static const ConfigureDataTable<AltMediationData> table({
        {"AndroidKey", &AltMediationData::AndroidKey},
        {"IOSKey", &AltMediationData::IOSKey},
        {"AndroidAdmobAppID", &AltMediationData::AndroidAdmobAppID},
        {"IOSAdmobAppID", &AltMediationData::IOSAdmobAppID},
        {"UseBanner", &AltMediationData::UseBanner},
        {"BannerPosition", &AltMediationData::BannerPosition},
    });
    return table;
}
} // namespace

AltMediationConfigureData::AltMediationConfigureData() {
    // The data base class is already built here, so its defaults (banner on, at the bottom) remain
    // when the resource is unusable.
    BindData();
}

void AltMediationConfigureData::BindData() {
    AltMediationTable().Bind(*this, kResource, "AltMediationConfigureData");
}

std::vector<PropertyDescriptor> AltMediationConfigureData::GetProperties() const {
    return AltMediationTable().Properties();
}

std::optional<ConfigValue> AltMediationConfigureData::GetPropertyValue(std::string_view propertyName) const {
    return AltMediationTable().Get(*this, propertyName);
}

} // namespace Quvel
