/*
 * Condenses the reports of many matches into counts, percentiles and Wilson intervals, and writes
 * them as JSON or as a text table. OfLines parses and checks stored reports and passes them to Of,
 * which can also be called directly with reports in memory. Of counts how the matches ended and
 * builds one row per wave; for mode 2 it also calls GhostPart, which builds one row per minute.
 * ToJson and ToText then choose their layout by the same mode. Of does not set wallSeconds, so the
 * caller has to fill it in before the output shows a real speed.
 */
#include "game/sim/BatchSummary.hpp"

#include <algorithm>
#include <cstdio>

#include "game/sim/ReportFormat.hpp"

namespace sim {

namespace {

// Adds the mode 2 figures to a summary whose won and runs are already counted, since the win share
// is computed from them.
void GhostPart(const std::vector<MatchReport>& reports, BatchSummary& b) {
    std::vector<double> wins;
    std::vector<std::vector<double>> killLevels;
    size_t longest = 0;
    for (const MatchReport& r : reports) {
        // Only won matches enter this list, so the times to win describe the wins and say nothing
        // about how rare they are.
        if (r.end == MatchEnd::Won) wins.push_back(r.wonAt);
        std::vector<std::pair<double, int>> kills;
        for (const SleeperRecord& s : r.sleepers)
            if (s.diedAt >= 0) kills.push_back({s.diedAt, s.levelAtKill});
        // Sorting by time of death turns the sleepers' order into the order of the kills. Deaths
        // at 120 s on level 4 and at 60 s on level 2 become level 2 for the first kill and level 4
        // for the second.
        std::sort(kills.begin(), kills.end());
        // The list only grows, and each place added is filled by the loop below, so no kill number
        // ends up without a level. The entry for the third kill covers just the matches that had
        // at least three.
        if (killLevels.size() < kills.size()) killLevels.resize(kills.size());
        for (size_t k = 0; k < kills.size(); ++k)
            killLevels[k].push_back(kills[k].second);
        longest = std::max(longest, r.minutes.size());
    }
    b.winShare = WilsonInterval(b.won, b.runs);
    // Without a win there is nothing to take percentiles of, and the three times keep their
    // initial values.
    if (!wins.empty()) {
        b.winP10 = Percentile(wins, 10);
        b.winP50 = Percentile(wins, 50);
        b.winP90 = Percentile(wins, 90);
    }
    for (const std::vector<double>& levels : killLevels)
        b.killLevelP50.push_back(Percentile(levels, 50));
    for (size_t m = 0; m < longest; ++m) {
        MinuteSummary s;
        s.minute = static_cast<int>(m) + 1;
        std::vector<double> levels, coins;
        for (const MatchReport& r : reports) {
            // A match that ended earlier has no row for this minute and is left out instead of
            // counting as zero. With matches of 3 and 5 minutes, minute 4 has played = 1 and its
            // percentiles come from the longer match alone.
            if (m >= r.minutes.size()) continue;
            const MinuteRecord& row = r.minutes[m];
            ++s.played;
            if (row.sleeperCoins < 0) ++s.indebted;
            levels.push_back(row.ghostLevel);
            coins.push_back(row.sleeperCoins);
        }
        s.levelP50 = Percentile(levels, 50);
        s.sleeperCoinsP10 = Percentile(coins, 10);
        s.sleeperCoinsP50 = Percentile(coins, 50);
        s.sleeperCoinsP90 = Percentile(coins, 90);
        b.minutes.push_back(s);
    }
}

} // namespace

// Expects reports of one mode and one strategy, because it takes both from the first report
// without comparing the rest; OfLines makes that check for stored reports. An empty list gives a
// summary with zero runs and no rows.
BatchSummary BatchSummary::Of(const std::vector<MatchReport>& reports) {
    BatchSummary b;
    b.runs = static_cast<int>(reports.size());
    if (!reports.empty()) {
        b.strategy = reports.front().strategy;
        b.mode = reports.front().mode;
        // The lowest seed is searched for, so the reports may come in any order.
        b.firstSeed = reports.front().seed;
        for (const MatchReport& r : reports)
            b.firstSeed = std::min(b.firstSeed, r.seed);
    }
    size_t longest = 0;
    for (const MatchReport& r : reports) {
        longest = std::max(longest, r.waves.size());
        b.simulatedSeconds += r.simulatedSeconds;
        switch (r.end) {
        case MatchEnd::Completed:
            ++b.completed;
            break;
        case MatchEnd::Lost:
            ++b.lost;
            break;
        case MatchEnd::Stalled:
            ++b.stalled;
            break;
        case MatchEnd::Failed:
            ++b.failed;
            break;
        case MatchEnd::Won:
            ++b.won;
            break;
        case MatchEnd::Timeout:
            ++b.timeout;
            break;
        }
    }
    // This has to follow the loop above, which counts the wins that GhostPart uses.
    if (b.mode == 2) GhostPart(reports, b);
    for (size_t w = 0; w < longest; ++w) {
        WaveSummary s;
        s.wave = static_cast<int>(w) + 1;
        std::vector<double> coins, energy, seconds;
        for (const MatchReport& r : reports) {
            // Matches that never reached this wave drop out of its row. If 7 of 10 matches got to
            // wave 3, its survival is measured over 7, so later rows describe only the matches
            // that lasted that long.
            if (w >= r.waves.size()) continue;
            const WaveRecord& row = r.waves[w];
            ++s.played;
            // The outcome is told from the ghost's side: Win means that the ghost won, and Fail
            // that it was killed.
            switch (row.outcome) {
            case WaveOutcome::Win:
                ++s.ghostWon;
                break;
            case WaveOutcome::Fail:
                ++s.ghostKilled;
                break;
            case WaveOutcome::Escaped:
                ++s.escaped;
                break;
            }
            coins.push_back(row.coins);
            energy.push_back(row.energy);
            seconds.push_back(row.seconds);
        }
        // The sleepers' side survives a wave whether the ghost dies or gets away: 3 killed and 1
        // escaped out of 5 played give 4 survived.
        s.survived = s.ghostKilled + s.escaped;
        s.survival = WilsonInterval(s.survived, s.played);
        s.coinsP10 = Percentile(coins, 10);
        s.coinsP50 = Percentile(coins, 50);
        s.coinsP90 = Percentile(coins, 90);
        s.energyP10 = Percentile(energy, 10);
        s.energyP50 = Percentile(energy, 50);
        s.energyP90 = Percentile(energy, 90);
        s.secondsP50 = Percentile(seconds, 50);
        b.waves.push_back(s);
    }
    return b;
}

// Each pair holds a label for the line's origin, used in error messages, and the line's text. The
// first bad line ends the reading with no summary and the reason in error.
std::optional<BatchSummary>
BatchSummary::OfLines(const std::vector<std::pair<std::string, std::string>>& lines, std::string& error) {
    std::vector<MatchReport> reports;
    for (const auto& [where, text] : lines) {
        // The carriage return is in the set so that an empty line with a Windows line ending also
        // counts as blank.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        // The last argument turns parse exceptions off; broken text comes back as a discarded
        // value, tested next.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded()) {
            error = where + ": not JSON";
            return std::nullopt;
        }
        // Summary lines may stand among the reports and are passed over, so totals are not
        // mistaken for a match.
        if (j.is_object() && j.contains("summary")) continue;
        std::optional<MatchReport> r = MatchReport::FromJson(j, error);
        if (!r) {
            error = where + ": not a match report: " + error;
            return std::nullopt;
        }
        // Figures from different modes or strategies cannot share one set of percentiles, so each
        // report is held against the first one kept.
        if (!reports.empty() &&
            (r->mode != reports.front().mode || r->strategy != reports.front().strategy)) {
            error = where + ": mode " + std::to_string(r->mode) + ", strategy " + r->strategy +
                    ", but the first report is mode " + std::to_string(reports.front().mode) + ", strategy " +
                    reports.front().strategy;
            return std::nullopt;
        }
        reports.push_back(std::move(*r));
    }
    // Sorting makes the result independent of the order of the lines and puts equal seeds side by
    // side for the next check: 7, 5, 7 becomes 5, 7, 7.
    std::sort(reports.begin(), reports.end(),
              [](const MatchReport& a, const MatchReport& b) { return a.seed < b.seed; });
    for (size_t i = 1; i < reports.size(); ++i)
        if (reports[i].seed == reports[i - 1].seed) {
            // A match counted twice would add no information, yet it would narrow the Wilson
            // intervals as if it did.
            error = "seed " + std::to_string(reports[i].seed) + " is reported twice";
            return std::nullopt;
        }
    // Input made up of blank and summary lines alone gets this far without an error, so it is
    // refused here.
    if (reports.empty()) {
        error = "no match reports";
        return std::nullopt;
    }
    return Of(reports);
}

// Keys appear in the order they are added, because the type is ordered_json. Wall time depends on
// the machine and its load, so withWall = false keeps it out of output that is to be compared
// between runs.
nlohmann::ordered_json BatchSummary::ToJson(bool withWall) const {
    using json = nlohmann::ordered_json;
    json j = json::object();
    if (mode == 2) {
        j["mode"] = 2;
        j["strategy"] = strategy;
        j["firstSeed"] = firstSeed;
        j["runs"] = runs;
        j["ends"] = {
            {"won", won}, {"lost", lost}, {"timeout", timeout}, {"stalled", stalled}, {"failed", failed}};
        // The cast avoids integer division, which would turn 3 wins in 8 runs into 0 instead of
        // 0.375.
        j["winShare"] = format::Number(runs > 0 ? static_cast<double>(won) / runs : 0, 4);
        // Two plain values in braces become a JSON array, low then high, whereas the braces of
        // name and value pairs below become an object.
        j["wilson95"] = {format::Number(winShare.low, 4), format::Number(winShare.high, 4)};
        j["secondsToWin"] = {{"p10", format::Number(winP10)},
                             {"p50", format::Number(winP50)},
                             {"p90", format::Number(winP90)}};
        json levels = json::array();
        for (double l : killLevelP50)
            levels.push_back(format::Number(l));
        j["levelAtKillP50"] = std::move(levels);
        json rows = json::array();
        for (const MinuteSummary& m : minutes)
            rows.push_back({{"minute", m.minute},
                            {"played", m.played},
                            {"levelP50", format::Number(m.levelP50)},
                            {"sleeperCoins",
                             {{"p10", format::Number(m.sleeperCoinsP10)},
                              {"p50", format::Number(m.sleeperCoinsP50)},
                              {"p90", format::Number(m.sleeperCoinsP90)}}},
                            {"indebted", m.indebted}});
        j["minutes"] = std::move(rows);
        j["simulatedSeconds"] = format::Number(simulatedSeconds);
        if (withWall) j["wallSeconds"] = format::Number(wallSeconds, 4);
        return j;
    }
    j["strategy"] = strategy;
    j["firstSeed"] = firstSeed;
    j["runs"] = runs;
    j["ends"] = {{"completed", completed}, {"lost", lost}, {"stalled", stalled}, {"failed", failed}};
    json rows = json::array();
    for (const WaveSummary& s : waves) {
        rows.push_back({{"wave", s.wave},
                        {"played", s.played},
                        {"survived", s.survived},
                        {"share", format::Number(s.Share(), 4)},
                        {"wilson95", {format::Number(s.survival.low, 4), format::Number(s.survival.high, 4)}},
                        {"ghostWon", s.ghostWon},
                        {"ghostKilled", s.ghostKilled},
                        {"escaped", s.escaped},
                        {"coins",
                         {{"p10", format::Number(s.coinsP10)},
                          {"p50", format::Number(s.coinsP50)},
                          {"p90", format::Number(s.coinsP90)}}},
                        {"energy",
                         {{"p10", format::Number(s.energyP10)},
                          {"p50", format::Number(s.energyP50)},
                          {"p90", format::Number(s.energyP90)}}},
                        {"secondsP50", format::Number(s.secondsP50)}});
    }
    j["waves"] = std::move(rows);
    j["simulatedSeconds"] = format::Number(simulatedSeconds);
    if (withWall) j["wallSeconds"] = format::Number(wallSeconds, 4);
    return j;
}

std::string BatchSummary::ToText() const {
    std::string out;
    // One buffer serves every formatted row. snprintf cuts a row that does not fit, and its line
    // break with it, so a much wider table needs a larger buffer.
    char line[512];
    if (mode == 2) {
        std::snprintf(line, sizeof line, "%6s %6s %9s %15s %11s %11s %9s\n", "minute", "played", "level p50",
                      "sleeper coins p10", "p50", "p90", "in debt");
        out += line;
        for (const MinuteSummary& m : minutes) {
            // The column is 17 wide here against 15 in the heading because the heading's text is
            // itself 17 characters long and pushes past its width; this keeps the columns in line.
            std::snprintf(line, sizeof line, "%6d %6d %9s %17s %11s %11s %9d\n", m.minute, m.played,
                          format::Plain(m.levelP50, 1).c_str(), format::Plain(m.sleeperCoinsP10, 0).c_str(),
                          format::Plain(m.sleeperCoinsP50, 0).c_str(),
                          format::Plain(m.sleeperCoinsP90, 0).c_str(), m.indebted);
            out += line;
        }
        out += "\n";
        std::snprintf(line, sizeof line,
                      "%d runs of %s from seed %llu: %d won, %d lost (no revive), %d timeout, %d stalled, %d "
                      "failed\n",
                      runs, strategy.c_str(), static_cast<unsigned long long>(firstSeed), won, lost, timeout,
                      stalled, failed);
        out += line;
        std::snprintf(line, sizeof line, "won %.3f, 95%% Wilson [%.3f, %.3f]",
                      runs > 0 ? double(won) / runs : 0.0, winShare.low, winShare.high);
        out += line;
        // The win times are set only when some match was won, so the clause is left out otherwise.
        // The line break comes after it, which keeps both pieces on one line.
        if (won > 0) {
            std::snprintf(line, sizeof line, "; seconds to win p10 %s, p50 %s, p90 %s",
                          format::Plain(winP10, 1).c_str(), format::Plain(winP50, 1).c_str(),
                          format::Plain(winP90, 1).c_str());
            out += line;
        }
        out += "\n";
        if (!killLevelP50.empty()) {
            std::vector<std::string> parts;
            for (double l : killLevelP50)
                parts.push_back(format::Plain(l, 1));
            out += "ghost level at kill 1, 2, ... (median): " + format::Join(parts, ", ") + "\n";
        }
        // Simulated time is summed over all matches, so parallel workers raise this figure: 36000
        // s simulated in 20 s of wall time is 1800x. Unset wall time gives 0 instead of a division
        // by zero.
        const double speed = wallSeconds > 0 ? simulatedSeconds / wallSeconds : 0;
        std::snprintf(line, sizeof line,
                      "simulated %.1f s in %.2f s of wall time (%.0fx real time over all workers)\n",
                      simulatedSeconds, wallSeconds, speed);
        out += line;
        return out;
    }
    // The headings are passed as arguments, so the percent sign in "95% Wilson" stands alone;
    // inside a format string it has to be doubled.
    std::snprintf(line, sizeof line, "%4s %6s %6s %17s %5s %5s %5s %11s %11s %11s %10s %9s %9s\n", "wave",
                  "played", "share", "95% Wilson", "Win", "Fail", "esc.", "coins p10", "p50", "p90",
                  "energy p10", "p50", "p90");
    out += line;
    for (const WaveSummary& s : waves) {
        std::snprintf(line, sizeof line,
                      "%4d %6d %6.3f   [%5.3f, %5.3f] %5d %5d %5d %11s %11s %11s %10s %9s %9s\n", s.wave,
                      s.played, s.Share(), s.survival.low, s.survival.high, s.ghostWon, s.ghostKilled,
                      s.escaped, format::Plain(s.coinsP10, 0).c_str(), format::Plain(s.coinsP50, 0).c_str(),
                      format::Plain(s.coinsP90, 0).c_str(), format::Plain(s.energyP10, 0).c_str(),
                      format::Plain(s.energyP50, 0).c_str(), format::Plain(s.energyP90, 0).c_str());
        out += line;
    }
    out += "\n";
    std::snprintf(line, sizeof line,
                  "%d runs of %s from seed %llu: %d completed, %d lost (no revive), %d stalled, %d failed\n",
                  runs, strategy.c_str(), static_cast<unsigned long long>(firstSeed), completed, lost,
                  stalled, failed);
    out += line;
    const double speed = wallSeconds > 0 ? simulatedSeconds / wallSeconds : 0;
    std::snprintf(line, sizeof line,
                  "simulated %.1f s in %.2f s of wall time (%.0fx real time over all workers)\n",
                  simulatedSeconds, wallSeconds, speed);
    out += line;
    return out;
}

} // namespace sim
