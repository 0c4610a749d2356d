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
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Prefs {
public:
    // Loads the store in `directory` (created when missing).
    explicit Prefs(std::string directory);
    // A store that never touches the disk.
    static std::unique_ptr<Prefs> InMemory();
    // $XDG_DATA_HOME/somnivore, falling back to ~/.local/share/somnivore.
    static std::string DefaultDirectory();

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int defaultValue = 0) const;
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
    void Load();
    void Save();

    std::string m_directory;
    bool m_inMemory = false;
    std::map<std::string, int> m_values;
    std::string m_loadedFrom = "empty";
    bool m_lastWriteOk = true;
};

}  // namespace engine
