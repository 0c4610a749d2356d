/*
 * Tests the preference store against real files in a temporary folder, from plain round trips to a
 * writer process killed in the middle of its work. A test usually puts files in place, builds a
 * Prefs on the folder, changes a value, and then compares the bytes of prefs.json and
 * prefs.json.bak with snapshots taken before. Messages are read from the journal of the fixture's
 * context, starting at a mark so that earlier cases do not count. Write faults come from
 * FaultyOps, which Prefs calls for its file operations and which is armed only after loading. A
 * second Prefs on the same folder then shows what really reached the disk.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Context.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"
#include "engine/core/Random.hpp"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::Prefs;

// A file that cannot be opened gives nullopt and an empty file gives an empty string, so comparing
// two snapshots also notices a file that appeared or vanished.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The stream is a temporary that closes at the end of the statement, so the text is in the file
// before a Prefs opens it. The folder must exist already.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Gives each test its own folder and a bound context whose journal collects what Prefs logs. The
// folder is removed with everything in it when the test ends.
class PrefsStore : public ::testing::Test {
protected:
    PrefsStore() {
        // mkdtemp replaces the X characters in place, so it needs a writable buffer and not a
        // constant.
        std::string pattern = (fs::path(::testing::TempDir()) / "prefsXXXXXX").string();
        dir = ::mkdtemp(pattern.data());
    }
    ~PrefsStore() override { fs::remove_all(dir); }

    std::string Store() const { return dir + "/prefs.json"; }
    std::string Backup() const { return dir + "/prefs.json.bak"; }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        // Directory iteration has no defined order; sorting makes the list comparable with the
        // expected names.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Every line logged at `level` since `from`, joined.
    std::string Logged(LogLevel level, size_t from = 0) {
        std::string out;
        const auto& entries = context.Journal().Entries();
        for (size_t i = from; i < entries.size(); ++i)
            if (entries[i].level == level) out += entries[i].text + "\n";
        return out;
    }
    // Taken before an action and passed to Logged as `from`, this limits a search to the lines the
    // action caused.
    size_t JournalSize() { return context.Journal().Entries().size(); }

    engine::Context context;
    // Declared after the context because members are destroyed in reverse order: the scope has to
    // unbind before the context it refers to goes away.
    engine::Context::Scope scope{context};
    std::string dir;
};

TEST_F(PrefsStore, ValuesSurviveAReloadAndEveryChangeIsWrittenThrough) {
    // Neither a nor b exists yet, so the store has to create the whole path itself.
    const std::string nested = dir + "/a/b";
    {
        Prefs p(nested);
        EXPECT_EQ(p.LoadedFrom(), "empty");
        p.SetInt("currentTimePlay", 3);
        p.SetInt("dateTimeNow", 1700000000);
        // This is the smallest 32-bit integer, written as a subtraction because 2147483648 alone
        // does not fit an int.
        p.SetInt("negative", -2147483647 - 1);
        p.SetInt("gone", 1);
        p.DeleteKey("gone");
        EXPECT_TRUE(p.LastWriteOk());
    }
    // The folder that Prefs created must be open to its owner only, with no group or other bits.
    EXPECT_EQ(fs::status(nested).permissions() & fs::perms::all, fs::perms::owner_all);
    Prefs q(nested);
    EXPECT_EQ(q.LoadedFrom(), "file");
    EXPECT_EQ(q.Values(),
              (std::map<std::string, int>{
                  {"currentTimePlay", 3}, {"dateTimeNow", 1700000000}, {"negative", -2147483647 - 1}}));
    EXPECT_FALSE(q.HasKey("gone"));
    EXPECT_EQ(q.GetInt("gone", 7), 7);
    q.DeleteAll();
    EXPECT_TRUE(Prefs(nested).Values().empty());
}

// Load-time faults: what a crash, a truncation or a bad edit leaves behind, and what loads from it.
// After the load, one more write must keep a valid backup and never promote a bad store to it.
TEST_F(PrefsStore, LoadFallsBackFromStoreToBackupToEmptyAndSaysWhy) {
    const std::string good = "{\n  \"a\": 5\n}\n";
    const std::string older = "{\n  \"a\": 4\n}\n";
    // Files to put in place before the load, and what must be seen after it. An absent `a` means
    // the key must not exist at all, which is different from holding 0.
    struct Case {
        const char* name;
        std::optional<std::string> store, backup;
        std::vector<std::pair<std::string, std::string>> extraFiles;
        const char* loadedFrom;
        std::optional<int> a;
        LogLevel level;
        std::vector<std::string> logged; // each must appear in one line at `level`
        std::vector<std::string> filesAfterLoad;
    };
    // In the truncated case the first seven characters are the brace, the line break, two spaces
    // and the quoted key. Five of them are on line two, so the input ends at 2:6. The suffix of a
    // temporary file decides its fate: the ones ending in 4194999 are removed as leftovers, while
    // the one ending in 1 stays as a live writer's.
    const Case cases[] = {
        {"crash before the rename",
         good,
         older,
         {{"prefs.json.tmp.4194999", "{\"a\": 6"}, {"prefs.json.bak.tmp.4194999", "garbage"}},
         "file",
         5,
         LogLevel::Info,
         {"prefs.json.tmp.4194999: removed the leftover of an interrupted write",
          "prefs.json.bak.tmp.4194999: removed the leftover of an interrupted write"},
         {"prefs.json", "prefs.json.bak"}},
        {"a live writer's temporary file is left alone",
         good,
         std::nullopt,
         {{"prefs.json.tmp.1", "{"}},
         "file",
         5,
         LogLevel::Info,
         {},
         {"prefs.json", "prefs.json.tmp.1"}},
        {"truncated store",
         good.substr(0, 7),
         older,
         {},
         "backup",
         4,
         LogLevel::Warning,
         {"prefs.json:2:6: syntax error: unexpected end of input; expected ':'; using the backup"},
         {"prefs.json", "prefs.json.bak"}},
        {"empty store file",
         "",
         older,
         {},
         "backup",
         4,
         LogLevel::Warning,
         {"prefs.json:1:1: syntax error: unexpected end of input"},
         {"prefs.json", "prefs.json.bak"}},
        {"corrupt store with a good backup",
         "{\"a\": 5, \"b\": \"x\"}",
         older,
         {},
         "backup",
         4,
         LogLevel::Warning,
         {"prefs.json: /b: expected an integer, got \"x\"; using the backup"},
         {"prefs.json", "prefs.json.bak"}},
        {"store missing, backup good",
         std::nullopt,
         older,
         {},
         "backup",
         4,
         LogLevel::Warning,
         {"prefs.json: missing; using the backup"},
         {"prefs.json.bak"}},
        {"both missing",
         std::nullopt,
         std::nullopt,
         {},
         "empty",
         std::nullopt,
         LogLevel::Info,
         {"prefs.json: no saved preferences yet; starting empty"},
         {}},
        {"both corrupt",
         "[1, 2]",
         "{\"a\": 1.5}",
         {},
         "empty",
         std::nullopt,
         LogLevel::Error,
         {"prefs.json: top level: expected an object, got an array; ",
          "prefs.json.bak: /a: expected an integer, got 1.5; starting with empty preferences"},
         {"prefs.json", "prefs.json.bak"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is rebuilt for each case, since the write at the end of the previous one left
        // a store and perhaps a backup.
        fs::remove_all(dir);
        fs::create_directory(dir);
        if (c.store) WriteFile(Store(), *c.store);
        if (c.backup) WriteFile(Backup(), *c.backup);
        for (const auto& [name, text] : c.extraFiles)
            WriteFile(dir + "/" + name, text);
        // Read before the Prefs exists, so the later comparison is with the bytes put in place
        // here and not with anything the load or the write did.
        const std::optional<std::string> storeBefore = ReadFile(Store()), backupBefore = ReadFile(Backup());
        size_t mark = JournalSize();

        Prefs p(dir);
        EXPECT_EQ(p.LoadedFrom(), c.loadedFrom);
        EXPECT_EQ(p.HasKey("a"), c.a.has_value());
        if (c.a) {
            EXPECT_EQ(p.GetInt("a"), *c.a);
        }
        for (const std::string& needle : c.logged)
            EXPECT_NE(Logged(c.level, mark).find(needle), std::string::npos) << needle << "\nin:\n"
                                                                             << Logged(c.level, mark);
        // Loading from the backup does not recreate the store: with the store missing, only
        // prefs.json.bak is there until the next write.
        EXPECT_EQ(Files(), c.filesAfterLoad);

        p.SetInt("b", 9);
        ASSERT_TRUE(p.LastWriteOk());
        // Only a store that loaded may become the backup; otherwise the backup stays as it was.
        EXPECT_EQ(ReadFile(Backup()), std::string(c.loadedFrom) == "file" ? storeBefore : backupBefore);
        Prefs reloaded(dir);
        EXPECT_EQ(reloaded.LoadedFrom(), "file");
        EXPECT_EQ(reloaded.Values(), p.Values());
    }
}

TEST_F(PrefsStore, FieldsOtherThan32BitIntegersMakeTheFileCorruptNamingTheField) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // The first two values lie one step outside the 32-bit range on either side. A whole number
    // written as 3.0 is refused too, so the spelling counts and not just the value.
    const Case cases[] = {
        {R"({"a": 2147483648})", "/a: expected a 32-bit integer, got 2147483648"},
        {R"({"a": -2147483649})", "/a: expected a 32-bit integer, got -2147483649"},
        {R"({"a": 3.0})", "/a: expected an integer, got 3.0"},
        {R"({"a": "3"})", R"(/a: expected an integer, got "3")"},
        {R"({"a": true})", "/a: expected an integer, got true"},
        {R"({"a": null})", "/a: expected an integer, got null"},
        {R"({"a": {"b": 1}})", "/a: expected an integer, got an object"},
        {R"({"a": 1, "a": 2})", "/a: duplicate key"},
        {R"("text")", "top level: expected an object, got a string"},
        // Once an exception of the JSON library or a stack overflow in other loaders.
        {R"({"a": 1e999})", ":1:11: number out of range: 1e999"},
        {"deep", "/a/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/"
                 "0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0/0: nested deeper than 64 levels"},
        {"huge", "larger than 8388608 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Two names stand for texts too long to spell out: 80000 nested arrays, and 9437184
        // spaces, which is more than the limit of 8388608 bytes.
        const std::string text = std::string(c.text) == "deep"
                                     ? "{\"a\": " + std::string(80000, '[') + std::string(80000, ']') + "}"
                                 : std::string(c.text) == "huge"
                                     ? "{\"a\": 1" + std::string(9 << 20, ' ') + "}"
                                     : std::string(c.text);
        WriteFile(Store(), text);
        size_t mark = JournalSize();
        Prefs p(dir);
        // There is no backup in this folder, so a corrupt store leaves nothing to load and the
        // reason is logged as an error, not as a warning.
        EXPECT_EQ(p.LoadedFrom(), "empty");
        EXPECT_TRUE(p.Values().empty());
        // A reason starting with a colon is a position that follows the file name directly, as in
        // prefs.json:1:11, where column 11 is the last digit of 1e999. Other reasons are set off
        // by a colon and a space.
        EXPECT_NE(Logged(LogLevel::Error, mark)
                      .find(std::string("prefs.json") + (c.reason[0] == ':' ? "" : ": ") + c.reason),
                  std::string::npos)
            << Logged(LogLevel::Error, mark);
    }
}

// ---- write faults -----------------------------------------------------------------------------------

enum class Op { Open, Write, Fsync, Close, Link, Rename };

// Makes one kind of call fail for the paths `target` accepts (for Rename: the source path).
class FaultyOps : public engine::PrefsFileOps {
public:
    // No call fails until both this and `target` are set, so a Prefs can load through this object
    // before the fault is armed.
    std::optional<Op> failing;
    std::function<bool(const std::string&)> target;
    int error = EIO;
    // Counts attempts, including those that are then made to fail.
    int renames = 0;

    int Open(const std::string& path, int flags, mode_t mode) override {
        if (Hit(Op::Open, path)) return Fail();
        return PrefsFileOps::Open(path, flags, mode);
    }
    // The first matching call writes half of the data and reports that count, as a short write
    // does. The caller has to come back for the rest, and that call fails.
    ssize_t Write(int fd, const void* data, size_t size, const std::string& path) override {
        if (Hit(Op::Write, path)) {
            // A filling disk takes part of the data before it refuses the rest.
            if (!m_partial && size > 1) {
                // Stays set for the life of the object, so there is one short write and each later
                // hit fails at once.
                m_partial = true;
                return PrefsFileOps::Write(fd, data, size / 2, path);
            }
            return Fail();
        }
        return PrefsFileOps::Write(fd, data, size, path);
    }
    int Fsync(int fd, const std::string& path) override {
        if (Hit(Op::Fsync, path)) return Fail();
        return PrefsFileOps::Fsync(fd, path);
    }
    int Close(int fd, const std::string& path) override {
        // The descriptor is really closed before the failure is reported; otherwise each simulated
        // fault would leak one.
        int r = PrefsFileOps::Close(fd, path);
        if (Hit(Op::Close, path)) return Fail();
        return r;
    }
    int Link(const std::string& from, const std::string& to) override {
        // Matched by the source path as well, which is why the case without hard links targets
        // prefs.json.
        if (Hit(Op::Link, from)) return Fail();
        return PrefsFileOps::Link(from, to);
    }
    int Rename(const std::string& from, const std::string& to) override {
        ++renames;
        if (Hit(Op::Rename, from)) return Fail();
        return PrefsFileOps::Rename(from, to);
    }

private:
    // An empty `failing` compares unequal to every operation, so resetting it turns the fault off
    // while the target stays in place.
    bool Hit(Op op, const std::string& path) const { return failing == op && target && target(path); }
    int Fail() const {
        // Set right before returning, with no call in between that could overwrite it; the test
        // expects the text for this number in the log.
        errno = error;
        return -1;
    }
    bool m_partial = false;
};

// Searching backwards from position 0 can match only at the start, so this is a prefix test.
// Temporary names end in a varying suffix, hence no exact match. The prefix prefs.json.tmp. does
// not match prefs.json.bak.tmp., so the two temporary files can be made to fail separately.
std::function<bool(const std::string&)> NameStarts(std::string prefix) {
    return [prefix](const std::string& p) { return fs::path(p).filename().string().rfind(prefix, 0) == 0; };
}
// Needed for the store itself, because its name is also the beginning of the backup's and the
// temporary files' names.
std::function<bool(const std::string&)> NameIs(std::string name) {
    return [name](const std::string& p) { return fs::path(p).filename().string() == name; };
}

TEST_F(PrefsStore, AFailedWriteLeavesBothFilesAsTheyWereAndIsRetried) {
    // The two change flags say which files may differ after the write, and `ok` is the expected
    // LastWriteOk. They are independent: a backup that cannot be updated still counts as a
    // successful write, while an unsynced folder counts as a failure although both files have
    // changed.
    struct Case {
        const char* name;
        Op op;
        std::function<bool(const std::string&)> target;
        int error;
        bool storeChanges, backupChanges, ok;
        LogLevel level;
        const char* logged; // followed by strerror(error) in the same line
    };
    const std::string folder = dir;
    // Compares the whole path, since the sync of the folder is called with the folder and not with
    // a file in it.
    auto theFolder = [folder](const std::string& p) { return p == folder; };
    const Case cases[] = {
        {"temporary file cannot be created", Op::Open, NameStarts("prefs.json.tmp."), EACCES, false, false,
         false, LogLevel::Error, "prefs.json.tmp."},
        {"disk fills while writing", Op::Write, NameStarts("prefs.json.tmp."), ENOSPC, false, false, false,
         LogLevel::Error, "prefs.json.tmp."},
        {"temporary file cannot be synced", Op::Fsync, NameStarts("prefs.json.tmp."), EIO, false, false,
         false, LogLevel::Error, "prefs.json.tmp."},
        {"temporary file reports a deferred error on close", Op::Close, NameStarts("prefs.json.tmp."), EIO,
         false, false, false, LogLevel::Error, "prefs.json.tmp."},
        {"no hard links: the backup is a copy", Op::Link, NameIs("prefs.json"), EPERM, true, true, true,
         LogLevel::Error, nullptr},
        {"rename over the store fails", Op::Rename, NameStarts("prefs.json.tmp."), EROFS, false, false, false,
         LogLevel::Error, "prefs.json: cannot be replaced: "},
        {"backup cannot be renamed", Op::Rename, NameStarts("prefs.json.bak.tmp."), EIO, true, false, true,
         LogLevel::Warning, "prefs.json.bak: cannot be updated: "},
        {"current store cannot be synced: not made the backup", Op::Fsync, NameIs("prefs.json"), EIO, true,
         false, true, LogLevel::Warning, "prefs.json: cannot be synced: "},
        {"folder cannot be synced", Op::Fsync, theFolder, EIO, true, true, false, LogLevel::Error,
         "cannot sync the folder: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(dir);
        fs::create_directory(dir);
        {
            Prefs seed(dir);
            // It takes two writes to get a backup, because the first one finds no store to keep.
            seed.SetInt("a", 0);
            seed.SetInt("a", 1); // store {"a": 1}, backup {"a": 0}
        }
        const std::optional<std::string> storeBefore = ReadFile(Store()), backupBefore = ReadFile(Backup());
        ASSERT_TRUE(storeBefore && backupBefore);

        auto ops = std::make_shared<FaultyOps>();
        // Built while no fault is armed, so loading succeeds and the fault can strike only the
        // write below.
        Prefs p(dir, ops);
        ops->failing = c.op;
        ops->target = c.target;
        ops->error = c.error;
        size_t mark = JournalSize();
        // Undisturbed, this turns the store into 2 and the backup into 1; each case says which of
        // the two steps must still happen.
        p.SetInt("a", 2);

        EXPECT_EQ(p.GetInt("a"), 2); // memory keeps the new value either way
        EXPECT_EQ(p.LastWriteOk(), c.ok);
        EXPECT_EQ(ReadFile(Store()) != storeBefore, c.storeChanges);
        EXPECT_EQ(ReadFile(Backup()) != backupBefore, c.backupChanges);
        if (c.backupChanges) {
            // A backup that changed must be the previous store byte for byte, even where it was
            // copied instead of linked.
            EXPECT_EQ(ReadFile(Backup()), storeBefore);
        }
        // No temporary file may remain, whichever step failed.
        EXPECT_EQ(Files(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
        if (c.logged) {
            std::string lines = Logged(c.level, mark);
            std::string expected = std::string(c.logged);
            EXPECT_NE(lines.find(expected), std::string::npos) << lines;
            EXPECT_NE(lines.find(std::strerror(c.error)), std::string::npos) << lines;
            EXPECT_NE(lines.find(dir), std::string::npos) << lines;
        } else {
            // Falling back to a copy is normal operation, so it must not produce a warning or an
            // error.
            EXPECT_EQ(Logged(LogLevel::Error, mark) + Logged(LogLevel::Warning, mark), "");
        }

        // The same value again once the disk recovers: a failed write must not count as saved.
        ops->failing.reset();
        // In the folder case the store already holds 2, yet LastWriteOk must still go from false
        // to true here.
        p.SetInt("a", 2);
        EXPECT_TRUE(p.LastWriteOk());
        Prefs reloaded(dir);
        EXPECT_EQ(reloaded.LoadedFrom(), "file");
        EXPECT_EQ(reloaded.GetInt("a"), 2);
    }
}

// Renames serve as the evidence of a write, since replacing the store needs at least one.
TEST_F(PrefsStore, WritesThatChangeNothingAreSkipped) {
    auto ops = std::make_shared<FaultyOps>();
    Prefs p(dir, ops);
    // Storing 0 under a key that does not exist is a change, because the key itself is new.
    p.SetInt("is24hFree", 0);
    // Only compared with itself later: how many renames one write takes is left open, as the
    // backup is renamed too.
    int afterFirst = ops->renames;
    EXPECT_GT(afterFirst, 0);
    p.SetInt("is24hFree", 0);
    p.DeleteKey("missing");
    EXPECT_EQ(ops->renames, afterFirst);
}

TEST_F(PrefsStore, InMemoryStoreKeepsValuesWithoutAFolder) {
    auto p = Prefs::InMemory();
    p->SetInt("a", 1);
    EXPECT_EQ(p->GetInt("a"), 1);
    // Without a folder there is no write that could fail, so LastWriteOk is true even after a
    // change.
    EXPECT_TRUE(p->Directory().empty());
    EXPECT_TRUE(p->LastWriteOk());
}

TEST_F(PrefsStore, DefaultDirectoryFollowsTheBaseDirectoryConvention) {
    struct Case {
        const char* xdg; // nullptr: unset
        const char* expected;
    };
    // Only an absolute XDG_DATA_HOME is used; with a relative one or none the folder falls back to
    // .local/share under HOME.
    const Case cases[] = {
        {"/data/xdg", "/data/xdg/somnivore"},
        {nullptr, "/home/tester/.local/share/somnivore"},
        {"", "/home/tester/.local/share/somnivore"},
        {"relative/dir", "/home/tester/.local/share/somnivore"},
    };
    // Copied into strings before the first setenv, which may invalidate the pointers getenv
    // returned. The optional keeps an unset variable apart from one that is set, so it can be
    // unset again.
    std::optional<std::string> savedXdg, savedHome;
    if (const char* v = std::getenv("XDG_DATA_HOME")) savedXdg = v;
    if (const char* v = std::getenv("HOME")) savedHome = v;
    ::setenv("HOME", "/home/tester", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        // A non-fatal check on purpose: an ASSERT would leave the function here and skip restoring
        // the environment for later tests.
        EXPECT_EQ(Prefs::DefaultDirectory(), c.expected);
    }
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    };
    restore("XDG_DATA_HOME", savedXdg);
    restore("HOME", savedHome);
}

// A real crash at a random moment: a child process writes increasing values as fast as it can and
// reports each completed write through a pipe; it is killed at a random moment, and the store must
// then hold the last value it completed or the one it was writing: never less, never empty.
TEST_F(PrefsStore, WriterKilledAtRandomMomentsLeavesItsLastCompletedWrite) {
    constexpr int kIterations = 120;
    // The fixed seed repeats the sequence of delays, though not the point in the writer's work at
    // which each kill lands.
    engine::Random rng(20240611);
    // The folder is kept between iterations, so the counter goes on rising and each new child
    // continues from what the previous one left.
    int last = 0;
    int inFlightLanded = 0, fromBackup = 0;
    for (int iteration = 0; iteration < kIterations; ++iteration) {
        SCOPED_TRACE(iteration);
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            // The child never returns into the test: it loops until killed or leaves through
            // _exit, which skips the fixture's destructor and so keeps the shared folder from
            // being deleted.
            Prefs writer(dir);
            for (int v = writer.GetInt("counter");;) {
                writer.SetInt("counter", ++v);
                if (!writer.LastWriteOk()) ::_exit(3);
                // A value enters the pipe only after its write succeeded, so what the parent reads
                // is a lower bound for the store. A kill between the two steps leaves the store
                // one ahead of the pipe.
                if (::write(fds[1], &v, sizeof v) != sizeof v) ::_exit(4);
            }
        }
        ::close(fds[1]);
        // The kill falls at a random moment after the child's first completed write: on a loaded
        // machine the child may otherwise not have started writing within the wait at all.
        int completed = last, v = 0;
        if (::read(fds[0], &v, sizeof v) == sizeof v) completed = std::max(completed, v);
        ::usleep(static_cast<useconds_t>(rng.Range(0, 3000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Death by signal shows the child was still writing. Exit code 3 would mean a failed store
        // write and 4 a failed report.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with " << WEXITSTATUS(status);

        // Drains the reports sent before the kill. The loop ends because the child is dead and the
        // parent closed its own write end; with that end still open the read would block forever.
        while (::read(fds[0], &v, sizeof v) == sizeof v)
            completed = std::max(completed, v);
        ::close(fds[0]);

        Prefs loaded(dir);
        if (completed > 0) {
            ASSERT_TRUE(loaded.HasKey("counter")) << "loaded from " << loaded.LoadedFrom();
        }
        int now = loaded.GetInt("counter");
        // If 41 is the last value reported, the store may hold 41, or 42 when the write in
        // progress got through. Anything lower is a lost write.
        ASSERT_GE(now, completed);
        ASSERT_LE(now, completed + 1);
        inFlightLanded += now == completed + 1;
        fromBackup += loaded.LoadedFrom() == "backup";
        // Takes what the store holds and not what was reported, because the next child starts
        // counting from there.
        last = now;
    }
    EXPECT_GT(last, 0);
    // These counts depend on timing, so they go into the test report without being checked.
    RecordProperty("writes", last);
    RecordProperty("inFlightLanded", inFlightLanded);
    RecordProperty("fromBackup", fromBackup);
}

} // namespace
