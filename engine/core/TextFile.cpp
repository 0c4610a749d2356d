#include "engine/core/TextFile.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace engine {

bool WriteTextFile(const std::string& path, std::string_view text, std::string& error) {
    std::error_code ec; // a folder that cannot be made shows up as the open failing below
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!f || !f.flush()) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace engine
