/*
 * Passes the interface's static calls to one program-wide slot, where an implementation that does
 * nothing answers until screens are installed.
 */
#include "game/services/HeartScreens.hpp"

#include "game/services/InstalledScreens.hpp"

namespace {
class NoHeartScreens final : public HeartScreens {
public:
    void ShowUnlimitedContainer() override {}
};
using Slot = InstalledScreens<HeartScreens, NoHeartScreens>;
} // namespace

HeartScreens& HeartScreens::Get() {
    return Slot::Get();
}

void HeartScreens::Install(HeartScreens* ui) {
    Slot::Install(ui);
}
