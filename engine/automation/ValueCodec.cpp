/*
 * Converts plain engine values to JSON and back. ToJson cannot fail; FromJson returns a reason on
 * a mismatch and writes its output only once the whole value has been accepted. The integer
 * overloads share Integral for range checks. The vector and colour overloads first run CheckShape
 * on the outline, then Channel on each number, and work on a copy of the old value so that a late
 * error changes nothing.
 */
#include "engine/automation/ValueCodec.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/ColorText.hpp"

namespace engine::automation {

// The article is part of the text because messages join it directly, as in "got a number". The
// three JSON number kinds are not told apart.
std::string KindOf(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a bool";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return "a number";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    default:
        return "an unsupported value";
    }
}

Json ToJson(bool v) {
    return v;
}
Json ToJson(int v) {
    return v;
}
Json ToJson(int64_t v) {
    return v;
}
Json ToJson(uint64_t v) {
    return v;
}
Json ToJson(double v) {
    return v;
}
Json ToJson(const std::string& v) {
    return v;
}

Json ToJson(float v) {
    if (!std::isfinite(v)) return static_cast<double>(v); // nlohmann writes these as null
    char buf[32];
    // to_chars on the float gives the shortest text that identifies it, and reading that text as a
    // double gives the tidy value: 0.1f becomes "0.1" and then 0.1. Casting the float straight to
    // double would expose its rounding error.
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    // Whole values are stored as JSON integers, so 7.0f is written as 7. The bound lies below
    // 2^53, where every whole double is exact, and well inside int64_t, so the cast cannot
    // overflow.
    if (d == std::trunc(d) && std::fabs(d) < 9e15) return static_cast<int64_t>(d);
    return d;
}

Json ToJson(Vec2 v) {
    return Json::array({ToJson(v.x), ToJson(v.y)});
}
Json ToJson(Vec3 v) {
    return Json::array({ToJson(v.x), ToJson(v.y), ToJson(v.z)});
}
Json ToJson(Color v) {
    return Json::array({ToJson(v.r), ToJson(v.g), ToJson(v.b), ToJson(v.a)});
}

namespace {

std::string Expected(const char* what, const Json& j) {
    return std::string("expected ") + what + ", got " + KindOf(j);
}

// Handles the three ways JSON holds a number, each with its own range check, and assigns `out`
// only after that check.
template <class I> std::optional<std::string> Integral(const Json& j, I& out) {
    if (!j.is_number()) return Expected("a whole number", j);
    // Unsigned has to be tested first: is_number_integer is also true for unsigned values, and one
    // above the int64_t maximum would not survive get<int64_t>.
    if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<I>::max()))
            return "number " + j.dump() + " is out of range";
        out = static_cast<I>(u);
        return std::nullopt;
    }
    if (j.is_number_integer()) {
        int64_t s = j.get<int64_t>();
        if constexpr (std::is_unsigned_v<I>) {
            // No upper check is needed here, because uint64_t, the one unsigned type used, holds
            // every non-negative int64_t.
            if (s < 0) return "number " + j.dump() + " is out of range";
        } else {
            if (s < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                s > static_cast<int64_t>(std::numeric_limits<I>::max()))
                return "number " + j.dump() + " is out of range";
        }
        out = static_cast<I>(s);
        return std::nullopt;
    }
    double d = j.get<double>();
    // 7.0 goes on to the range check, while 7.5 stops here.
    if (!std::isfinite(d) || d != std::trunc(d)) return "expected a whole number, got " + j.dump();
    // 2^63 and 2^64 are exact doubles; compare against them rather than the integer limits, which
    // round up when converted.
    const double lo = std::is_unsigned_v<I> ? 0.0 : static_cast<double>(std::numeric_limits<I>::min());
    // `digits` leaves out the sign bit, so for int this is 2^31: 2147483647.0 passes and
    // 2147483648.0 is refused. The check must come before the cast, as converting an out-of-range
    // double to an integer is undefined.
    const double hiExclusive = std::ldexp(1.0, std::numeric_limits<I>::digits);
    if (d < lo || d >= hiExclusive) return "number " + j.dump() + " is out of range";
    out = static_cast<I>(d);
    return std::nullopt;
}

// Reads component `i` of an array, or key `k` of an object, into `out` when present.
std::optional<std::string> Channel(const Json& j, size_t i, const char* k, float& out, bool required) {
    const Json* v = nullptr;
    if (j.is_array()) {
        if (i < j.size()) v = &j[i];
    } else if (auto it = j.find(k); it != j.end()) {
        v = &*it;
    }
    // An absent optional channel is a success that leaves `out` alone, which is how {"x": 3} keeps
    // the old y.
    if (!v) return required ? std::optional<std::string>(std::string("missing '") + k + "'") : std::nullopt;
    if (!v->is_number()) return std::string("'") + k + "': " + Expected("a number", *v);
    out = v->get<float>();
    return std::nullopt;
}

// Checks only the element count or the member names; whether the values are numbers is left to
// Channel. Members may be missing from an object, so {} passes and changes nothing, but a misspelt
// name is refused rather than ignored.
std::optional<std::string> CheckShape(const Json& j, size_t minSize, size_t maxSize, const char* const* keys,
                                      size_t keyCount, const char* what) {
    if (j.is_array()) {
        if (j.size() < minSize || j.size() > maxSize)
            return std::string("expected ") + what + " of " + std::to_string(minSize) +
                   (minSize == maxSize ? "" : " to " + std::to_string(maxSize)) + " numbers, got " +
                   std::to_string(j.size());
        return std::nullopt;
    }
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (size_t i = 0; i < keyCount; ++i)
                known = known || it.key() == keys[i];
            if (!known) return "unknown member '" + it.key() + "'";
        }
        return std::nullopt;
    }
    return Expected(what, j);
}

} // namespace

std::optional<std::string> FromJson(const Json& j, bool& out) {
    // Numbers are not taken as truth values, so 0 and 1 are refused.
    if (!j.is_boolean()) return Expected("a bool", j);
    out = j.get<bool>();
    return std::nullopt;
}
std::optional<std::string> FromJson(const Json& j, int& out) {
    return Integral(j, out);
}
std::optional<std::string> FromJson(const Json& j, int64_t& out) {
    return Integral(j, out);
}
std::optional<std::string> FromJson(const Json& j, uint64_t& out) {
    return Integral(j, out);
}
std::optional<std::string> FromJson(const Json& j, float& out) {
    if (!j.is_number()) return Expected("a number", j);
    out = j.get<float>();
    return std::nullopt;
}
std::optional<std::string> FromJson(const Json& j, double& out) {
    if (!j.is_number()) return Expected("a number", j);
    out = j.get<double>();
    return std::nullopt;
}
std::optional<std::string> FromJson(const Json& j, std::string& out) {
    if (!j.is_string()) return Expected("a string", j);
    out = j.get<std::string>();
    return std::nullopt;
}

std::optional<std::string> FromJson(const Json& j, Vec2& out) {
    static const char* const keys[] = {"x", "y"};
    if (auto e = CheckShape(j, 2, 2, keys, 2, "an array [x, y]")) return e;
    // Starts from the old value so that absent members keep it. If "x" is good and "y" is a
    // string, the new x is lost with this copy and `out` stays whole.
    Vec2 v = out;
    if (auto e = Channel(j, 0, "x", v.x, j.is_array())) return e;
    if (auto e = Channel(j, 1, "y", v.y, j.is_array())) return e;
    out = v;
    return std::nullopt;
}

std::optional<std::string> FromJson(const Json& j, Vec3& out) {
    static const char* const keys[] = {"x", "y", "z"};
    if (auto e = CheckShape(j, 2, 3, keys, 3, "an array [x, y, z]")) return e;
    Vec3 v = out;
    if (auto e = Channel(j, 0, "x", v.x, j.is_array())) return e;
    if (auto e = Channel(j, 1, "y", v.y, j.is_array())) return e;
    // Never required: both [1, 2] and an object without "z" keep the old z.
    if (auto e = Channel(j, 2, "z", v.z, false)) return e;
    out = v;
    return std::nullopt;
}

std::optional<std::string> FromJson(const Json& j, Color& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        std::optional<Color> c = ParseColorText(s);
        if (!c) return "expected \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"";
        out = *c;
        return std::nullopt;
    }
    static const char* const keys[] = {"r", "g", "b", "a"};
    if (auto e = CheckShape(j, 3, 4, keys, 4, "an array [r, g, b, a]")) return e;
    Color c = out;
    // An array describes a whole colour, so [1, 0, 0] becomes opaque whatever the old alpha was.
    // An object is a partial edit, so {"r": 1} keeps the old alpha.
    if (j.is_array()) c.a = 1;
    if (auto e = Channel(j, 0, "r", c.r, j.is_array())) return e;
    if (auto e = Channel(j, 1, "g", c.g, j.is_array())) return e;
    if (auto e = Channel(j, 2, "b", c.b, j.is_array())) return e;
    if (auto e = Channel(j, 3, "a", c.a, false)) return e;
    out = c;
    return std::nullopt;
}

} // namespace engine::automation
