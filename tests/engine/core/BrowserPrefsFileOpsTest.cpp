/*
 * Checks when BrowserPrefsFileOps reports a persist while Prefs saves into a real temporary
 * folder. The callback handed to the file operations copies the folder's contents into PersistLog,
 * so each snapshot shows what was on disk at that moment. The tests then compare the number of
 * snapshots and their files with the writes made.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/BrowserPrefsFileOps.hpp"
#include "engine/core/Prefs.hpp"

namespace {

namespace fs = std::filesystem;

// What the browser's database would receive: the folder's files at each persist.
struct PersistLog {
    std::string dir;
    std::vector<std::vector<std::pair<std::string, std::string>>> snapshots;

    // The sort is needed because directory iteration has no set order; with it, prefs.json comes
    // before prefs.json.bak.
    void Snapshot() {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& e : fs::directory_iterator(dir)) {
            std::ifstream in(e.path(), std::ios::binary);
            std::ostringstream ss;
            ss << in.rdbuf();
            files.emplace_back(e.path().filename().string(), ss.str());
        }
        std::sort(files.begin(), files.end());
        snapshots.push_back(std::move(files));
    }
};

class BrowserPrefs : public ::testing::Test {
protected:
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and it
    // creates the folder under that unique name.
    BrowserPrefs() {
        std::string pattern = (fs::path(::testing::TempDir()) / "browserprefsXXXXXX").string();
        log.dir = ::mkdtemp(pattern.data());
    }
    ~BrowserPrefs() override { fs::remove_all(log.dir); }
    // The callback captures the fixture by pointer, so the returned object must not be used after
    // the fixture is gone.
    std::shared_ptr<engine::BrowserPrefsFileOps> Ops() {
        return std::make_shared<engine::BrowserPrefsFileOps>([this] { log.Snapshot(); });
    }
    PersistLog log;
};

TEST_F(BrowserPrefs, EachCompletedWriteIsPersistedOnceWithTheWholeNewStoreAndNoTemporaries) {
    engine::Prefs p(log.dir, Ops());
    EXPECT_TRUE(log.snapshots.empty()); // loading writes nothing
    p.SetInt("hearts", 4);
    p.SetInt("hearts", 4); // unchanged: no write, nothing to persist
    p.SetInt("currentTimePlay", 30);
    // Three calls make two writes. The first snapshot's first file, prefs.json with hearts alone,
    // must equal the backup in the second.
    ASSERT_EQ(log.snapshots.size(), 2u);
    const auto& last = log.snapshots.back();
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].first, "prefs.json");
    EXPECT_NE(last[0].second.find("\"currentTimePlay\": 30"), std::string::npos) << last[0].second;
    EXPECT_NE(last[0].second.find("\"hearts\": 4"), std::string::npos) << last[0].second;
    EXPECT_EQ(last[1].first, "prefs.json.bak");
    EXPECT_EQ(last[1].second, log.snapshots.front()[0].second); // the previous save is the backup

    // What a reload restores from the database is the store as persisted.
    engine::Prefs reloaded(log.dir, Ops());
    EXPECT_EQ(reloaded.LoadedFrom(), "file");
    EXPECT_EQ(reloaded.GetInt("hearts"), 4);
    EXPECT_EQ(reloaded.GetInt("currentTimePlay"), 30);
}

TEST_F(BrowserPrefs, AFailedWritePersistsNothing) {
    engine::Prefs p(log.dir, Ops());
    p.SetInt("hearts", 5);
    ASSERT_EQ(log.snapshots.size(), 1u);
    fs::remove_all(log.dir); // the folder is gone: the temporary file cannot be created
    p.SetInt("hearts", 4);
    EXPECT_FALSE(p.LastWriteOk());
    // The count stays at 1, from the successful save before the folder was removed.
    EXPECT_EQ(log.snapshots.size(), 1u);
}

} // namespace
