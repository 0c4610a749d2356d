#pragma once
// Whole-number arithmetic of coins, energy and prices. Coins and energy are 32-bit; products are
// formed in single precision and cut toward zero. A float outside the int32 range converted with a
// plain cast, or an int32 sum that leaves the range, is undefined behaviour (and would turn a
// fortune negative), so every such step goes through these helpers, which saturate.
#include <cmath>
#include <cstdint>
#include <limits>

namespace kyr {

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();

// Cuts toward zero; values beyond the range give the nearest bound, NaN gives 0.
inline int32_t TruncToInt32(float v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483648.0f) return kInt32Max;
    if (v <= -2147483648.0f) return kInt32Min;
    return static_cast<int32_t>(v);
}

inline int32_t ClampToInt32(int64_t v) {
    if (v > kInt32Max) return kInt32Max;
    if (v < kInt32Min) return kInt32Min;
    return static_cast<int32_t>(v);
}

// `a + b`, held within the int32 range.
inline int32_t AddSaturated(int32_t a, int64_t b) {
    return ClampToInt32(static_cast<int64_t>(a) + b);
}

} // namespace kyr
