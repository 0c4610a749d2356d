#pragma once
// The shipped templates of item visuals: one view template per `viewTemplate` name of the item
// records, the floating texts, the door's slider and repair marker, the turret's bullet and stun
// effect, and the shared effects that KYRFxDefaultManager hands out. Templates resolve the
// templates they refer to when they are built, so the order of registration does not matter.
class KYRFxDefaultManager;

namespace ItemTemplates {

// View templates, by the names the item records use.
inline constexpr const char* kDoorView = "Items/DoorView";
inline constexpr const char* kBedView = "Items/BedView";
inline constexpr const char* kStoneView = "Items/StoneView";
inline constexpr const char* kGamingView = "Items/GamingView";
inline constexpr const char* kEnergyView = "Items/EnergyView";
inline constexpr const char* kWeaponView = "Items/WeaponView";
inline constexpr const char* kFridgeView = "Items/FridgeView";
inline constexpr const char* kBoosterView = "Items/BoosterView";
inline constexpr const char* kServiceView = "Items/ServiceView";
inline constexpr const char* kRecoveryView = "Items/RecoveryView";
inline constexpr const char* kEmptyView = "Items/EmptyView";
// An empty bed slot: a bed nobody sleeps in yet.
inline constexpr const char* kEmptyBedView = "Items/EmptyBedView";

// Parts of the views.
inline constexpr const char* kCoinText = "Items/CoinFloatingText";
inline constexpr const char* kEnergyText = "Items/EnergyFloatingText";
inline constexpr const char* kDoorSlider = "Items/DoorHealthSlider";
inline constexpr const char* kDoorRepairMarker = "Items/DoorRepairMarker";
inline constexpr const char* kBullet = "Items/Bullet";
inline constexpr const char* kStun = "Items/Stun";

// The shared effects, one per field of KYRFxDefaultManager.
inline constexpr const char* kAttachBuiding = "Effects/attachBuiding";
inline constexpr const char* kButtonOnClickItemView = "Effects/buttonOnClickItemView";
inline constexpr const char* kUpgradeEffect = "Effects/upgradeEffect";
inline constexpr const char* kBigExposion = "Effects/bigExposion";
inline constexpr const char* kBulletExposion = "Effects/bulletExposion";
inline constexpr const char* kGhostDead = "Effects/ghostDead";

} // namespace ItemTemplates

// Registers every template above in the running context's template registry (again: replaces
// their build functions, keeping their identities).
void RegisterItemTemplates();

// Points every effect field of `fx` at the shipped effect template (RegisterItemTemplates first).
void UseShippedEffects(KYRFxDefaultManager& fx);
