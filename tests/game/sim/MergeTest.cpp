/*
 * Checks that match reports, written as JSON lines, can be summarised in pieces. Real matches
 * supply the lines, each paired with a label for its place, and BatchSummary::OfLines either
 * returns a summary or fills the error text. Good input must give the same summary in any order;
 * bad input must be refused with a message that names the trouble.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/sim/BatchRunner.hpp"
#include "game/sim/BatchSummary.hpp"
#include "tests/game/sim/SimScenes.hpp"

namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// The JSON keeps its wall-clock fields here, so the summaries are compared without them.
Lines ReportLines(const sim::MatchOptions& o, int runs) {
    Lines lines;
    for (const sim::MatchReport& r : sim::BatchRunner::Run(o, runs, 2, simtest::RegisterMatchScenes, {}))
        lines.push_back({"run", r.ToJson().dump()});
    return lines;
}

// Shards of a batch, merged in any order, summarise to the batch's own summary (either mode).
TEST(Merge, ShardsMergedInAnyOrderGiveTheBatchsSummary) {
    for (const sim::MatchOptions& o :
         {simtest::GhostOptions("hunter", 1, 5), simtest::Options("greedy", 2, 5)}) {
        // Seeds 5 to 8. The shards below bring them as 7, 8, 5, 6, so the first seed has to be the
        // smallest, not the first one read.
        const Lines all = ReportLines(o, 4);
        std::string error;
        const auto whole = sim::BatchSummary::OfLines(all, error);
        ASSERT_TRUE(whole) << error;
        EXPECT_EQ(whole->runs, 4);
        EXPECT_EQ(whole->firstSeed, 5u);
        // Two shards, the later seeds first, with the batch's summary line and a blank line among them.
        Lines shards{all[2], all[3], {"s1", R"({"summary":{"runs":2}})"}, {"s1", ""}, all[0], all[1]};
        const auto merged = sim::BatchSummary::OfLines(shards, error);
        ASSERT_TRUE(merged) << error;
        EXPECT_EQ(merged->ToJson(false).dump(), whole->ToJson(false).dump()) << "mode " << o.mode;
    }
}

TEST(Merge, WhatIsNoShardOfOneBatchIsRefusedWithItsPlace) {
    const Lines ghost = ReportLines(simtest::GhostOptions("idle", 1, 1), 1);
    // Seed 2, so that the clash with the other report lies in the strategy and not in a repeated
    // seed.
    const Lines other = ReportLines(simtest::GhostOptions("hunter", 1, 2), 1);
    struct Case {
        const char* name;
        Lines lines;
        const char* reason;
    };
    const Case cases[] = {
        {"not JSON", {{"a.json:1", "{oops"}}, "a.json:1: not JSON"},
        {"no report", {{"a.json:2", R"({"mode":2})"}}, "a.json:2: not a match report: no \"strategy\""},
        {"a seed twice", {ghost[0], ghost[0]}, "seed 1 is reported twice"},
        {"two strategies", {ghost[0], {"b.json:1", other[0].second}}, "b.json:1: mode 2, strategy hunter"},
        {"nothing", {{"a.json:1", ""}}, "no match reports"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The error text is read only after a refusal, and it must contain the reason.
        EXPECT_FALSE(sim::BatchSummary::OfLines(c.lines, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

} // namespace
