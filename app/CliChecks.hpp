#pragma once
// Checks of command-line values that CLI11's own validators let through: a NaN passes every range
// check (it compares false both ways), and an integer too large for its type is read as the
// largest one instead of being refused.
#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>

namespace app {

namespace detail {
inline std::string Shown(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
} // namespace detail

// A finite number in [min, max] ("nan" and "inf" are refused).
inline CLI::Validator FiniteIn(double min, double max) {
    return CLI::Validator(
        [min, max](std::string& text) -> std::string {
            double v = 0;
            try {
                size_t used = 0;
                v = std::stod(text, &used);
                if (used != text.size()) return "not a number: " + text;
            } catch (const std::exception&) {
                return "not a number: " + text;
            }
            if (!std::isfinite(v) || v < min || v > max)
                return "Value " + text + " not in range [" + detail::Shown(min) + " - " + detail::Shown(max) +
                       "]";
            return {};
        },
        "FLOAT in [" + detail::Shown(min) + " - " + detail::Shown(max) + "]");
}

// A whole number that fits in 64 unsigned bits, written in decimal.
inline CLI::Validator FitsUint64() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            uint64_t v = 0;
            const char* end = text.data() + text.size();
            auto [at, ec] = std::from_chars(text.data(), end, v);
            if (ec == std::errc::result_out_of_range)
                return text + " does not fit in 64 bits (at most 18446744073709551615)";
            if (ec != std::errc() || at != end) return "not a whole number >= 0: " + text;
            return {};
        },
        "UINT64");
}

} // namespace app
