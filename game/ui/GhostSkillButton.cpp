/*
 * Switches a skill button's advertisement mark, dial and seconds between hidden and shown, and
 * writes the cooldown into the dial and the label. An unset part is skipped, so a button with only
 * some of the parts still works.
 */
#include "game/ui/GhostSkillButton.hpp"

#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/InspectAction.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"

namespace {
template <class T> void SetShown(const engine::Ref<T>& part, bool shown) {
    if (T* p = part.Get()) p->gameObject().SetActive(shown);
}
} // namespace

void GhostSkillButton::IsOn() {
    SetShown(adsImage, false);
    SetShown(cirleImage, false);
    SetShown(countText, false);
}

void GhostSkillButton::IsOff() {
    SetShown(adsImage, true);
    SetShown(cirleImage, true);
    SetShown(countText, true);
}

void GhostSkillButton::UpdateCirleImageDuration(float duration) {
    if (engine::Image* i = cirleImage.Get()) i->fillAmount = duration;
}

// TwoDigits fills buf while the arguments are evaluated, so the digits are in place before the
// string copies them. Rounding matches UpdateCountText: 0.4 gives "00" and 0.5 gives "01".
std::string GhostSkillButton::FormatCount(float count) {
    char buf[32];
    return std::string(buf, hud::ShownText::TwoDigits(std::lround(static_cast<double>(count)), buf));
}

void GhostSkillButton::UpdateCountText(float count) {
    m_count.Show(countText.Get(), std::lround(static_cast<double>(count)));
}

void GhostSkillButton::Inspect(engine::Inspector& in) {
    engine::Publish(in, "adsImage", adsImage);
    engine::Publish(in, "cirleImage", cirleImage);
    engine::Publish(in, "countText", countText);
}
