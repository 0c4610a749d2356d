#pragma once
// A value within [minValue, maxValue], shown by `fillRect`'s horizontal fill (normalised value).
//
// - SetValue clamps to the range (and rounds to the nearest integer first with wholeNumbers);
//   a NaN value reads as minValue.
// - SetMinValue / SetMaxValue re-clamp the value. A range given backwards (min > max) clamps into
//   [max, min]; normalizedValue is (value - min) / (max - min), 0 for an empty range.
// - onValueChanged runs after every change of the value (not when it stays the same).
// The slider takes no pointer input: it displays.
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine {

class Slider : public Component {
public:
    ENGINE_COMPONENT(Slider, Component)

    Ref<Image> fillRect;
    UIEvent<float> onValueChanged;

    float minValue() const { return m_min; }
    float maxValue() const { return m_max; }
    float value() const { return m_value; }
    bool wholeNumbers() const { return m_wholeNumbers; }
    float normalizedValue() const;

    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetValue(float v);
    void SetNormalizedValue(float t);
    void SetWholeNumbers(bool on);

    void OnEnable() override;
    void Inspect(Inspector& in) override;

private:
    float Constrain(float v) const;
    void Assign(float v);
    void UpdateFill();

    float m_min = 0;
    float m_max = 1;
    float m_value = 0;
    bool m_wholeNumbers = false;
};

} // namespace engine
