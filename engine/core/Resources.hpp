#pragma once
// Read-only game data under the resources folder.
//
// The folder is, in this order: the one set with SetRoot, the SOMNIVORE_RESOURCES environment
// variable, `resources/` next to the executable, `../share/somnivore/resources` next to it, and
// finally the source tree's `resources/` (so a build runs from its tree without installing).
#include <optional>
#include <string>

namespace engine {

struct Template;

namespace Resources {
void SetRoot(const std::string& dir);
const std::string& Root();
// The text of `path` (relative, '/'-separated; tried as given, then with ".json" and ".txt"), or
// nothing when there is no such file. Absolute paths and ".." are refused (nothing).
std::optional<std::string> LoadText(const std::string& path);
// The full path of a resource file, when it exists.
std::optional<std::string> Locate(const std::string& path);
// The template registered under `path` in the running context, or nullptr.
const Template* LoadTemplate(const std::string& path);
} // namespace Resources

} // namespace engine
