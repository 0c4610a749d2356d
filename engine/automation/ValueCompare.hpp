#pragma once
// Comparing inspector values (JSON) the way scenarios expect: numbers by value (7 equals 7.0, and
// an int64 equals a uint64 of the same value), everything else by structure.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine::automation {

using Json = nlohmann::json;

// Equality by value: numbers of any JSON kind compare numerically; arrays element-wise; objects
// key by key (same key set); other kinds by type and value.
bool SameValue(const Json& a, const Json& b);

// |a - b| <= tolerance for numbers; element-wise for arrays of numbers of equal length (vectors,
// colours). Anything else is not near.
bool NearValue(const Json& a, const Json& b, double tolerance);

// `expected` is a subset of `actual`: every key of an expected object is in the actual object with
// a SameValue value (recursively for nested objects); non-objects compare with SameValue.
bool SubsetOf(const Json& expected, const Json& actual);

// Whether `haystack` contains `needle`: a substring of a text, an element of an array (by value),
// or a subset of an object.
bool ContainsValue(const Json& haystack, const Json& needle);

// A number as double, when `v` is one.
std::optional<double> AsNumber(const Json& v);

// Compact text for messages: the JSON dump, cut to `limit` characters with "…" after.
std::string Brief(const Json& v, size_t limit = 200);

} // namespace engine::automation
