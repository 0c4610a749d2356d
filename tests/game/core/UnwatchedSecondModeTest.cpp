#include <gtest/gtest.h>

#include <string>

#include "game/sim/MatchDriver.hpp"
#include "tests/game/sim/SimScenes.hpp"

namespace {

// Unwatched, a second-mode match leaves out what only a viewer sees (the ghost's coin texts, the
// bullets' explosions, and the rest); no rule reads any of it, so both ghost strategies report the
// same match either way.
TEST(UnwatchedSecondMode, LeavingOutWhatOnlyAViewerSeesChangesNoReport) {
    for (const char* strategy : {"hunter", "shopper"}) {
        SCOPED_TRACE(strategy);
        sim::MatchOptions watched = simtest::GhostOptions(strategy, 4);
        watched.skipPresentation = false;
        sim::MatchOptions unwatched = watched;
        unwatched.skipPresentation = true;
        const sim::MatchReport a = simtest::Play(watched), b = simtest::Play(unwatched);
        ASSERT_NE(a.end, sim::MatchEnd::Failed) << a.endDetail;
        EXPECT_GT(a.inputs, 0u) << "the strategy played";
        EXPECT_EQ(a.ToJson(/*withWall=*/false).dump(), b.ToJson(/*withWall=*/false).dump());
    }
}

} // namespace
