/*
 * Fills the mediation settings by name from their resource and answers lookups by name, both
 * through one static table that pairs each name with a MediationData field.
 */
#include "game/sdk/MediationConfigureData.hpp"

#include "game/sdk/ConfigureDataTable.hpp"

namespace Quvel {

namespace {
// Built on first use and shared by all instances, since it holds member pointers and no values. A
// new setting needs a row here besides its field, or it cannot be found by name.
const ConfigureDataTable<MediationData>& MediationTable() {
    static const ConfigureDataTable<MediationData> table({
        {"SDKKey", &MediationData::SDKKey},
        {"BannerAdUnitId", &MediationData::BannerAdUnitId},
        {"InterstitialAdUnitId", &MediationData::InterstitialAdUnitId},
        {"RewardedAdUnitId", &MediationData::RewardedAdUnitId},
        {"AndroidAdmobAppID", &MediationData::AndroidAdmobAppID},
        {"IOSAdmobAppID", &MediationData::IOSAdmobAppID},
        {"UseBanner", &MediationData::UseBanner},
        {"BannerPosition", &MediationData::BannerPosition},
    });
    return table;
}
} // namespace

MediationConfigureData::MediationConfigureData() {
    BindData();
}

void MediationConfigureData::BindData() {
    MediationTable().Bind(*this, kResource, "MediationConfigureData");
}

std::vector<PropertyDescriptor> MediationConfigureData::GetProperties() const {
    return MediationTable().Properties();
}

std::optional<ConfigValue> MediationConfigureData::GetPropertyValue(std::string_view propertyName) const {
    return MediationTable().Get(*this, propertyName);
}

} // namespace Quvel
