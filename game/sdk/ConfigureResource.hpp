#pragma once
// Reads a provider configuration resource: one JSON object whose keys are the record's property
// names; text as JSON strings, flags as true/false, a banner position as the integer 0 (Top) or 1
// (Bottom).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/sdk/IConfigureData.hpp"

namespace Quvel {

// One value per entry of `properties`, in the same order, or nothing when the resource is missing
// or unusable, in which case the caller keeps its current values. A key absent from the file yields
// empty text, false or Top (0), with a warning. Every problem is logged with the file, the key and
// the reason, on behalf of `recordName`: a missing resource as a warning; invalid JSON, a value of
// the wrong type or out of range as errors (the whole file is then refused); an unknown key as a
// warning (it is ignored).
std::optional<std::vector<ConfigValue>>
ReadConfigureResource(const std::string& resourceName, const std::string& recordName,
                      const std::vector<PropertyDescriptor>& properties);
// The same for the text of such a file; `file` is how messages name it.
std::optional<std::vector<ConfigValue>>
ParseConfigureResource(std::string_view text, const std::string& file, const std::string& recordName,
                       const std::vector<PropertyDescriptor>& properties);

} // namespace Quvel
