#pragma once
// Settings of the mediation provider, read from the resource `mediation_conf`. Keys and ad unit ids
// come only from that file (the values shipped there are placeholders): the defaults below hold no
// key material.
#include <string>

#include "game/sdk/IConfigureData.hpp"

namespace Quvel {

// The plain data record the resource is parsed into (same field names as the properties).
struct MediationData {
    std::string SDKKey;
    std::string BannerAdUnitId;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string AndroidAdmobAppID;
    std::string IOSAdmobAppID;
    bool UseBanner = true;
    Quvel::BannerPosition BannerPosition = Quvel::BannerPosition::Bottom;
};

class MediationConfigureData : public IConfigureData, public MediationData {
public:
    static constexpr const char* kResource = "mediation_conf";

    // Sets the defaults, then BindData().
    MediationConfigureData();

    void BindData() override;
    void StoreData() override {}
    std::vector<PropertyDescriptor> GetProperties() const override;
    std::optional<ConfigValue> GetPropertyValue(std::string_view propertyName) const override;
};

} // namespace Quvel
