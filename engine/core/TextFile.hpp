#pragma once
// Writing a whole text file in one call, for reports and artifacts that a run leaves behind (not for
// saves: Prefs keeps its own durable, backed-up writes).
#include <string>
#include <string_view>

namespace engine {

// Writes `text` to `path`, replacing what was there and creating the missing parent folders first.
// False, with error = "cannot write <path>", when the file cannot be opened or the write or its
// flush fails.
bool WriteTextFile(const std::string& path, std::string_view text, std::string& error);

} // namespace engine
