/*
 * Draws second-mode results as SVG text: one match from its report, or a batch from its medians
 * per minute. Both plots map time to x with a local lambda and values to y through a Band, whose
 * range must be known before its frame and curves are drawn. What is written later lies on top, so
 * frames come first and curves follow.
 */
#include "game/sim/GhostPlot.hpp"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "game/sim/ReportFormat.hpp"
#include "game/sim/SvgWriter.hpp"

namespace sim {

namespace {

// The margins leave 960 - 78 - 40 = 842 units for the time axis.
constexpr double kW = 960, kL = 78, kR = 40, kPlot = kW - kL - kR;
using plot::kAxis;
constexpr const char* kText = plot::kSmallText;
constexpr const char* kLevel = "fill=\"none\" stroke=\"#7a3db8\" stroke-width=\"2\"";
const std::string kCoins = plot::LineStyle(plot::kCoinsColour, "2");
const std::string kEnergy = plot::LineStyle(plot::kEnergyColour, "2");
constexpr const char* kKill = "stroke=\"#d9534f\" stroke-width=\"2\"";
constexpr const char* kDoor = "stroke=\"#e8a33d\" stroke-width=\"1\" stroke-dasharray=\"4 3\"";

// A band of the plot: values from `low` to `high` between y `top` and `bottom`.
struct Band {
    double top, bottom, low, high;
    double Y(double v) const {
        // A span of 1 replaces an empty range, which would divide by zero. SVG's y grows
        // downwards, hence the subtraction: in a band from 140 to 290 with values 0 to 10, the
        // value 5 lands at 290 - 150 * 5 / 10 = 215.
        const double span = high > low ? high - low : 1;
        return bottom - (bottom - top) * (v - low) / span;
    }
};

// Draws the left and bottom axes, labels only the two ends of the value range, rounded to whole
// numbers, and puts the caption above the band.
void Frame(SvgWriter& svg, const Band& b, const std::string& label) {
    svg.Line(kL, b.top, kL, b.bottom, kAxis);
    svg.Line(kL, b.bottom, kL + kPlot, b.bottom, kAxis);
    svg.Text(kL - 6, b.top + 4, format::Plain(b.high, 0), std::string(kText) + " text-anchor=\"end\"");
    svg.Text(kL - 6, b.bottom, format::Plain(b.low, 0), std::string(kText) + " text-anchor=\"end\"");
    svg.Text(kL + 6, b.top - 6, label, kText);
}

// Starting from 0 to 1 keeps zero inside every band and gives an empty list a usable range. Values
// -20 and 50 give -20 to 50; values 3 and 8 give 0 to 8.
Band BandOf(double top, double bottom, const std::vector<double>& values) {
    double lo = 0, hi = 1;
    for (double v : values) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return {top, bottom, lo, hi};
}

} // namespace

std::string GhostMatchPlot(const MatchReport& r) {
    // The axis covers at least one minute and reaches the last minute record, even if the
    // simulated time is slightly shorter. With 130 seconds and two records it spans 130, so second
    // 65 falls at 78 + 421 = 499.
    const double seconds =
        std::max(60.0, std::max(r.simulatedSeconds, 60.0 * static_cast<double>(r.minutes.size())));
    auto x = [&](double s) { return kL + kPlot * s / seconds; };
    SvgWriter svg(kW, 560,
                  "Second mode, " + r.strategy + ", seed " + std::to_string(r.seed) + ": " +
                      MatchEndName(r.end));
    svg.Text(
        kL, 24,
        "Kills (red) and broken doors (dashed) over the ghost's level and the sleepers' coins and energy, by "
        "game second",
        "font-size=\"14\" fill=\"#222222\"");
    // The time line of kills.
    const double lineY = 70;
    svg.Line(kL, lineY, kL + kPlot, lineY, kAxis);
    // Pointers into the report are sorted, so the report itself stays untouched.
    std::vector<const SleeperRecord*> order;
    for (const SleeperRecord& s : r.sleepers)
        order.push_back(&s);
    // A sleeper that never died has a negative time; 1e18 stands in for it and sorts survivors to
    // the end.
    std::sort(order.begin(), order.end(), [](const SleeperRecord* a, const SleeperRecord* b) {
        return (a->diedAt < 0 ? 1e18 : a->diedAt) < (b->diedAt < 0 ? 1e18 : b->diedAt);
    });
    for (const SleeperRecord* sp : order) {
        const SleeperRecord& s = *sp;
        if (s.doorBrokeAt >= 0) svg.Line(x(s.doorBrokeAt), lineY - 14, x(s.doorBrokeAt), lineY + 14, kDoor);
        if (s.diedAt >= 0) {
            svg.Line(x(s.diedAt), lineY - 18, x(s.diedAt), lineY + 18, kKill);
            // Kills in time order on three label rows, so that close ones stay readable.
            int row = 0;
            for (const SleeperRecord& o : r.sleepers)
                if (o.diedAt >= 0 && o.diedAt < s.diedAt) ++row;
            // The row is the number of strictly earlier kills, modulo 3: the first label sits
            // above the line at y 48, the second below it at 100, the third at 114, and the fourth
            // is back at 48.
            const double y = row % 3 == 0 ? lineY - 22 : lineY + 16 + 14.0 * (row % 3);
            svg.Text(x(s.diedAt) + 3, y, "room " + s.roomId + ", level " + std::to_string(s.levelAtKill),
                     kText);
        }
    }
    std::vector<double> levels, coins, energy;
    for (const MinuteRecord& m : r.minutes) {
        levels.push_back(m.ghostLevel);
        coins.push_back(m.sleeperCoins);
        energy.push_back(m.sleeperEnergy);
    }
    const Band level = BandOf(140, 290, levels);
    // Coins and energy share one band, so their curves can be compared directly; its range must
    // therefore cover both lists.
    const Band money = BandOf(330, 510, [&] {
        std::vector<double> all = coins;
        all.insert(all.end(), energy.begin(), energy.end());
        return all;
    }());
    Frame(svg, level, "ghost level");
    Frame(svg, money, "sleepers' coins (gold) and energy (blue), summed");
    // The i-th value is drawn at the end of minute i + 1, which relies on the records being
    // consecutive from minute 1. With fewer than two points there is no curve.
    auto line = [&](const std::vector<double>& v, const Band& b, std::string_view style) {
        std::vector<std::pair<double, double>> pts;
        for (size_t i = 0; i < v.size(); ++i)
            pts.push_back({x(60.0 * static_cast<double>(i + 1)), b.Y(v[i])});
        if (pts.size() > 1) svg.Polyline(pts, style);
    };
    line(levels, level, kLevel);
    line(coins, money, kCoins);
    line(energy, money, kEnergy);
    // Zero needs its own line only when the sums go into debt; otherwise it is the bottom axis.
    if (money.low < 0)
        svg.Line(kL, money.Y(0), kL + kPlot, money.Y(0), "stroke=\"#999999\" stroke-dasharray=\"2 2\"");
    // A label every five minutes, as far as the axis reaches: 720 seconds give 0, 5 and 10.
    for (int m = 0; m * 60.0 <= seconds; m += 5)
        svg.Text(x(m * 60.0), 530, std::to_string(m) + " min",
                 std::string(kText) + " text-anchor=\"middle\"");
    return svg.str();
}

// Here x takes minutes, not seconds as in the match plot. At least one minute is assumed, so a
// batch without minutes still gets an axis instead of a division by zero.
std::string GhostBatchPlot(const BatchSummary& b) {
    const double minutes = std::max<double>(1, static_cast<double>(b.minutes.size()));
    auto x = [&](double m) { return kL + kPlot * m / minutes; };
    SvgWriter svg(kW, 480, "Second mode, " + std::to_string(b.runs) + " runs of " + b.strategy);
    char head[256];
    // snprintf cuts the text to the buffer if need be. With no won match there is no median time,
    // so a dash is shown.
    std::snprintf(head, sizeof head, "won %d of %d (95%% Wilson %.2f to %.2f); median seconds to win %s",
                  b.won, b.runs, b.winShare.low, b.winShare.high,
                  b.won > 0 ? format::Plain(b.winP50, 0).c_str() : "-");
    svg.Text(kL, 24, head, "font-size=\"14\" fill=\"#222222\"");
    std::vector<double> levels, coins;
    for (const MinuteSummary& m : b.minutes) {
        levels.push_back(m.levelP50);
        coins.push_back(m.sleeperCoinsP50);
    }
    const Band level = BandOf(60, 200, levels);
    const Band money = BandOf(250, 430, coins);
    Frame(svg, level, "ghost level, median");
    Frame(svg, money, "sleepers' coins, median (bars: share of matches in debt)");
    std::vector<std::pair<double, double>> lp, cp;
    for (size_t i = 0; i < b.minutes.size(); ++i) {
        const MinuteSummary& m = b.minutes[i];
        lp.push_back({x(static_cast<double>(i) + 1), level.Y(m.levelP50)});
        cp.push_back({x(static_cast<double>(i) + 1), money.Y(m.sleeperCoinsP50)});
        const double share = m.played > 0 ? static_cast<double>(m.indebted) / m.played : 0;
        // Debt bars stand on the bottom of the coin band at 430 and are at most 40 high: 3 of 12
        // matches in debt give a share of 0.25, a bar from 420 to 430. Minutes without debt get
        // none.
        if (share > 0)
            svg.Rect(x(static_cast<double>(i) + 0.6), 430 - 40 * share, kPlot / minutes * 0.6, 40 * share,
                     "fill=\"#d9534f\" fill-opacity=\"0.5\"",
                     std::to_string(m.indebted) + " of " + std::to_string(m.played) + " in debt");
    }
    // Drawn after the loop so that the curves lie over the bars.
    if (lp.size() > 1) svg.Polyline(lp, kLevel);
    if (cp.size() > 1) svg.Polyline(cp, kCoins);
    for (int m = 0; m <= minutes; m += 5)
        svg.Text(x(m), 460, std::to_string(m) + " min", std::string(kText) + " text-anchor=\"middle\"");
    return svg.str();
}

} // namespace sim
