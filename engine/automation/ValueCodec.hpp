#pragma once
// JSON form of the inspector's plain values, both ways.
//
// Read: bool, integers and text as themselves; float as the shortest decimal that reads back as the
// same float (0.1f reads as 0.1, not 0.10000000149); Vec2 as [x, y]; Vec3 as [x, y, z]; Color as
// [r, g, b, a] with channels in 0..1.
// Write: integers accept any number with an integral value in range (7.0 is 7); floats any number;
// vectors [x, y], [x, y, z] or {"x": …, "y": …, "z": …} (a missing z keeps the old z); colours
// [r, g, b], [r, g, b, a], {"r": …} or "#rrggbb" / "#rrggbbaa". A value of the wrong kind is
// refused with a reason and the field is left unchanged.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.hpp"

namespace engine::automation {

using Json = nlohmann::json;

Json ToJson(bool v);
Json ToJson(int v);
Json ToJson(int64_t v);
Json ToJson(uint64_t v);
Json ToJson(float v);
Json ToJson(double v);
Json ToJson(const std::string& v);
Json ToJson(Vec2 v);
Json ToJson(Vec3 v);
Json ToJson(Color v);

// Each returns the reason when `j` does not fit (and leaves `out` as it was), nothing on success.
std::optional<std::string> FromJson(const Json& j, bool& out);
std::optional<std::string> FromJson(const Json& j, int& out);
std::optional<std::string> FromJson(const Json& j, int64_t& out);
std::optional<std::string> FromJson(const Json& j, uint64_t& out);
std::optional<std::string> FromJson(const Json& j, float& out);
std::optional<std::string> FromJson(const Json& j, double& out);
std::optional<std::string> FromJson(const Json& j, std::string& out);
std::optional<std::string> FromJson(const Json& j, Vec2& out);
std::optional<std::string> FromJson(const Json& j, Vec3& out);
std::optional<std::string> FromJson(const Json& j, Color& out);

// "a number", "a string", … for messages.
std::string KindOf(const Json& j);

} // namespace engine::automation
