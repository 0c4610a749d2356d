/*
 * Checks that a slider keeps its value within its bounds and passes it on to a fill image and to
 * change listeners. The table sets bounds and whole-number mode on a new slider and then the
 * value, while the next test moves the bounds around a value already set. The last test covers the
 * float type that holds itself between 0 and 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "UiScene.hpp"
#include "engine/ui/Slider.hpp"

namespace {

using UiScene = test::UiScene;

using engine::Slider;

struct ClampCase {
    const char* name;
    float min, max;
    bool whole;
    float set;
    float expected;
};

class SliderClamp : public test::UiScene, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClamp, SetValueLandsInRange) {
    const ClampCase& c = GetParam();
    auto* s = Make("s")->AddComponent<Slider>();
    s->SetMinValue(c.min);
    s->SetMaxValue(c.max);
    s->SetWholeNumbers(c.whole);
    // Set last, because the bound setters clamp the value too and the case is about this call.
    s->SetValue(c.set);
    EXPECT_FLOAT_EQ(s->value(), c.expected);
}

// NaN compares false with everything, so a clamp made of plain < and > tests would let it through.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// With the backwards range, minimum 10 and maximum 0, a value of 12 ends at 10 and not at 0.
INSTANTIATE_TEST_SUITE_P(Values, SliderClamp,
                         ::testing::Values(ClampCase{"inside", 0, 10, false, 4.5f, 4.5f},
                                           ClampCase{"below", 0, 10, false, -3, 0},
                                           ClampCase{"above", 0, 10, false, 12, 10},
                                           ClampCase{"atMax", 0, 10, false, 10, 10},
                                           ClampCase{"negativeRange", -5, -1, false, 0, -1},
                                           ClampCase{"wholeRoundsHalfAway", 0, 10, true, 2.5f, 3},
                                           ClampCase{"wholeThenClamped", 0, 10, true, 10.4f, 10},
                                           ClampCase{"backwardsRange", 10, 0, false, 12, 10},
                                           ClampCase{"emptyRange", 3, 3, false, 9, 3},
                                           ClampCase{"nanReadsMin", 2, 8, false, kNaN, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiScene, SettingBoundsReclampsTheValueAndTheFillFollows) {
    auto* fill = ImageBox("fill", nullptr, {0, 0, 100, 10});
    auto* s = Make("s")->AddComponentWith<Slider>([&](Slider& sl) { sl.fillRect = fill; });
    std::vector<float> changes;
    s->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
    // The maximum goes first, since SetValue clamps to the bounds in force at that moment.
    s->SetMaxValue(14);
    s->SetValue(14); // a full bar, as a health bar is set
    EXPECT_FLOAT_EQ(s->normalizedValue(), 1);
    s->SetValue(9);
    EXPECT_NEAR(fill->fillAmount, 9.0f / 14, 1e-6);
    EXPECT_EQ(fill->fillMethod, engine::FillMethod::Horizontal);

    s->SetMaxValue(5); // the maximum drops below the value
    EXPECT_FLOAT_EQ(s->value(), 5);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
    // Raising the maximum does not bring the earlier 9 back: the value stays 5 and only the fill
    // changes, to 5 / 20.
    s->SetMaxValue(20);
    EXPECT_FLOAT_EQ(s->value(), 5);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
    s->SetMinValue(7); // the minimum rises above the value
    EXPECT_FLOAT_EQ(s->value(), 7);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0);
    s->SetValue(7); // no change, no event
    // Clamping by a bound is reported like a set value (5 and 7), while a bound that leaves the
    // value alone adds nothing.
    EXPECT_EQ(changes, (std::vector<float>{14, 9, 5, 7}));
}

TEST(ImageFill, FillAmountAlwaysHoldsAUnitValue) {
    engine::UnitFloat f = 0.5f;
    f = 1.5f;
    EXPECT_FLOAT_EQ(f, 1);
    f = -0.2f;
    EXPECT_FLOAT_EQ(f, 0);
    f = kNaN;
    EXPECT_FLOAT_EQ(f, 0);
    f = 0.75f;
    f -= 0.5f;
    EXPECT_FLOAT_EQ(f, 0.25f);
    // The sum is clamped as well: 0.25 + 2 ends at 1.
    f += 2;
    EXPECT_FLOAT_EQ(f, 1);
}

} // namespace
