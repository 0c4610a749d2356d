/*
 * Draws one match or one batch as an SVG document: a panel of results per wave on top, and coins
 * and energy on a logarithmic scale below, both over the same wave axis. Reports of mode 2 are
 * handed to the ghost plots before anything is drawn. Otherwise the axes are fixed first, since
 * the helpers take their coordinates from them, and the helpers then add to the one SvgWriter
 * passed along. Grids go in before the data because SVG paints later elements over earlier ones.
 */
#include "game/sim/ReportPlot.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/sim/GhostPlot.hpp"
#include "game/sim/ReportFormat.hpp"
#include "game/sim/SvgWriter.hpp"

namespace sim {

namespace {

// The right margin holds the legend, the left one the scale labels; 960 - 78 - 150 leaves 732
// units for the plot.
constexpr double kWidth = 960, kLeft = 78, kRight = 150;
constexpr double kPlotW = kWidth - kLeft - kRight;
constexpr const char* kWinColour = "#d9534f";
constexpr const char* kFailColour = "#4cae4c";
constexpr const char* kEscapedColour = "#a8a8a8";
using plot::kCoinsColour;
using plot::kEnergyColour;
constexpr const char* kAxisStyle = plot::kAxis;
constexpr const char* kGridStyle = "stroke=\"#e2e2e2\" stroke-width=\"1\"";
constexpr const char* kSmall = plot::kSmallText;

// Waves 1 … n along the plot's width.
struct WaveAxis {
    int waves = 1;
    // Width of one wave's slot. The floor of 1 prevents a division by zero.
    double Step() const { return kPlotW / std::max(1, waves); }
    // Centre of a wave's slot, counted from wave 1. With 10 waves a slot is 73.2 wide, so wave 1
    // lies at 114.6 and wave 10 at 773.4, half a slot inside either edge.
    double X(int wave) const { return kLeft + (wave - 0.5) * Step(); }
};

// A logarithmic axis from 1 to a power of ten at or above the largest value.
struct LogAxis {
    // SVG y coordinates, which grow downwards, so bottom is the larger number.
    double top = 0, bottom = 0;
    int decades = 1;
    // Values below 1, zero included, sit on the bottom line because their logarithm would be
    // negative or undefined; values above the axis stay on the top line. With top 120, bottom 520
    // and 4 decades, 100 has logarithm 2 and lands halfway, at 320.
    double Y(double v) const {
        const double l = std::log10(std::max(1.0, v));
        return bottom - (bottom - top) * std::min(1.0, l / decades);
    }
};

// Rounds the range up to whole decades: a largest value of 2500 has a logarithm of about 3.4,
// giving 4 decades and an axis ending at 10000. Raising small values to 10 keeps at least one
// decade, so Y never divides by zero.
LogAxis MakeLogAxis(double top, double bottom, double largest) {
    LogAxis a;
    a.top = top;
    a.bottom = bottom;
    a.decades = std::max(1, static_cast<int>(std::ceil(std::log10(std::max(10.0, largest)))));
    return a;
}

std::string Abbreviated(double v) {
    const char* units[] = {"", "k", "M", "G", "T"};
    int u = 0;
    // Stops at the last unit instead of running off the array: 2500 gives "2.5k", but 1e15 gives
    // "1000T".
    while (v >= 1000 && u < 4) {
        v /= 1000;
        ++u;
    }
    return format::Plain(v, 1) + units[u];
}

void DrawWaveTicks(SvgWriter& svg, const WaveAxis& axis, double y) {
    svg.Line(kLeft, y, kLeft + kPlotW, y, kAxisStyle);
    // Labels thin out as slots narrow. Wave 1 is labelled in any case, so 99 waves show 1, 10, 20
    // and so on up to 90.
    const int every = axis.waves <= 20 ? 1 : (axis.waves <= 50 ? 5 : 10);
    const std::string tickStyle = std::string(kSmall).append(" text-anchor=\"middle\"");
    for (int w = 1; w <= axis.waves; ++w) {
        if (w != 1 && w % every != 0) continue;
        svg.Line(axis.X(w), y, axis.X(w), y + 4, kAxisStyle);
        svg.Text(axis.X(w), y + 16, std::to_string(w), tickStyle);
    }
    svg.Text(kLeft + kPlotW / 2, y + 32, "wave", "font-size=\"12\" text-anchor=\"middle\"");
}

void DrawLogGrid(SvgWriter& svg, const LogAxis& axis, const std::string& label) {
    std::string tickStyle = kSmall;
    tickStyle += " text-anchor=\"end\"";
    // Both ends are included: the line for 1 on the bottom edge and the highest power of ten on
    // the top edge.
    for (int d = 0; d <= axis.decades; ++d) {
        const double y = axis.Y(std::pow(10.0, d));
        svg.Line(kLeft, y, kLeft + kPlotW, y, kGridStyle);
        svg.Text(kLeft - 6, y + 4, Abbreviated(std::pow(10.0, d)), tickStyle);
    }
    svg.Line(kLeft, axis.top, kLeft, axis.bottom, kAxisStyle);
    // The rotation's pivot repeats the text's own position, so the label turns in place. If one is
    // moved without the other, the label swings away from the axis.
    svg.Text(18, (axis.top + axis.bottom) / 2, label,
             "font-size=\"12\" text-anchor=\"middle\" transform=\"rotate(-90 18 " +
                 SvgWriter::Num((axis.top + axis.bottom) / 2) + ")\"");
}

// Adds an entry in the right margin. y is the text's baseline, so the swatch is placed slightly
// above it; `line` draws a stroke to match a curve instead of a filled box.
void Legend(SvgWriter& svg, double y, const char* colour, const std::string& text, bool line = false) {
    const double x = kLeft + kPlotW + 18;
    if (line)
        svg.Line(x, y - 4, x + 16, y - 4, std::string("stroke=\"") + colour + "\" stroke-width=\"2.5\"");
    else
        svg.Rect(x, y - 10, 16, 10, std::string("fill=\"") + colour + "\"");
    svg.Text(x + 22, y, text, kSmall);
}

const char* OutcomeColour(WaveOutcome o) {
    switch (o) {
    case WaveOutcome::Win:
        return kWinColour;
    case WaveOutcome::Fail:
        return kFailColour;
    case WaveOutcome::Escaped:
        return kEscapedColour;
    }
    // Reached only by a value outside the enumerators, which is then drawn grey.
    return kEscapedColour;
}

// Turns n values into plot points, taking index i as wave i + 1. The records must therefore run
// from wave 1 in order and without gaps, or the curves would drift from the bars, which are placed
// by each record's own wave number.
std::vector<std::pair<double, double>> Series(const WaveAxis& x, const LogAxis& y, size_t n,
                                              const std::function<double(size_t)>& value) {
    std::vector<std::pair<double, double>> points;
    for (size_t i = 0; i < n; ++i)
        points.emplace_back(x.X(static_cast<int>(i) + 1), y.Y(value(i)));
    return points;
}

} // namespace

std::string ReportPlot::Match(const MatchReport& r) {
    if (r.mode == 2) return GhostMatchPlot(r);
    const double height = 600;
    SvgWriter svg(kWidth, height, "Somnivore simulation: " + r.strategy + ", seed " + std::to_string(r.seed));
    // A match that ended before any wave still gets an axis of one slot.
    WaveAxis x{std::max(1, static_cast<int>(r.waves.size()))};
    svg.Text(kLeft, 26,
             r.strategy + " strategy, seed " + std::to_string(r.seed) + ", ads " + AdsModeName(r.ads) + ": " +
                 std::to_string(r.waves.size()) + " of " + std::to_string(r.wavesAsked) +
                 " waves, the sleeper survived " + std::to_string(r.Survived()) + " (match " +
                 MatchEndName(r.end) + ")",
             "font-size=\"15\" font-weight=\"bold\"");

    // Outcomes.
    const double stripTop = 50, stripH = 34;
    svg.Text(kLeft - 6, stripTop + stripH / 2 + 4, "outcome", std::string(kSmall) + " text-anchor=\"end\"");
    for (const WaveRecord& w : r.waves) {
        const std::string tip = "wave " + std::to_string(w.wave) + ": " + WaveOutcomeName(w.outcome) +
                                (w.revived ? " (revived)" : "") + ", " + format::Plain(w.seconds, 1) +
                                " s, " + std::to_string(w.coins) + " coins, " + std::to_string(w.energy) +
                                " energy";
        // The bar fills 90% of its slot, centred, which leaves a gap between neighbours. At 99
        // waves the slot is about 7.4 wide and the bar about 6.7.
        svg.Rect(x.X(w.wave) - x.Step() * 0.45, stripTop, x.Step() * 0.9, stripH,
                 std::string("fill=\"") + OutcomeColour(w.outcome) + "\"", tip);
        // The dot shrinks with the slot so that neighbouring dots stay apart: radius 3 at most,
        // about 2.2 at 99 waves.
        if (w.revived)
            svg.Circle(x.X(w.wave), stripTop + stripH + 6, std::min(3.0, x.Step() * 0.3), "fill=\"#333333\"");
    }
    Legend(svg, stripTop + 10, kWinColour, "Win: the ghost won");
    Legend(svg, stripTop + 26, kFailColour, "Fail: ghost killed");
    Legend(svg, stripTop + 42, kEscapedColour, "escaped");

    // Economy.
    double largest = 1;
    // Coins and energy share one scale, so their curves can be compared directly.
    for (const WaveRecord& w : r.waves)
        largest = std::max({largest, static_cast<double>(w.coins), static_cast<double>(w.energy)});
    LogAxis y = MakeLogAxis(120, 520, largest);
    DrawLogGrid(svg, y, "after the wave (log scale)");
    svg.Polyline(Series(x, y, r.waves.size(), [&](size_t i) { return r.waves[i].coins; }),
                 plot::LineStyle(kCoinsColour, "2.5"));
    svg.Polyline(Series(x, y, r.waves.size(), [&](size_t i) { return r.waves[i].energy; }),
                 plot::LineStyle(kEnergyColour, "2.5"));
    Legend(svg, 140, kCoinsColour, "coins", true);
    Legend(svg, 158, kEnergyColour, "energy", true);
    DrawWaveTicks(svg, x, y.bottom);
    return svg.str();
}

std::string ReportPlot::Batch(const BatchSummary& b) {
    if (b.mode == 2) return GhostBatchPlot(b);
    const double height = 700;
    SvgWriter svg(kWidth, height, "Somnivore simulation batch: " + b.strategy);
    WaveAxis x{std::max(1, static_cast<int>(b.waves.size()))};
    svg.Text(kLeft, 26,
             b.strategy + " strategy, " + std::to_string(b.runs) + " runs from seed " +
                 std::to_string(b.firstSeed) + ": survival by wave, economy after it",
             "font-size=\"15\" font-weight=\"bold\"");

    // Survival share with its interval.
    const double top = 50, bottom = 250;
    // Maps a share to the upper panel: 0 is at 250, 1 at 50, and 0.75 at 100.
    auto shareY = [&](double v) { return bottom - (bottom - top) * std::clamp(v, 0.0, 1.0); };
    for (int t = 0; t <= 4; ++t) {
        const double v = t / 4.0, yy = shareY(v);
        svg.Line(kLeft, yy, kLeft + kPlotW, yy, kGridStyle);
        svg.Text(kLeft - 6, yy + 4, format::Plain(v, 2), std::string(kSmall) + " text-anchor=\"end\"");
    }
    svg.Line(kLeft, top, kLeft, bottom, kAxisStyle);
    svg.Text(18, (top + bottom) / 2, "survived",
             "font-size=\"12\" text-anchor=\"middle\" transform=\"rotate(-90 18 " +
                 SvgWriter::Num((top + bottom) / 2) + ")\"");
    for (const WaveSummary& s : b.waves) {
        const double cx = x.X(s.wave), w = x.Step() * 0.7;
        const std::string tip = "wave " + std::to_string(s.wave) + ": survived " +
                                std::to_string(s.survived) + " of " + std::to_string(s.played) + " (95% " +
                                format::Plain(s.survival.low, 3) + " to " +
                                format::Plain(s.survival.high, 3) + ")";
        // An SVG rectangle starts at its upper edge, so the bar begins at the share's height and
        // its length is the rest down to the baseline: a share of 0.75 starts at 100 and is 150
        // long.
        svg.Rect(cx - w / 2, shareY(s.Share()), w, bottom - shareY(s.Share()), "fill=\"#7fb77f\"", tip);
        // The interval is a vertical stroke with a cap at either end, drawn after the bar so that
        // its lower half stays visible.
        svg.Line(cx, shareY(s.survival.low), cx, shareY(s.survival.high),
                 "stroke=\"#333333\" stroke-width=\"1\"");
        svg.Line(cx - w / 4, shareY(s.survival.low), cx + w / 4, shareY(s.survival.low),
                 "stroke=\"#333333\"");
        svg.Line(cx - w / 4, shareY(s.survival.high), cx + w / 4, shareY(s.survival.high),
                 "stroke=\"#333333\"");
    }
    Legend(svg, top + 10, "#7fb77f", "survived share");
    Legend(svg, top + 28, "#333333", "95% Wilson", true);
    svg.Line(kLeft, bottom, kLeft + kPlotW, bottom, kAxisStyle);

    // Economy bands.
    double largest = 1;
    // The 90th percentiles are enough to set the scale, as neither the medians nor the 10th
    // percentiles can exceed them.
    for (const WaveSummary& s : b.waves)
        largest = std::max({largest, s.coinsP90, s.energyP90});
    LogAxis y = MakeLogAxis(290, 640, largest);
    DrawLogGrid(svg, y, "after the wave (log scale)");
    // Fills the area between two percentile curves. The pointers to members let one lambda serve
    // both coins and energy.
    auto band = [&](double WaveSummary::*lo, double WaveSummary::*hi, const char* colour) {
        std::vector<std::pair<double, double>> pts =
            Series(x, y, b.waves.size(), [&](size_t i) { return b.waves[i].*lo; });
        std::vector<std::pair<double, double>> upper =
            Series(x, y, b.waves.size(), [&](size_t i) { return b.waves[i].*hi; });
        // The outline follows the low edge from left to right and returns along the high edge from
        // right to left. Appending the high edge in forward order would make the polygon cross
        // itself.
        pts.insert(pts.end(), upper.rbegin(), upper.rend());
        svg.Polygon(pts, std::string("fill=\"") + colour + "\" fill-opacity=\"0.18\" stroke=\"none\"");
    };
    // Both bands come before the medians, so the translucent fills do not tint the curves.
    band(&WaveSummary::coinsP10, &WaveSummary::coinsP90, kCoinsColour);
    band(&WaveSummary::energyP10, &WaveSummary::energyP90, kEnergyColour);
    svg.Polyline(Series(x, y, b.waves.size(), [&](size_t i) { return b.waves[i].coinsP50; }),
                 plot::LineStyle(kCoinsColour, "2.5"));
    svg.Polyline(Series(x, y, b.waves.size(), [&](size_t i) { return b.waves[i].energyP50; }),
                 plot::LineStyle(kEnergyColour, "2.5"));
    Legend(svg, 310, kCoinsColour, "coins (median)", true);
    Legend(svg, 328, kEnergyColour, "energy (median)", true);
    svg.Text(kLeft + kPlotW + 18, 350, "bands: 10th-90th", kSmall);
    svg.Text(kLeft + kPlotW + 18, 364, "percentile", kSmall);
    DrawWaveTicks(svg, x, y.bottom);
    return svg.str();
}

} // namespace sim
