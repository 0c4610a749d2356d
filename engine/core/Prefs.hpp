#pragma once
// The persistent preference store: integer values under text keys, kept as a JSON file in the
// user's data folder ($XDG_DATA_HOME/somnivore, else ~/.local/share/somnivore; tests and scenarios
// use a folder of their own).
//
// Every write is atomic and durable: the new content goes to a temporary file in the same folder,
// which is flushed to disk (fsync), renamed over the store, and the folder is synced; the previous
// good file is kept as a backup first. Loading tries the store, then the backup, then starts empty,
// and logs what it did; a corrupt store never overwrites a good backup. A failed write (full disk,
// read-only folder) logs an error and leaves both files as they were; the in-memory values keep the
// new value for the rest of the run.
//
// Files in the folder:
//   prefs.json            the store: one JSON object of 32-bit integers, {"currentTimePlay": 3}
//   prefs.json.bak        the previous store, a hard link to (or a synced copy of) the file that was
//                         current before the last write; only a file that parses as a valid store
//                         ever becomes the backup
//   prefs.json.tmp.<pid>  a write in progress; one left by a process that died is removed on load
//   prefs.json.bak.tmp.<pid>  the backup being made, likewise
// Whatever moment a crash hits, each of the store and the backup names either the old or the new
// valid content, so a load always finds the last completed write or the one before it. Anything in
// the file that is not an object of 32-bit integers (a fraction, a string, 2147483648) makes the
// whole file corrupt, naming the field.
//
// Reads are served from memory (cheap enough for every frame); a write that would not change the
// file is skipped. Not thread-safe; one process per folder.
#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The file-system calls of the store, one virtual per POSIX call so that a test can make any
// single step fail (set errno and return -1, as the real call would). The path is passed along
// with every descriptor so that a fault can target one file.
class PrefsFileOps {
public:
    virtual ~PrefsFileOps() = default;
    virtual int Open(const std::string& path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* buffer, size_t size, const std::string& path);
    virtual ssize_t Write(int fd, const void* data, size_t size, const std::string& path);
    virtual int Fsync(int fd, const std::string& path);
    virtual int Close(int fd, const std::string& path);
    virtual int Link(const std::string& from, const std::string& to);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Unlink(const std::string& path);
    virtual int Mkdir(const std::string& path, mode_t mode);
};

class Prefs {
public:
    // Loads the store in `directory` (created, mode 0700, when missing).
    explicit Prefs(std::string directory);
    // The same through `ops` (fault-injection tests).
    Prefs(std::string directory, std::shared_ptr<PrefsFileOps> ops);
    // A store that never touches the disk.
    static std::unique_ptr<Prefs> InMemory();
    // $XDG_DATA_HOME/somnivore, falling back to ~/.local/share/somnivore. A relative
    // XDG_DATA_HOME is ignored, as the base-directory convention asks.
    static std::string DefaultDirectory();

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
    // Each of these writes the whole store through to disk before returning.
    void SetInt(const std::string& key, int value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    const std::string& Directory() const { return m_directory; }
    std::string FilePath() const;
    std::string BackupPath() const;
    // How the last load went: "file", "backup" or "empty".
    const std::string& LoadedFrom() const { return m_loadedFrom; }
    // Whether the last write reached the disk.
    bool LastWriteOk() const { return m_lastWriteOk; }
    const std::map<std::string, int>& Values() const { return m_values; }

private:
    Prefs() = default;
    struct ReadResult;
    void Load();
    void Save();
    void RemoveStrayTemporaries();
    ReadResult ReadStore(const std::string& path, bool syncIt);
    // 0 or the errno of the step that failed; a failure removes the partial file.
    int WriteDurably(const std::string& path, const std::string& text);
    int SyncDirectory();
    void WriteFailed(const std::string& path, const char* what, int error);

    std::string m_directory;
    bool m_inMemory = false;
    std::shared_ptr<PrefsFileOps> m_ops;
    std::map<std::string, int> m_values;
    std::string m_loadedFrom = "empty";
    bool m_lastWriteOk = true;
    bool m_diskMatches = false; // the store on disk holds exactly m_values
};

} // namespace engine
