#pragma once
// Plain text file helpers for tooling. Paths are used as given (callers pass paths they chose).
#include <string>

namespace Quvel {

class FileServices {
public:
    // Writes `content` and a line break, appending when `append`, replacing the file otherwise.
    // Returns false (and logs the path and the reason) when the file cannot be written.
    static bool WriteContentToTextFile(const std::string& path, const std::string& content, bool append);
    // The whole text of the file, or "" when it does not exist.
    static std::string ReadContentFromTextFile(const std::string& path);
    // The file's lines, each followed by `nextLineSeparator`, concatenated; "" when it does not exist.
    static std::string ReadContentFromTextFile(const std::string& path, const std::string& nextLineSeparator);
};

} // namespace Quvel
