/*
 * Checks the Wilson interval and the percentile against worked values, including input without
 * data: zero trials give the whole range from 0 to 1, and an empty list gives NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/sim/Statistics.hpp"

namespace {

TEST(WilsonInterval, MatchesTheClosedFormAndStaysWithinZeroAndOne) {
    struct Case {
        int successes, trials;
        double low, high;
    };
    // Reference values from the closed form at z = 1.959964.
    const Case cases[] = {
        {0, 0, 0.0, 1.0},        // nothing known
        {0, 10, 0.0, 0.277533},  // none: the low end is exactly 0
        {10, 10, 0.722467, 1.0}, // all: the high end is exactly 1
        {5, 10, 0.236593, 0.763407},
        {81, 263, 0.255289, 0.366210},
        {1, 1, 0.206549, 1.0},
        {0, 1, 0.0, 0.793451},
        {99, 100, 0.945514, 0.998233},
    };
    for (const Case& c : cases) {
        sim::Interval i = sim::WilsonInterval(c.successes, c.trials);
        EXPECT_NEAR(i.low, c.low, 1e-6) << c.successes << "/" << c.trials;
        EXPECT_NEAR(i.high, c.high, 1e-6) << c.successes << "/" << c.trials;
        EXPECT_GE(i.low, 0.0);
        EXPECT_LE(i.high, 1.0);
        // With no trials there is no share to compare, and dividing by zero would give NaN.
        if (c.trials > 0) {
            const double share = static_cast<double>(c.successes) / c.trials;
            EXPECT_LE(i.low, share);
            EXPECT_GE(i.high, share);
        }
    }
}

TEST(WilsonInterval, NarrowsAsTrialsGrow) {
    // The share is one half both times. The width falls from about 0.527 to about 0.062, well
    // under a fifth.
    sim::Interval small = sim::WilsonInterval(5, 10), large = sim::WilsonInterval(500, 1000);
    EXPECT_LT(large.high - large.low, (small.high - small.low) / 5);
}

// The rank is p/100 * (n - 1), counted from 0. For p10 of four values it is 0.3, so the result
// lies 0.3 of the way from 1 to 2, at 1.3.
TEST(Percentile, InterpolatesBetweenClosestRanks) {
    struct Case {
        std::vector<double> values;
        double p, expected;
    };
    const Case cases[] = {
        {{4, 1, 3, 2}, 50, 2.5}, // sorted first
        {{1, 2, 3, 4}, 10, 1.3},
        {{1, 2, 3, 4}, 90, 3.7},
        {{1, 2, 3, 4}, 0, 1},
        {{1, 2, 3, 4}, 100, 4},
        {{7}, 90, 7},
        {{1, 1000000}, 50, 500000.5},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(sim::Percentile(c.values, c.p), c.expected) << "p" << c.p;
    // NaN equals nothing, itself included, so isnan has to test it.
    EXPECT_TRUE(std::isnan(sim::Percentile({}, 50)));
}

} // namespace
