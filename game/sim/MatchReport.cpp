#include "game/sim/MatchReport.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/sim/GhostReport.hpp"
#include "game/sim/ReportFormat.hpp"

namespace sim {

const char* WaveOutcomeName(WaveOutcome outcome) {
    switch (outcome) {
    case WaveOutcome::Win:
        return "Win";
    case WaveOutcome::Fail:
        return "Fail";
    case WaveOutcome::Escaped:
        return "escaped";
    }
    return "?";
}

std::optional<WaveOutcome> ParseWaveOutcome(std::string_view text) {
    for (WaveOutcome o : {WaveOutcome::Win, WaveOutcome::Fail, WaveOutcome::Escaped})
        if (text == WaveOutcomeName(o)) return o;
    return std::nullopt;
}

const char* MatchEndName(MatchEnd end) {
    switch (end) {
    case MatchEnd::Completed:
        return "completed";
    case MatchEnd::Lost:
        return "lost";
    case MatchEnd::Won:
        return "won";
    case MatchEnd::Timeout:
        return "timeout";
    case MatchEnd::Stalled:
        return "stalled";
    case MatchEnd::Failed:
        return "failed";
    }
    return "?";
}

int MatchReport::Kills() const {
    int n = 0;
    for (const SleeperRecord& r : sleepers)
        if (r.diedAt >= 0) ++n;
    return n;
}

int MatchReport::Survived() const {
    int n = 0;
    for (const WaveRecord& w : waves)
        if (w.outcome != WaveOutcome::Win) ++n;
    return n;
}

int MatchReport::Count(WaveOutcome outcome) const {
    int n = 0;
    for (const WaveRecord& w : waves)
        if (w.outcome == outcome) ++n;
    return n;
}

nlohmann::ordered_json MatchReport::ToJson(bool withWall) const {
    using json = nlohmann::ordered_json;
    json j = json::object();
    j["mode"] = mode;
    j["strategy"] = strategy;
    j["seed"] = seed;
    j["frameStep"] = format::Number(frameStep, 9);
    j["ads"] = AdsModeName(ads);
    json settingsJson = json::object();
    for (const TunableSetting& s : settings)
        settingsJson[s.key] = s.value;
    j["settings"] = std::move(settingsJson);
    if (mode == 2) return GhostJson(*this, std::move(j), withWall);
    j["wavesAsked"] = wavesAsked;
    json rows = json::array();
    for (const WaveRecord& w : waves) {
        json row = json::object();
        row["wave"] = w.wave;
        row["ghostHealth"] = format::Number(w.ghostHealth);
        row["ghostDamage"] = format::Number(w.ghostDamage);
        row["timeLimit"] = format::Number(w.timeLimit);
        row["outcome"] = WaveOutcomeName(w.outcome);
        row["seconds"] = format::Number(w.seconds);
        row["coins"] = w.coins;
        row["energy"] = w.energy;
        row["items"] = w.items;
        row["revived"] = w.revived;
        rows.push_back(std::move(row));
    }
    j["waves"] = std::move(rows);
    j["end"] = MatchEndName(end);
    if (!endDetail.empty()) j["endDetail"] = endDetail;
    j["survived"] = Survived();
    j["frames"] = frames;
    j["inputs"] = inputs;
    j["simulatedSeconds"] = format::Number(simulatedSeconds);
    if (withWall) j["wallSeconds"] = format::Number(wallSeconds, 4);
    return j;
}

std::string MatchReport::ToText() const {
    if (mode == 2) return GhostText(*this);
    std::string out;
    char line[512];
    std::snprintf(line, sizeof line, "%4s %9s %7s %8s %-8s %9s %11s %11s  %s\n", "wave", "ghost hp", "damage",
                  "limit s", "outcome", "seconds", "coins", "energy", "items standing");
    out += line;
    for (const WaveRecord& w : waves) {
        std::string outcome = WaveOutcomeName(w.outcome);
        if (w.revived) outcome += "*";
        std::snprintf(line, sizeof line, "%4d %9s %7s %8s %-8s %9.1f %11d %11d  ", w.wave,
                      format::Plain(w.ghostHealth).c_str(), format::Plain(w.ghostDamage).c_str(),
                      format::Plain(w.timeLimit).c_str(), outcome.c_str(), w.seconds, w.coins, w.energy);
        out += line;
        out += format::Join(w.items, " ");
        out += "\n";
    }
    if (std::any_of(waves.begin(), waves.end(), [](const WaveRecord& w) { return w.revived; }))
        out += "(* revived after the ghost won)\n";
    out += "\n";
    std::snprintf(line, sizeof line, "strategy %s, seed %llu, ads %s, frame step %s s\n", strategy.c_str(),
                  static_cast<unsigned long long>(seed), AdsModeName(ads),
                  format::Plain(frameStep, 6).c_str());
    out += line;
    if (!settings.empty()) {
        std::vector<std::string> kv;
        for (const TunableSetting& s : settings)
            kv.push_back(s.key + "=" + s.value);
        out += "settings " + format::Join(kv, ", ") + "\n";
    }
    std::snprintf(
        line, sizeof line,
        "waves played %zu of %d: ghost killed (Fail) %d, escaped %d, ghost won (Win) %d; the sleeper "
        "survived %d\n",
        waves.size(), wavesAsked, Count(WaveOutcome::Fail), Count(WaveOutcome::Escaped),
        Count(WaveOutcome::Win), Survived());
    out += line;
    if (!waves.empty()) {
        const WaveRecord& last = waves.back();
        std::snprintf(line, sizeof line, "after wave %d: %d coins, %d energy, %zu items standing\n",
                      last.wave, last.coins, last.energy, last.items.size());
        out += line;
    }
    out += std::string("match ") + MatchEndName(end);
    if (!endDetail.empty()) out += ": " + endDetail;
    out += "\n";
    const double speed = wallSeconds > 0 ? simulatedSeconds / wallSeconds : 0;
    std::snprintf(line, sizeof line,
                  "simulated %.1f s in %.2f s of wall time (%.0fx real time), %llu frames, %llu inputs\n",
                  simulatedSeconds, wallSeconds, speed, static_cast<unsigned long long>(frames),
                  static_cast<unsigned long long>(inputs));
    out += line;
    return out;
}

} // namespace sim
