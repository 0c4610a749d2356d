/*
 * Keeps a value inside a range and mirrors it in an image's horizontal fill. The setters all end
 * in Assign, which constrains and stores the value, refreshes the fill and only then notifies, so
 * listeners find the slider up to date.
 */
#include "engine/ui/Slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/InspectAction.hpp"

namespace engine {

float Slider::Constrain(float v) const {
    if (std::isnan(v)) v = m_min;
    // Rounding comes before the clamp, so the range wins: 2.6 in a range of 0 to 2.5 becomes 3,
    // then 2.5.
    if (m_wholeNumbers) v = std::round(v);
    float lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
    return std::clamp(v, lo, hi);
}

float Slider::normalizedValue() const {
    float span = m_max - m_min;
    if (span == 0) return 0;
    // A backwards range works too: min 10, max 0 and value 4 give -6 / -10 = 0.6.
    return Clamp01((m_value - m_min) / span);
}

void Slider::Assign(float v) {
    float next = Constrain(v);
    bool changed = next != m_value;
    m_value = next;
    // Needed even when the value is unchanged, because a new minimum or maximum moves the
    // normalised value.
    UpdateFill();
    if (changed) onValueChanged.Invoke(m_value);
}

void Slider::SetValue(float v) {
    Assign(v);
}

void Slider::SetMinValue(float v) {
    m_min = v;
    Assign(m_value);
}

void Slider::SetMaxValue(float v) {
    m_max = v;
    Assign(m_value);
}

void Slider::SetNormalizedValue(float t) {
    Assign(m_min + (m_max - m_min) * Clamp01(t));
}

void Slider::SetWholeNumbers(bool on) {
    m_wholeNumbers = on;
    Assign(m_value);
}

void Slider::UpdateFill() {
    if (Image* img = fillRect.Get()) {
        img->fillMethod = FillMethod::Horizontal;
        img->fillAmount = normalizedValue();
    }
}

void Slider::OnEnable() {
    UpdateFill();
}

void Slider::Inspect(Inspector& in) {
    float lo = m_min, hi = m_max, v = m_value;
    bool whole = m_wholeNumbers;
    Publish(in, "minValue", lo);
    Publish(in, "maxValue", hi);
    Publish(in, "wholeNumbers", whole);
    Publish(in, "value", v);
    // The range and rounding are applied before the value, so an edited value is constrained by
    // the new settings.
    if (lo != m_min) SetMinValue(lo);
    if (hi != m_max) SetMaxValue(hi);
    if (whole != m_wholeNumbers) SetWholeNumbers(whole);
    if (v != m_value) SetValue(v);
    Publish(in, "fillRect", fillRect);
    PublishComputed(in, "normalizedValue", [this] { return normalizedValue(); });
}

} // namespace engine
