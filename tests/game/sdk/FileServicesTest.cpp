/*
 * Checks text files written and read back through FileServices, and that Runner can be run twice
 * yet leaves one ad manager.
 */
#include <gtest/gtest.h>

#include "game/sdk/AdsManager.hpp"
#include "game/sdk/FileServices.hpp"
#include "game/sdk/Runner.hpp"
#include "support/SdkFixture.hpp"

namespace {

using Quvel::FileServices;

class FileServicesTest : public test::SdkFixture {};

TEST_F(FileServicesTest, WritesAppendsAndReads) {
    const std::string path = (tempDir / "notes.txt").string();
    // A file that does not exist reads as empty text.
    EXPECT_EQ(FileServices::ReadContentFromTextFile(path), "");
    EXPECT_EQ(FileServices::ReadContentFromTextFile(path, "|"), "");
    ASSERT_TRUE(FileServices::WriteContentToTextFile(path, "one", false));
    ASSERT_TRUE(FileServices::WriteContentToTextFile(path, "two", true));
    EXPECT_EQ(FileServices::ReadContentFromTextFile(path), "one\ntwo\n");
    // The separator follows every line, the last one included.
    EXPECT_EQ(FileServices::ReadContentFromTextFile(path, "|"), "one|two|");
    // Without the append flag the earlier lines are replaced.
    ASSERT_TRUE(FileServices::WriteContentToTextFile(path, "three", false));
    EXPECT_EQ(FileServices::ReadContentFromTextFile(path), "three\n");
}

TEST_F(FileServicesTest, AFileThatCannotBeWrittenIsReported) {
    // The parent folders do not exist and are not created by the write.
    EXPECT_FALSE(
        FileServices::WriteContentToTextFile((tempDir / "no" / "such" / "dir.txt").string(), "x", false));
    EXPECT_EQ(LogCount("[FileServices] cannot write", 0, engine::LogLevel::Error), 1u);
}

TEST_F(FileServicesTest, RunnerStartsOneManager) {
    Quvel::Runner::Run();
    EXPECT_NE(scene().Find("[AdsManager]"), nullptr);
    // Run again before any frame has passed, so the first manager must already count.
    Quvel::Runner::Run();
    Frames(1);
    EXPECT_EQ(engine::FindObjectsOfType<Quvel::Ads::AdsManager>().size(), 1u);
}

} // namespace
