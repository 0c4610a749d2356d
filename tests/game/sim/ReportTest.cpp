/*
 * Checks how match results turn into text and figures: number formatting, XML escaping, the plot
 * of one match and the summary of a batch. The reports are filled in by hand through Row, so no
 * match is simulated and the expected values follow from the inputs. The plot and the summary both
 * read the wave records that Row makes.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/sim/BatchSummary.hpp"
#include "game/sim/MatchReport.hpp"
#include "game/sim/ReportFormat.hpp"
#include "game/sim/ReportPlot.hpp"
#include "game/sim/SvgWriter.hpp"

namespace {

sim::WaveRecord Row(int wave, sim::WaveOutcome outcome, int coins, int energy) {
    sim::WaveRecord w;
    w.wave = wave;
    w.outcome = outcome;
    w.coins = coins;
    w.energy = energy;
    w.ghostHealth = 7.0f * wave * wave;
    return w;
}

// Values that round to a whole number lose their decimal point, and a tiny negative prints as 0,
// not as -0.
TEST(ReportFormat, WholeNumbersAreIntegersAndOthersAreRounded) {
    EXPECT_EQ(sim::format::Number(7.0f).dump(), "7");
    EXPECT_EQ(sim::format::Number(12.0).dump(), "12");
    EXPECT_EQ(sim::format::Number(6.4500001).dump(), "6.45");
    EXPECT_EQ(sim::format::Number(-0.0001).dump(), "0");
    // The second argument is the number of decimals kept: 1/60 to nine places is 0.016666667.
    EXPECT_EQ(sim::format::Number(1.0 / 60.0, 9).dump(), "0.016666667");
    EXPECT_EQ(sim::format::Plain(2.5), "2.5");
    EXPECT_EQ(sim::format::Plain(3.0), "3");
}

TEST(SvgWriter, EscapesTextAndAttributeValues) {
    EXPECT_EQ(sim::SvgWriter::Escape("a<b & \"c\" 'd'>"), "a&lt;b &amp; &quot;c&quot; &apos;d&apos;&gt;");
    // The length is passed so that the string is exactly three bytes. The control character
    // becomes U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(sim::SvgWriter::Escape(std::string("x\x01y", 3)), "x\xEF\xBF\xBDy")
        << "no control characters in XML";
    EXPECT_EQ(sim::SvgWriter::Attr("fill", "#fff\""), "fill=\"#fff&quot;\"");
    // A double holds 1.005 as slightly less, so even two decimals give 1.00, and the trailing
    // zeros go.
    EXPECT_EQ(sim::SvgWriter::Num(1.005), "1");
    EXPECT_EQ(sim::SvgWriter::Num(2.5), "2.5");
}

TEST(ReportPlot, TheMatchPlotHasAnOutcomePerWaveAndEscapesNames) {
    sim::MatchReport r;
    r.strategy = "x<&y";
    r.wavesAsked = 3;
    r.waves = {Row(1, sim::WaveOutcome::Fail, 10, 1), Row(2, sim::WaveOutcome::Win, 100, 5),
               Row(3, sim::WaveOutcome::Escaped, 1000, 0)};
    r.waves[1].revived = true;
    const std::string svg = sim::ReportPlot::Match(r);
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    // The raw name must be absent and the escaped one present: one unescaped copy would break the
    // XML.
    EXPECT_EQ(svg.find("x<&y"), std::string::npos);
    EXPECT_NE(svg.find("x&lt;&amp;y"), std::string::npos);
    for (const char* tip : {"wave 1: Fail", "wave 2: Win (revived)", "wave 3: escaped"})
        EXPECT_NE(svg.find(tip), std::string::npos) << tip;
}

TEST(BatchSummary, CountsSharesAndPercentilesPerWaveOverTheRunsThatPlayedIt) {
    std::vector<sim::MatchReport> runs(4);
    for (size_t i = 0; i < runs.size(); ++i) {
        runs[i].strategy = "greedy";
        runs[i].seed = 10 + i;
        // Wave 1 coins are 100, 200, 300 and 400. Win is the outcome that does not count as
        // survived, so 3 of 4 runs survive.
        runs[i].waves.push_back(Row(1, i == 0 ? sim::WaveOutcome::Win : sim::WaveOutcome::Fail,
                                    static_cast<int>(100 * (i + 1)), 0));
    }
    runs[0].end = sim::MatchEnd::Lost; // lost at wave 1: the others go on
    for (size_t i = 1; i < runs.size(); ++i)
        runs[i].waves.push_back(Row(2, sim::WaveOutcome::Escaped, 1000, 7));
    const sim::BatchSummary b = sim::BatchSummary::Of(runs);
    EXPECT_EQ(b.runs, 4);
    EXPECT_EQ(b.lost, 1);
    EXPECT_EQ(b.firstSeed, 10u);
    ASSERT_EQ(b.waves.size(), 2u);
    EXPECT_EQ(b.waves[0].played, 4);
    EXPECT_EQ(b.waves[0].survived, 3);
    EXPECT_DOUBLE_EQ(b.waves[0].Share(), 0.75);
    EXPECT_NEAR(b.waves[0].survival.low, 0.300642, 1e-5);
    EXPECT_NEAR(b.waves[0].survival.high, 0.954413, 1e-5);
    // The median rank is 0.5 * 3 = 1.5, halfway from 200 to 300. For P10 it is 0.3, so 100 + 0.3 *
    // 100 = 130.
    EXPECT_DOUBLE_EQ(b.waves[0].coinsP50, 250);
    EXPECT_DOUBLE_EQ(b.waves[0].coinsP10, 130);
    EXPECT_EQ(b.waves[1].played, 3) << "the lost run did not play wave 2";
    EXPECT_DOUBLE_EQ(b.waves[1].Share(), 1);
    EXPECT_DOUBLE_EQ(b.waves[1].energyP90, 7);
    const auto j = b.ToJson(false);
    EXPECT_EQ(j["waves"][0]["wilson95"].size(), 2u);
    EXPECT_FALSE(j.contains("wallSeconds"));
}

} // namespace
