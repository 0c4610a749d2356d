#include "game/sim/BatchSummary.hpp"

#include <algorithm>
#include <cstdio>

#include "game/sim/ReportFormat.hpp"

namespace sim {

BatchSummary BatchSummary::Of(const std::vector<MatchReport>& reports) {
    BatchSummary b;
    b.runs = static_cast<int>(reports.size());
    if (!reports.empty()) {
        b.strategy = reports.front().strategy;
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
        }
    }
    for (size_t w = 0; w < longest; ++w) {
        WaveSummary s;
        s.wave = static_cast<int>(w) + 1;
        std::vector<double> coins, energy, seconds;
        for (const MatchReport& r : reports) {
            if (w >= r.waves.size()) continue;
            const WaveRecord& row = r.waves[w];
            ++s.played;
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

nlohmann::ordered_json BatchSummary::ToJson(bool withWall) const {
    using json = nlohmann::ordered_json;
    json j = json::object();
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
    char line[512];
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
