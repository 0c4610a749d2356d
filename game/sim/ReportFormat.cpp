/*
 * Rounds doubles for the reports through one shared helper, as JSON numbers or as trimmed text,
 * and joins strings.
 */
#include "game/sim/ReportFormat.hpp"

#include <cmath>
#include <cstdio>

namespace sim::format {

namespace {
// Below this bound a double holds whole numbers exactly, and the cast to int64_t cannot overflow.
constexpr double kExactInteger = 9007199254740992.0; // 2^53

double Rounded(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    double r = std::round(v * scale) / scale;
    return r == 0 ? 0.0 : r; // no "-0"
}
} // namespace

nlohmann::ordered_json Number(double v, int decimals) {
    if (!std::isfinite(v)) return nullptr;
    if (v == std::trunc(v) && std::fabs(v) < kExactInteger) return static_cast<int64_t>(v);
    const double r = Rounded(v, decimals);
    if (r == std::trunc(r) && std::fabs(r) < kExactInteger) return static_cast<int64_t>(r);
    return r;
}

std::string Plain(double v, int decimals) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : (v > 0 ? "inf" : "-inf");
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, Rounded(v, decimals));
    std::string s = buf;
    // Zeros are dropped only behind a point: with 0 decimals, "100" would otherwise shrink to "1".
    // At 3 decimals "12.500" becomes "12.5", while "12.000" becomes "12." and then loses the point
    // too.
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

std::string Join(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

} // namespace sim::format
