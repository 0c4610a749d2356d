#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Context.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace {

using engine::LogLevel;

TEST(Log, LinesLandInTheBoundContextsJournalWithLevelTextAndFrame) {
    engine::Engine a, b;
    engine::Context::Scope scope(a.context());
    a.Frame(0.01);
    a.Frame(0.01);
    engine::Log::Debug("debug {}", 1);
    engine::Log::Info("Finished Game");
    engine::Log::Warn("{}: {}", "items.json", "unknown key");
    engine::Log::Error("error {:.1f}", 2.5);
    {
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
    EXPECT_EQ(a.context().Journal().Count("", 0, LogLevel::Warning), 2u);
    EXPECT_EQ(a.context().Journal().Count("", 3), 1u);
    ASSERT_EQ(b.context().Journal().Entries().size(), 1u);
    EXPECT_EQ(b.context().Journal().Entries()[0].text, "elsewhere");
}

TEST(Log, AContextWithoutAJournalKeepsNothingAndNoContextIsFine) {
    engine::Log::Info("no context bound"); // console only
    engine::Context quiet(engine::ContextOptions{1, false});
    engine::Context::Scope scope(quiet);
    engine::Log::Error("not kept");
    EXPECT_TRUE(quiet.Journal().Entries().empty());
}

} // namespace
