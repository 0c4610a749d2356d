#pragma once
// The preference store's file calls in the browser build. The store's folder is a mount of the
// browser's IndexedDB whose files live in memory, so the store's own scheme (temporary file,
// rename, backup) runs unchanged in memory, and the folder sync that ends every completed write
// (the fsync of the folder) also asks for the folder to be copied into the database through
// `persist`. Writes run within a frame and the copy between frames, so the database only ever
// receives files as a completed write left them, never a half-written store; the store and its
// backup then cover a copy cut short the way they cover a crash on the desktop. `persist` may
// return before the copy is done (it is asynchronous in the browser): a reload in between finds
// the previous save.
#include <functional>
#include <set>

#include "engine/core/Prefs.hpp"

namespace engine {

class BrowserPrefsFileOps final : public PrefsFileOps {
public:
    explicit BrowserPrefsFileOps(std::function<void()> persist) : m_persist(std::move(persist)) {}

    int Open(const std::string& path, int flags, mode_t mode) override;
    // A folder's fsync also persists the folder (after the in-memory sync succeeded).
    int Fsync(int fd, const std::string& path) override;
    int Close(int fd, const std::string& path) override;

private:
    std::function<void()> m_persist;
    std::set<int> m_folders; // open descriptors of folders
};

} // namespace engine
