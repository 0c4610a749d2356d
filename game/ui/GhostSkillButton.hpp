#pragma once
// The look of one of the ghost's skill buttons on the HUD: the advertisement mark, the cooldown
// dial and the cooldown seconds, all hidden in the active look and shown in the inactive one.
// AttackGhostButton, BlockGhostButton and StunsGhostButton are this look under the skill's name.
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/ui/hud/ShownText.hpp"

namespace engine {
class Image;
class Label;
} // namespace engine

class GhostSkillButton : public engine::Component {
public:
    ENGINE_COMPONENT(GhostSkillButton, engine::Component)

    engine::Ref<engine::Image> adsImage;   // the advertisement mark
    engine::Ref<engine::Image> cirleImage; // the cooldown dial (fill amount)
    engine::Ref<engine::Label> countText;  // the cooldown seconds

    // The three are hidden.
    void IsOn();
    // The three are shown.
    void IsOff();
    // The dial's fill amount (0 to 1).
    void UpdateCirleImageDuration(float duration);
    // Whole seconds, rounded, at least two digits: 9.6 shows "10", 5.2 shows "05". The label is
    // written only when that text changes (or something else wrote it).
    void UpdateCountText(float count);
    static std::string FormatCount(float count);

    void Inspect(engine::Inspector& in) override;

private:
    hud::ShownText m_count{hud::ShownText::TwoDigits};
};
