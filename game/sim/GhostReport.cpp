/*
 * Turns a finished second-mode match into its two outputs: a JSON object and a plain text page.
 * Both walk the same record in the same order, sleepers first, then minutes, then how the match
 * ended. They share no state and leave the record unchanged. A negative time in it means that the
 * event never came, and both forms show that as a gap instead of a number.
 */
#include "game/sim/GhostReport.hpp"

#include <cstdio>

#include "game/sim/ReportFormat.hpp"

namespace sim {

namespace {

// A negative time becomes JSON null, so a door that held cannot be mistaken for one broken at
// second 0.
nlohmann::ordered_json Seconds(double s) {
    return s < 0 ? nlohmann::ordered_json(nullptr) : format::Number(s);
}

std::string SecondsText(double s) {
    return s < 0 ? std::string("-") : format::Plain(s, 1);
}

} // namespace

// Works on its own `j` and returns it. An ordered_json keeps keys in the order they are first set,
// so the caller's fields stay in front and the order of the assignments here is the order of the
// output.
nlohmann::ordered_json GhostJson(const MatchReport& r, nlohmann::ordered_json j, bool withWall) {
    using json = nlohmann::ordered_json;
    j["minutesAsked"] = r.minutesAsked;
    // Starting from an explicit array makes a match without sleepers give [] and not null.
    json sleepers = json::array();
    for (const SleeperRecord& s : r.sleepers)
        sleepers.push_back({{"room", s.roomId},
                            {"doorBrokeAt", Seconds(s.doorBrokeAt)},
                            {"diedAt", Seconds(s.diedAt)},
                            {"levelAtKill", s.levelAtKill}});
    j["sleepers"] = std::move(sleepers);
    json minutes = json::array();
    for (const MinuteRecord& m : r.minutes)
        minutes.push_back({{"minute", m.minute},
                           {"ghostLevel", m.ghostLevel},
                           {"ghostHealth", format::Number(m.ghostHealth)},
                           {"ghostCoins", m.ghostCoins},
                           {"deaths", m.deaths},
                           {"sleeperCoins", m.sleeperCoins},
                           {"sleeperEnergy", m.sleeperEnergy},
                           {"items", m.items}});
    j["minutes"] = std::move(minutes);
    j["end"] = MatchEndName(r.end);
    if (!r.endDetail.empty()) j["endDetail"] = r.endDetail;
    j["kills"] = r.Kills();
    j["wonAt"] = Seconds(r.wonAt);
    j["deaths"] = r.deaths;
    j["revives"] = r.revives;
    j["frames"] = r.frames;
    j["inputs"] = r.inputs;
    j["simulatedSeconds"] = format::Number(r.simulatedSeconds);
    // Wall time depends on the machine, so it is added only on request; the other fields come from
    // the match record alone.
    if (withWall) j["wallSeconds"] = format::Number(r.wallSeconds, 4);
    return j;
}

std::string GhostText(const MatchReport& r) {
    std::string out;
    // snprintf cuts a row that does not fit here, its newline included. The settings and the end
    // detail can be of any length, so they are appended to `out` directly.
    char line[512];
    std::snprintf(line, sizeof line, "%6s %13s %10s %12s\n", "room", "door broke s", "died s", "ghost level");
    out += line;
    for (const SleeperRecord& s : r.sleepers) {
        // The strings made in the arguments live until the call ends, so their c_str() pointers
        // hold. A survivor has no level at kill and gets "-".
        std::snprintf(line, sizeof line, "%6s %13s %10s %12s\n", s.roomId.c_str(),
                      SecondsText(s.doorBrokeAt).c_str(), SecondsText(s.diedAt).c_str(),
                      s.diedAt < 0 ? "-" : std::to_string(s.levelAtKill).c_str());
        out += line;
    }
    out += "\n";
    // The column widths here match those of the row format below; change both together.
    std::snprintf(line, sizeof line, "%6s %6s %9s %11s %7s %14s %15s %6s\n", "minute", "level", "health",
                  "ghost coins", "deaths", "sleeper coins", "sleeper energy", "items");
    out += line;
    for (const MinuteRecord& m : r.minutes) {
        std::snprintf(line, sizeof line, "%6d %6d %9s %11d %7d %14d %15d %6d\n", m.minute, m.ghostLevel,
                      format::Plain(m.ghostHealth, 1).c_str(), m.ghostCoins, m.deaths, m.sleeperCoins,
                      m.sleeperEnergy, m.items);
        out += line;
    }
    out += "\n";
    std::snprintf(line, sizeof line, "strategy %s, seed %llu, ads %s, frame step %s s, %d minutes\n",
                  r.strategy.c_str(), static_cast<unsigned long long>(r.seed), AdsModeName(r.ads),
                  format::Plain(r.frameStep, 6).c_str(), r.minutesAsked);
    out += line;
    if (!r.settings.empty()) {
        std::vector<std::string> kv;
        for (const TunableSetting& s : r.settings)
            kv.push_back(s.key + "=" + s.value);
        out += "settings " + format::Join(kv, ", ") + "\n";
    }
    std::snprintf(line, sizeof line, "sleepers killed %d of %zu, ghost deaths %d, revives %d\n", r.Kills(),
                  r.sleepers.size(), r.deaths, r.revives);
    out += line;
    out += std::string("match ") + MatchEndName(r.end);
    if (r.end == MatchEnd::Won) out += " at " + format::Plain(r.wonAt, 1) + " s";
    if (!r.endDetail.empty()) out += ": " + r.endDetail;
    out += "\n";
    // With no wall time measured the speed is 0, which avoids a division by zero. 600 simulated
    // seconds in 2.5 s of wall time print as 240x.
    const double speed = r.wallSeconds > 0 ? r.simulatedSeconds / r.wallSeconds : 0;
    std::snprintf(line, sizeof line,
                  "simulated %.1f s in %.2f s of wall time (%.0fx real time), %llu frames, %llu inputs\n",
                  r.simulatedSeconds, r.wallSeconds, speed, static_cast<unsigned long long>(r.frames),
                  static_cast<unsigned long long>(r.inputs));
    out += line;
    return out;
}

} // namespace sim
