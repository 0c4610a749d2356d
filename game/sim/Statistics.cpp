/*
 * Computes the interval of a success share and interpolated percentiles, with defined answers for
 * empty input.
 */
#include "game/sim/Statistics.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace sim {

Interval WilsonInterval(int successes, int trials, double z) {
    assert(trials >= 0 && successes >= 0 && successes <= trials);
    if (trials <= 0) return {0, 1};
    const double n = trials;
    const double p = successes / n;
    const double z2 = z * z;
    // The centre is pulled from p towards one half, more strongly for few trials: 10 successes in
    // 10 give about [0.72, 1] at 95%.
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z / (1 + z2 / n) * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    // The exact ends are 0 and 1 at p = 0 and p = 1; rounding must not push them outside.
    return {std::max(0.0, successes == 0 ? 0.0 : centre - half),
            std::min(1.0, successes == trials ? 1.0 : centre + half)};
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    p = std::clamp(p, 0.0, 100.0);
    // For 10, 20, 30, 40 and p = 90 the rank is 2.7, so the result lies 0.7 of the way from 30 to
    // 40: 37.
    const double rank = p / 100.0 * static_cast<double>(values.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(rank));
    // At p = 100 lo is already the last index.
    const size_t hi = std::min(lo + 1, values.size() - 1);
    const double frac = rank - static_cast<double>(lo);
    return values[lo] + (values[hi] - values[lo]) * frac;
}

} // namespace sim
