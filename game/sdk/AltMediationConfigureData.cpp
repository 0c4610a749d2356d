#include "game/sdk/AltMediationConfigureData.hpp"

#include "game/sdk/ConfigureDataTable.hpp"

namespace Quvel {

namespace {
const ConfigureDataTable<AltMediationData>& Table() {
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
    BindData();
}

void AltMediationConfigureData::BindData() {
    Table().Bind(*this, kResource, "AltMediationConfigureData");
}

std::vector<PropertyDescriptor> AltMediationConfigureData::GetProperties() const {
    return Table().Properties();
}

std::optional<ConfigValue> AltMediationConfigureData::GetPropertyValue(std::string_view propertyName) const {
    return Table().Get(*this, propertyName);
}

} // namespace Quvel
