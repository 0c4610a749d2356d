/*
 * Writes and reads whole text files through standard streams, with no state between calls. Files
 * are opened in binary mode, so line breaks are not translated by the platform.
 */
#include "game/sdk/FileServices.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"

namespace Quvel {

bool FileServices::WriteContentToTextFile(const std::string& path, const std::string& content, bool append) {
    std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (out) out << content << '\n';
    // Closing flushes the buffer, so a write that fails only at that point is still seen by the
    // check below.
    out.close();
    if (!out) {
        engine::Log::Error("[FileServices] cannot write {}: {}", path, std::strerror(errno));
        return false;
    }
    return true;
}

std::string FileServices::ReadContentFromTextFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string FileServices::ReadContentFromTextFile(const std::string& path,
                                                  const std::string& nextLineSeparator) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string out, line;
    while (std::getline(in, line)) {
        // getline removes only the line feed, so the carriage return of a Windows line break is
        // dropped here. With "|" as separator, "a\r\nb" becomes "a|b|".
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out += line;
        out += nextLineSeparator;
    }
    return out;
}

} // namespace Quvel
