/*
 * Compares JSON values for scenario checks. SameValue is the base: SubsetOf relaxes it for objects
 * with extra members, and ContainsValue builds on both. NearValue stands apart, as it accepts only
 * numbers and arrays of them.
 */
#include "engine/automation/ValueCompare.hpp"

#include <cmath>
#include <cstdint>

#include "engine/core/JsonReader.hpp"

namespace engine::automation {

std::optional<double> AsNumber(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    return v.get<double>();
}

namespace {

bool SameNumber(const Json& a, const Json& b) {
    // Exact for integers of either signedness (a double cannot hold every int64).
    if (a.is_number_integer() && b.is_number_integer()) {
        // Signs are compared first because -1 and 18446744073709551615 would look equal once both
        // were converted to uint64_t.
        bool aNeg = a.is_number_unsigned() ? false : a.get<int64_t>() < 0;
        bool bNeg = b.is_number_unsigned() ? false : b.get<int64_t>() < 0;
        if (aNeg != bNeg) return false;
        if (aNeg) return a.get<int64_t>() == b.get<int64_t>();
        return a.get<uint64_t>() == b.get<uint64_t>();
    }
    // At least one side is a float, so both are compared as doubles, with no tolerance.
    return a.get<double>() == b.get<double>();
}

} // namespace

bool SameValue(const Json& a, const Json& b) {
    if (a.is_number() && b.is_number()) return SameNumber(a, b);
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!SameValue(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // Equal sizes plus every key of `a` found in `b` prove that the key sets are the same.
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !SameValue(*it, *other)) return false;
        }
        return true;
    }
    // Mixed kinds end here too, so "1" does not equal 1.
    return a == b;
}

bool NearValue(const Json& a, const Json& b, double tolerance) {
    // The bound is inclusive, and a NaN on either side is never near.
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= tolerance;
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (size_t i = 0; i < a.size(); ++i)
            if (!NearValue(a[i], b[i], tolerance)) return false;
        return true;
    }
    return false;
}

bool SubsetOf(const Json& expected, const Json& actual) {
    // Arrays inside an object must match whole; extra members are allowed only along nested
    // objects.
    if (!expected.is_object() || !actual.is_object()) return SameValue(expected, actual);
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        auto other = actual.find(it.key());
        if (other == actual.end() || !SubsetOf(*it, *other)) return false;
    }
    return true;
}

bool ContainsValue(const Json& haystack, const Json& needle) {
    if (haystack.is_string() && needle.is_string())
        return haystack.get_ref<const std::string&>().find(needle.get_ref<const std::string&>()) !=
               std::string::npos;
    if (haystack.is_array()) {
        for (const Json& e : haystack)
            if (SameValue(e, needle)) return true;
        return false;
    }
    // The arguments swap places, since the needle is the expected part.
    if (haystack.is_object() && needle.is_object()) return SubsetOf(needle, haystack);
    return false;
}

std::string Brief(const Json& v, size_t limit) {
    return JsonReader::Brief(v, limit);
}

} // namespace engine::automation
