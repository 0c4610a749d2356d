/*
 * Checks the two places a log line can be read back from: the journal of the bound context and a
 * log file on disk. The journal tests log through the static Log calls and then inspect the
 * context, so the Scope that is alive at the moment of the call decides which journal receives the
 * line. The file test keeps the order open, log, read, close, because the open file belongs to the
 * static Log interface and not to a context.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Context.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace {

using engine::LogLevel;

TEST(Log, LinesLandInTheBoundContextsJournalWithLevelTextAndFrame) {
    engine::Engine a, b;
    engine::Context::Scope scope(a.context());
    // Two frames run before the first line and none between the lines, so each entry of this
    // context must carry frame 2.
    a.Frame(0.01);
    a.Frame(0.01);
    engine::Log::Debug("debug {}", 1);
    engine::Log::Info("Finished Game");
    engine::Log::Warn("{}: {}", "items.json", "unknown key");
    engine::Log::Error("error {:.1f}", 2.5);
    {
        // The nested scope redirects logging to b until the block ends; a must still hold exactly
        // four entries afterwards.
        engine::Context::Scope other(b.context());
        engine::Log::Info("elsewhere");
    }
    const auto& entries = a.context().Journal().Entries();
    ASSERT_EQ(entries.size(), 4u);
    struct Expected {
        LogLevel level;
        const char* text;
    };
    const Expected expected[] = {{LogLevel::Debug, "debug 1"},
                                 {LogLevel::Info, "Finished Game"},
                                 {LogLevel::Warning, "items.json: unknown key"},
                                 {LogLevel::Error, "error 2.5"}};
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].level, expected[i].level);
        EXPECT_EQ(entries[i].text, expected[i].text);
        EXPECT_EQ(entries[i].frame, 2u);
    }
    EXPECT_EQ(a.context().Journal().Count("Finished Game"), 1u);
    // The level is a minimum and not an exact match: the warning and the error both count, which
    // gives 2.
    EXPECT_EQ(a.context().Journal().Count("", 0, LogLevel::Warning), 2u);
    // The second argument is the index to start from, so starting at 3 leaves one of the four
    // entries.
    EXPECT_EQ(a.context().Journal().Count("", 3), 1u);
    ASSERT_EQ(b.context().Journal().Entries().size(), 1u);
    EXPECT_EQ(b.context().Journal().Entries()[0].text, "elsewhere");
}

TEST(Log, AContextWithoutAJournalKeepsNothingAndNoContextIsFine) {
    engine::Log::Info("no context bound"); // console only
    // The false is what leaves this context without a journal; Journal() can still be called and
    // has no entries.
    engine::Context quiet(engine::ContextOptions{1, false});
    engine::Context::Scope scope(quiet);
    engine::Log::Error("not kept");
    EXPECT_TRUE(quiet.Journal().Entries().empty());
}

// The log file is read back by a second handle while the first is still open, as a crash would leave it.
std::string FileText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(Log, TheFileHoldsAWarningAsSoonAsItIsLoggedAndOtherLinesWithinTheFlushInterval) {
    // The clock reading keeps a file left by an earlier failed run from satisfying the searches
    // below.
    const auto path =
        std::filesystem::temp_directory_path() /
        ("somnivore-logtest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".log");
    engine::Log::OpenFile(path.string());
    engine::Log::Info("an ordinary line");
    engine::Log::Warn("the ghost broke the bed");
    // A warning flushes everything before it too.
    std::string text = FileText(path);
    EXPECT_NE(text.find("the ghost broke the bed"), std::string::npos) << text;
    EXPECT_NE(text.find("an ordinary line"), std::string::npos) << text;

    engine::Log::Info("a quiet line after it");
    // The flusher runs every second; give it a generous margin on a loaded machine.
    const auto deadline = std::chrono::steady_clock::now() + engine::Log::kFileFlushInterval * 5;
    // Each pass reopens the file, and the loop also ends at the deadline, so the check after it is
    // what reports a line that did not arrive.
    while (FileText(path).find("a quiet line after it") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_NE(FileText(path).find("a quiet line after it"), std::string::npos);

    engine::Log::CloseFile();
    engine::Log::Info("not in the file");
    EXPECT_EQ(FileText(path).find("not in the file"), std::string::npos);
    std::filesystem::remove(path);
}

} // namespace
