#pragma once
// Reading, writing and calling one dotted property path of a scene object through the inspector:
// "money", "listItemCore.0.core.health", "countDownText.text", "Label.text" (on a GameObject).
//
// Each segment names a published member. After a list the next segment is an index (0-based), after
// a map a key; after a reference the path goes on into the referenced object's own published
// properties (ObjectProperties.hpp). Vectors also have the members x, y (and z), colours r, g, b, a.
// Values travel as JSON in the forms of ValueCodec.hpp; enums by name; a reference reads as its
// target's object path (null for none); a record, list or map reads as the whole of it.
//
// Every failure throws InspectError with a message naming the path and the segment where it went
// wrong, e.g. "listItemCore.7.core.health: at '7': index out of range (3 elements)". A failed
// write changes nothing.
//
// An action runs after the walk over the published tree has finished, so the call may change the
// object's structure freely. (A published action therefore must not capture locals of the Inspect
// function by reference.)
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {
class Object;
}

namespace engine::automation {

using Json = nlohmann::json;

class InspectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PropertyPath {
public:
    // The value at `path`; an empty path reads every published property of the target.
    static Json Read(Object& target, std::string_view path);
    static void Write(Object& target, std::string_view path, const Json& value);
    // Calls the action at `path` with `args` (a JSON array; null means none) and returns its result.
    static Json Call(Object& target, std::string_view path, const Json& args);
    // "a.b.0" -> {"a", "b", "0"}; an empty path gives no segments.
    static std::vector<std::string> Split(std::string_view path);
};

} // namespace engine::automation
