#include "game/items/ItemScreens.hpp"

#include "game/services/InstalledScreens.hpp"

namespace {
class NoItemScreens final : public ItemScreens {
public:
    bool DoorRepairRequested() const override { return false; }
    // Drops both arguments; false tells the caller that no menu opened.
    bool OpenBuildMenu(std::shared_ptr<KYRItemCore>, KYRUpgradeNameAction) override { return false; }
    std::optional<engine::Vec3> CameraPosition() const override { return std::nullopt; }
};
using Slot = InstalledScreens<ItemScreens, NoItemScreens>;
} // namespace

ItemScreens& ItemScreens::Get() {
    return Slot::Get();
}

void ItemScreens::Install(ItemScreens* ui) {
    Slot::Install(ui);
}
