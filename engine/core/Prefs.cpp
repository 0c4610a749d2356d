/*
 * Keeps integer preferences in memory and mirrors them to a JSON file with a backup beside it.
 * Load takes the store, then the backup, then an empty map. Each setter that changes something
 * calls Save, which writes the whole map to a temporary file and swaps it in by rename.
 * m_diskMatches links the two: it is true only after the main store was read or a save fully
 * succeeded, and while it is false even an unchanged value is written again. System calls on the
 * files go through m_ops, so another PrefsFileOps can stand in for them.
 */
#include "engine/core/Prefs.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/DataFile.hpp"
#include "engine/core/Log.hpp"

namespace engine {

// ---- file-system calls ----------------------------------------------------------------------------

int PrefsFileOps::Open(const std::string& path, int flags, mode_t mode) {
    return ::open(path.c_str(), flags, mode);
}
ssize_t PrefsFileOps::Read(int fd, void* buffer, size_t size, const std::string&) {
    return ::read(fd, buffer, size);
}
ssize_t PrefsFileOps::Write(int fd, const void* data, size_t size, const std::string&) {
    return ::write(fd, data, size);
}
int PrefsFileOps::Fsync(int fd, const std::string&) {
    return ::fsync(fd);
}
int PrefsFileOps::Close(int fd, const std::string&) {
    return ::close(fd);
}
int PrefsFileOps::Link(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str());
}
int PrefsFileOps::Rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}
int PrefsFileOps::Unlink(const std::string& path) {
    return ::unlink(path.c_str());
}
int PrefsFileOps::Mkdir(const std::string& path, mode_t mode) {
    return ::mkdir(path.c_str(), mode);
}

// ---- store ----------------------------------------------------------------------------------------

namespace {
// RemoveStrayTemporaries spells this infix out in its prefixes, so the two must change together.
constexpr const char* kTempInfix = ".tmp.";

std::string Reason(int error) {
    return std::strerror(error);
}

// Whether the process a temporary file is named after may still be writing it.
bool ProcessAlive(const std::string& pidText) {
    // Nine digits at most keeps the number within a 32-bit pid_t: 999999999 is below 2147483647.
    if (pidText.empty() || pidText.size() > 9 || pidText.find_first_not_of("0123456789") != std::string::npos)
        return false;
    pid_t pid = static_cast<pid_t>(std::stol(pidText));
    if (pid <= 0 || pid == ::getpid()) return false; // ours: this process has no write in progress
    // Signal 0 delivers nothing and only tests for the process; EPERM means it exists but belongs
    // to another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}
} // namespace

// `values` counts only when the state is Ok. `text` keeps the raw bytes, from which Save can make
// a backup copy.
struct Prefs::ReadResult {
    enum class State { Ok, Missing, Bad };
    State state = State::Missing;
    std::map<std::string, int> values;
    std::string text;
    std::string problem; // for Bad: the file, the place and the reason
};

Prefs::Prefs(std::string directory) : Prefs(std::move(directory), std::make_shared<PrefsFileOps>()) {}

Prefs::Prefs(std::string directory, std::shared_ptr<PrefsFileOps> ops)
    : m_directory(std::move(directory)), m_ops(std::move(ops)) {
    Load();
}

std::unique_ptr<Prefs> Prefs::InMemory() {
    // With m_inMemory set, Save returns at once, so setters change only the map.
    auto p = std::unique_ptr<Prefs>(new Prefs());
    p->m_inMemory = true;
    return p;
}

std::string Prefs::DefaultDirectory() {
    // Relative values are invalid by the base-directory convention: they would put the saves
    // wherever the game happened to be started.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') return std::string(x) + "/somnivore";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        // Without HOME the user database is asked, and the current folder is the last resort.
        const passwd* pw = ::getpwuid(::getuid());
        home = pw && pw->pw_dir && *pw->pw_dir ? pw->pw_dir : ".";
    }
    return std::string(home) + "/.local/share/somnivore";
}

bool Prefs::HasKey(const std::string& k) const {
    return m_values.count(k) != 0;
}

int Prefs::GetInt(const std::string& k, int d) const {
    auto it = m_values.find(k);
    return it == m_values.end() ? d : it->second;
}

void Prefs::SetInt(const std::string& k, int v) {
    auto it = m_values.find(k);
    // Skips the disk write only when the value is unchanged and the file is known to hold it;
    // after a failed save, setting the same value tries again.
    if (it != m_values.end() && it->second == v && m_diskMatches) return;
    m_values[k] = v;
    Save();
}

void Prefs::DeleteKey(const std::string& k) {
    // Deleting an absent key still saves when the disk is out of step with the map.
    if (m_values.count(k) == 0 && m_diskMatches) return;
    m_values.erase(k);
    Save();
}

void Prefs::DeleteAll() {
    if (m_values.empty() && m_diskMatches) return;
    m_values.clear();
    Save();
}

std::string Prefs::FilePath() const {
    return m_directory + "/prefs.json";
}
std::string Prefs::BackupPath() const {
    return m_directory + "/prefs.json.bak";
}

Prefs::ReadResult Prefs::ReadStore(const std::string& path, bool syncIt) {
    ReadResult r;
    int fd = m_ops->Open(path, O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        int e = errno;
        // Only a file that does not exist counts as Missing; other failures, such as denied
        // permission, are Bad and carry a reason.
        if (e == ENOENT) return r;
        r.state = ReadResult::State::Bad;
        r.problem = path + ": cannot be read: " + Reason(e);
        return r;
    }
    char buffer[4096];
    for (;;) {
        ssize_t n = m_ops->Read(fd, buffer, sizeof buffer, path);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because Close may overwrite errno.
            int e = errno;
            m_ops->Close(fd, path);
            r.state = ReadResult::State::Bad;
            r.problem = path + ": cannot be read: " + Reason(e);
            return r;
        }
        if (n == 0) break;
        // Tested before the append, so `text` never outgrows the limit; a file of exactly 8388608
        // bytes is still accepted.
        if (r.text.size() + static_cast<size_t>(n) > JsonLimits::kMaxBytes) {
            m_ops->Close(fd, path);
            r.state = ReadResult::State::Bad;
            r.problem = path + ": larger than " + std::to_string(JsonLimits::kMaxBytes) + " bytes";
            return r;
        }
        r.text.append(buffer, static_cast<size_t>(n));
    }
    // A file about to become the backup must be on disk itself, whoever wrote it.
    if (syncIt && m_ops->Fsync(fd, path) != 0) {
        int e = errno;
        m_ops->Close(fd, path);
        r.state = ReadResult::State::Bad;
        r.problem = path + ": cannot be synced: " + Reason(e);
        return r;
    }
    m_ops->Close(fd, path);
    try {
        DataFile file = DataFile::Parse(r.text, path);
        file.Root().ForEachMember([&](const std::string& key, DataReader& v) { v.Get(r.values[key]); });
        r.state = ReadResult::State::Ok;
    } catch (const DataError& e) {
        r.state = ReadResult::State::Bad;
        // A fault in a later member would otherwise leave the earlier ones behind as a partial
        // result.
        r.values.clear();
        r.problem = e.what();
    }
    return r;
}

void Prefs::RemoveStrayTemporaries() {
    namespace fs = std::filesystem;
    // The error code keeps an unreadable or absent folder from throwing: the loop just ends.
    std::error_code ec;
    for (fs::directory_iterator it(m_directory, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const char* prefix : {"prefs.json.tmp.", "prefs.json.bak.tmp."}) {
            if (name.rfind(prefix, 0) != 0) continue;
            // For "prefs.json.tmp.4242" the text after the prefix is "4242"; the file stays while
            // process 4242 exists. A suffix that is not a number counts as no process, so that
            // file goes.
            if (!ProcessAlive(name.substr(std::strlen(prefix))) && m_ops->Unlink(it->path().string()) == 0)
                Log::Info("{}: removed the leftover of an interrupted write", it->path().string());
            break;
        }
    }
}

void Prefs::Load() {
    // mkdir -p, private to the user.
    for (size_t slash = m_directory.find('/', 1);; slash = m_directory.find('/', slash + 1)) {
        std::string prefix = m_directory.substr(0, slash);
        if (!prefix.empty() && m_ops->Mkdir(prefix, 0700) != 0 && errno != EEXIST) {
            Log::Error("{}: cannot create the preferences folder: {}; changes will not be saved", prefix,
                       Reason(errno));
            break;
        }
        if (slash == std::string::npos) break;
    }
    RemoveStrayTemporaries();

    ReadResult store = ReadStore(FilePath(), false);
    if (store.state == ReadResult::State::Ok) {
        m_values = std::move(store.values);
        m_loadedFrom = "file";
        m_diskMatches = true;
        return;
    }
    // Stays false even when the backup loads, so the next setter or delete call rewrites the main
    // store.
    m_diskMatches = false;
    ReadResult backup = ReadStore(BackupPath(), false);
    const std::string storeProblem =
        store.state == ReadResult::State::Missing ? FilePath() + ": missing" : store.problem;
    if (backup.state == ReadResult::State::Ok) {
        m_values = std::move(backup.values);
        m_loadedFrom = "backup";
        Log::Warn("{}; using the backup", storeProblem);
        return;
    }
    m_values.clear();
    m_loadedFrom = "empty";
    if (store.state == ReadResult::State::Missing && backup.state == ReadResult::State::Missing) {
        Log::Info("{}: no saved preferences yet; starting empty", FilePath());
        return;
    }
    const std::string backupProblem =
        backup.state == ReadResult::State::Missing ? BackupPath() + ": missing" : backup.problem;
    Log::Error("{}; {}; starting with empty preferences", storeProblem, backupProblem);
}

// Returns 0 once the bytes are synced and the file closed, or else the errno of the first failure,
// with the partial file removed.
int Prefs::WriteDurably(const std::string& path, const std::string& text) {
    int fd = m_ops->Open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    int error = 0;
    // A write may take only part of the data: of 100 bytes, 60 may go first and the remaining 40
    // on the next pass.
    for (size_t done = 0; done < text.size() && !error;) {
        ssize_t n = m_ops->Write(fd, text.data() + done, text.size() - done, path);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            error = errno;
        else if (n == 0)
            error = EIO; // a regular file never accepts nothing without saying why
        else
            done += static_cast<size_t>(n);
    }
    if (!error && m_ops->Fsync(fd, path) != 0) error = errno;
    // close() can report a deferred write error (network file systems): it counts.
    if (m_ops->Close(fd, path) != 0 && !error) error = errno;
    if (error) m_ops->Unlink(path);
    return error;
}

// A rename changes the folder's entries, which syncing the files themselves does not cover.
// Returns 0 or an errno.
int Prefs::SyncDirectory() {
    int fd = m_ops->Open(m_directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return errno;
    int error = 0;
    // Some file systems cannot sync a directory (EINVAL); their renames are as durable as they get.
    if (m_ops->Fsync(fd, m_directory) != 0 && errno != EINVAL) error = errno;
    m_ops->Close(fd, m_directory);
    return error;
}

// The map keeps the new value, and clearing m_diskMatches makes the next setter retry. Save
// returns this call's void result to report and leave in one statement.
void Prefs::WriteFailed(const std::string& path, const char* what, int error) {
    m_lastWriteOk = false;
    m_diskMatches = false;
    Log::Error("{}: {}: {}; the saved preferences stay as they were", path, what, Reason(error));
}

// With a store holding a=1, SetInt("a", 2) puts 2 in the temporary file and keeps 1 under the
// temporary backup name; after both renames the store holds 2 and the backup 1. A failure before
// the store's rename leaves both old files in place.
void Prefs::Save() {
    if (m_inMemory) return;
    // Made an object explicitly so that an empty map is written as {} and not as null.
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : m_values)
        doc[key] = value;
    // The replace handler substitutes invalid UTF-8 in a key, where the default would throw.
    const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const std::string pid = std::to_string(::getpid());
    const std::string tmp = FilePath() + kTempInfix + pid;

    // 1. the new content, on disk under a temporary name
    if (int e = WriteDurably(tmp, text)) return WriteFailed(tmp, "cannot write", e);

    // 2. the current store, if it is a valid one, under a temporary backup name
    std::string backupTmp;
    // Read back from disk and not taken from the map, so only content that parses can become the
    // backup. When it is missing or bad, backupTmp stays empty and the existing backup is left
    // alone.
    ReadResult current = ReadStore(FilePath(), true);
    if (current.state == ReadResult::State::Ok) {
        backupTmp = BackupPath() + kTempInfix + pid;
        // link() refuses an existing name, which an earlier process with the same id may have
        // left.
        m_ops->Unlink(backupTmp);
        // The link gives the old content a second name, so it survives when the rename below takes
        // the store's name away.
        if (m_ops->Link(FilePath(), backupTmp) != 0) {
            // No hard links on this file system: a synced copy of the bytes just validated.
            if (int e = WriteDurably(backupTmp, current.text)) {
                m_ops->Unlink(tmp);
                return WriteFailed(backupTmp, "cannot write", e);
            }
        }
    } else if (current.state == ReadResult::State::Bad) {
        Log::Warn("{}; not used as the backup", current.problem);
    }

    // 3. the switch. Each rename replaces a name with valid, synced content, so whichever of them
    //    a crash lets through, the store or the backup holds the newest or the previous save.
    if (m_ops->Rename(tmp, FilePath()) != 0) {
        int e = errno;
        m_ops->Unlink(tmp);
        if (!backupTmp.empty()) m_ops->Unlink(backupTmp);
        return WriteFailed(FilePath(), "cannot be replaced", e);
    }
    // Only a warning, because the new store is already in place at this point.
    if (!backupTmp.empty() && m_ops->Rename(backupTmp, BackupPath()) != 0) {
        int e = errno;
        m_ops->Unlink(backupTmp);
        Log::Warn("{}: cannot be updated: {}; it keeps an older save", BackupPath(), Reason(e));
    }

    // 4. the renames themselves on disk
    if (int e = SyncDirectory()) {
        // The new content is in place, but marking it as unsaved makes the next setter write and
        // sync again.
        m_lastWriteOk = false;
        m_diskMatches = false;
        Log::Error("{}: cannot sync the folder: {}; the last change may not survive a crash", m_directory,
                   Reason(e));
        return;
    }
    m_lastWriteOk = true;
    m_diskMatches = true;
}

} // namespace engine
