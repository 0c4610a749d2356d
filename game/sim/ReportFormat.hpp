#pragma once
// Number and text formatting shared by the simulator's reports: values that are whole numbers are
// written as integers (a ghost health of 7 reads 7, not 7.0), others rounded to a fixed number of
// decimals, so that identical matches give identical bytes.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim::format {

// `v` as a JSON number: an integer when it is whole, else rounded to `decimals` places.
nlohmann::ordered_json Number(double v, int decimals = 3);
// `v` as text: whole numbers without a fraction, others with up to `decimals` places (trailing zeros
// dropped).
std::string Plain(double v, int decimals = 3);
std::string Join(const std::vector<std::string>& parts, const std::string& separator);

} // namespace sim::format
