#pragma once
// Settings of the second mediation provider, read from the resource `alt_mediation_conf`. App keys
// come only from that file (the values shipped there are placeholders).
#include <string>

#include "game/sdk/IConfigureData.hpp"

namespace Quvel {

struct AltMediationData {
    std::string AndroidKey;
    std::string IOSKey;
    std::string AndroidAdmobAppID;
    std::string IOSAdmobAppID;
    bool UseBanner = true;
    Quvel::BannerPosition BannerPosition = Quvel::BannerPosition::Bottom;
};

class AltMediationConfigureData : public IConfigureData, public AltMediationData {
public:
    static constexpr const char* kResource = "alt_mediation_conf";

    AltMediationConfigureData();

    void BindData() override;
    void StoreData() override {}
    std::vector<PropertyDescriptor> GetProperties() const override;
    std::optional<ConfigValue> GetPropertyValue(std::string_view propertyName) const override;
};

} // namespace Quvel
