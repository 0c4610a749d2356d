#pragma once
// The statistics of a batch of simulated matches: confidence intervals of a share and percentiles.
#include <vector>

namespace sim {

// A closed interval [low, high].
struct Interval {
    double low = 0;
    double high = 1;
};

// The Wilson score interval of a share of `successes` in `trials` at the normal quantile `z`
// (1.96 for 95%). With no trials nothing is known: [0, 1]. Counts outside 0 <= successes <=
// trials are a programmer error.
Interval WilsonInterval(int successes, int trials, double z = 1.959963984540054);

// The `p`-th percentile (0 to 100) of `values`, interpolating linearly between the closest ranks
// (the definition spreadsheets use: rank p/100 * (n - 1) from 0). NaN for no values.
double Percentile(std::vector<double> values, double p);

} // namespace sim
