#include "engine/core/BrowserPrefsFileOps.hpp"

#include <fcntl.h>

#include <cerrno>

namespace engine {

int BrowserPrefsFileOps::Open(const std::string& path, int flags, mode_t mode) {
    int fd = PrefsFileOps::Open(path, flags, mode);
    if (fd >= 0 && (flags & O_DIRECTORY)) m_folders.insert(fd);
    return fd;
}

int BrowserPrefsFileOps::Fsync(int fd, const std::string& path) {
    int r = PrefsFileOps::Fsync(fd, path);
    // A folder that cannot be synced (EINVAL) is as durable in memory as it gets: persist it too.
    const int error = errno;
    if ((r == 0 || error == EINVAL) && m_folders.count(fd) && m_persist) m_persist();
    errno = error;
    return r;
}

int BrowserPrefsFileOps::Close(int fd, const std::string& path) {
    m_folders.erase(fd);
    return PrefsFileOps::Close(fd, path);
}

} // namespace engine
