/*
 * Writes a match report as JSON or text and reads the JSON back. The writers handle first-mode
 * matches here and hand mode 2 to GhostJson and GhostText, while FromJson reads both kinds itself.
 * Reading goes field by field with one shared error string: the first problem fills it, later
 * reads then do nothing, and no report is returned. The name functions serve both directions,
 * since the text that is read is compared with the very names that are written.
 */
#include "game/sim/MatchReport.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/sim/GhostReport.hpp"
#include "game/sim/ReportFormat.hpp"

namespace sim {

// The names are part of the JSON format, their mixed case included: changing one makes reports
// already saved unreadable. The "?" is reached only by a value outside the enum.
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

// Matches exactly, so "win" is not "Win". A new outcome has to be added to this list as well as to
// the switch above.
std::optional<WaveOutcome> ParseWaveOutcome(std::string_view text) {
    for (WaveOutcome o : {WaveOutcome::Win, WaveOutcome::Fail, WaveOutcome::Escaped})
        if (text == WaveOutcomeName(o)) return o;
    return std::nullopt;
}

// FromJson keeps its own list of ends; one that is named here but not listed there is written and
// then refused on reading.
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

namespace {

// Reads one field; a missing or mistyped field names itself.
template <class T> void Field(const nlohmann::json& j, const char* key, T& out, std::string& error) {
    // Lets the caller read field after field without testing in between, and keeps the first error
    // from being overwritten.
    if (!error.empty()) return;
    // On a value that isn't an object find gives end() too, so a sleeper row that is just 5 is
    // reported as having no "room".
    auto it = j.find(key);
    if (it == j.end()) {
        error = std::string("no \"") + key + "\"";
        return;
    }
    try {
        if constexpr (std::is_arithmetic_v<T>) {
            // Only numbers and flags accept null: a diedAt of null becomes -1, which Kills doesn't
            // count. A null string or list goes on to get and fails as a wrong type.
            if (it->is_null()) {
                out = T(-1); // a time not reached
                return;
            }
        }
        // The library converts between kinds of number without complaint: 2.7 read into an int
        // gives 2.
        out = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        error = std::string("\"") + key + "\" has the wrong type";
    }
}

} // namespace

// The mode is read early because it decides which rows are expected; a mode other than 2 is read
// as a wave report. Fields read under a contains test may be missing, the others are required. On
// success `error` is empty. Totals such as "survived" are not read, since they are counted from
// the rows.
std::optional<MatchReport> MatchReport::FromJson(const nlohmann::json& j, std::string& error) {
    error.clear();
    if (!j.is_object()) {
        error = "not an object";
        return std::nullopt;
    }
    MatchReport r;
    std::string ads, end;
    Field(j, "mode", r.mode, error);
    Field(j, "strategy", r.strategy, error);
    Field(j, "seed", r.seed, error);
    Field(j, "frameStep", r.frameStep, error);
    Field(j, "ads", ads, error);
    Field(j, "end", end, error);
    Field(j, "frames", r.frames, error);
    Field(j, "inputs", r.inputs, error);
    Field(j, "simulatedSeconds", r.simulatedSeconds, error);
    // Optional because ToJson writes the wall time only on request, and the detail below only when
    // there is one.
    if (j.contains("wallSeconds")) Field(j, "wallSeconds", r.wallSeconds, error);
    if (j.contains("endDetail")) Field(j, "endDetail", r.endDetail, error);
    // Values are kept as text: the string "2.5" and the number 2.5 both become 2.5. Settings that
    // aren't an object are passed over without an error.
    if (error.empty() && j.contains("settings") && j["settings"].is_object())
        for (const auto& [k, v] : j["settings"].items())
            r.settings.push_back({k, v.is_string() ? v.get<std::string>() : v.dump()});
    // Looked up only when all fields so far were read; otherwise an empty `ads` would replace the
    // real error with a misleading one.
    if (error.empty()) {
        auto a = ParseAdsMode(ads);
        if (!a)
            error = "\"ads\" is not watch, skip or none";
        else
            r.ads = *a;
        bool known = false;
        for (MatchEnd e : {MatchEnd::Completed, MatchEnd::Lost, MatchEnd::Won, MatchEnd::Timeout,
                           MatchEnd::Stalled, MatchEnd::Failed})
            if (end == MatchEndName(e)) {
                r.end = e;
                known = true;
            }
        // An error about the ads mode stands, even if the end is unknown as well.
        if (error.empty() && !known) error = "\"end\" is no match end: " + end;
    }
    if (error.empty() && r.mode == 2) {
        Field(j, "minutesAsked", r.minutesAsked, error);
        Field(j, "deaths", r.deaths, error);
        Field(j, "revives", r.revives, error);
        Field(j, "wonAt", r.wonAt, error);
        if (error.empty() && j.contains("sleepers"))
            for (const nlohmann::json& s : j["sleepers"]) {
                SleeperRecord rec;
                Field(s, "room", rec.roomId, error);
                Field(s, "doorBrokeAt", rec.doorBrokeAt, error);
                Field(s, "diedAt", rec.diedAt, error);
                Field(s, "levelAtKill", rec.levelAtKill, error);
                // A row with a bad field is still added, but the error makes the final test
                // discard the whole report.
                r.sleepers.push_back(rec);
            }
        if (error.empty() && j.contains("minutes"))
            for (const nlohmann::json& m : j["minutes"]) {
                MinuteRecord rec;
                Field(m, "minute", rec.minute, error);
                Field(m, "ghostLevel", rec.ghostLevel, error);
                Field(m, "ghostHealth", rec.ghostHealth, error);
                Field(m, "ghostCoins", rec.ghostCoins, error);
                Field(m, "deaths", rec.deaths, error);
                Field(m, "sleeperCoins", rec.sleeperCoins, error);
                Field(m, "sleeperEnergy", rec.sleeperEnergy, error);
                Field(m, "items", rec.items, error);
                r.minutes.push_back(rec);
            }
    } else if (error.empty()) {
        Field(j, "wavesAsked", r.wavesAsked, error);
        if (error.empty() && j.contains("waves"))
            for (const nlohmann::json& w : j["waves"]) {
                WaveRecord rec;
                std::string outcome;
                Field(w, "wave", rec.wave, error);
                Field(w, "ghostHealth", rec.ghostHealth, error);
                Field(w, "ghostDamage", rec.ghostDamage, error);
                Field(w, "timeLimit", rec.timeLimit, error);
                Field(w, "outcome", outcome, error);
                Field(w, "seconds", rec.seconds, error);
                Field(w, "coins", rec.coins, error);
                Field(w, "energy", rec.energy, error);
                Field(w, "items", rec.items, error);
                Field(w, "revived", rec.revived, error);
                // The same guard as for the ads mode: an outcome that was not read must not hide
                // the first error.
                if (error.empty()) {
                    auto o = ParseWaveOutcome(outcome);
                    if (!o)
                        error = "\"outcome\" is no wave outcome: " + outcome;
                    else
                        rec.outcome = *o;
                }
                r.waves.push_back(std::move(rec));
            }
    }
    // One bad field in one row rejects everything. The error names the key but not the row it was
    // in.
    if (!error.empty()) return std::nullopt;
    return r;
}

// A time of 0 or more counts as a kill; a negative one stands for a death that never came.
int MatchReport::Kills() const {
    int n = 0;
    for (const SleeperRecord& r : sleepers)
        if (r.diedAt >= 0) ++n;
    return n;
}

// Outcomes are the ghost's, so each wave it did not win was survived: 6 Fail, 3 Escaped and 1 Win
// give 9. A wave that ended in Win counts as not survived even when a revive followed.
int MatchReport::Survived() const {
    int n = 0;
    for (const WaveRecord& w : waves)
        if (w.outcome != WaveOutcome::Win) ++n;
    return n;
}

// Count(Win) and Survived() together give the number of waves.
int MatchReport::Count(WaveOutcome outcome) const {
    int n = 0;
    for (const WaveRecord& w : waves)
        if (w.outcome == outcome) ++n;
    return n;
}

// The ordered type keeps keys as they are inserted, so the order of the assignments is the order
// in the output. Leaving the wall time out lets reports of equal matches be compared as text.
nlohmann::ordered_json MatchReport::ToJson(bool withWall) const {
    using json = nlohmann::ordered_json;
    json j = json::object();
    j["mode"] = mode;
    j["strategy"] = strategy;
    j["seed"] = seed;
    j["frameStep"] = format::Number(frameStep, 9);
    j["ads"] = AdsModeName(ads);
    json settingsJson = json::object();
    // A key that is set twice keeps its first place and its last value.
    for (const TunableSetting& s : settings)
        settingsJson[s.key] = s.value;
    j["settings"] = std::move(settingsJson);
    // The keys so far are common to both modes; GhostJson receives the object with them in it and
    // adds its own.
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

// Prints one table row per wave, then the summary. Fixed-width parts go through `line`, where
// snprintf cuts at 511 characters; item lists, settings and the end detail can grow long and are
// appended to `out` directly.
std::string MatchReport::ToText() const {
    if (mode == 2) return GhostText(*this);
    std::string out;
    char line[512];
    // The widths here match those of the row format below and have to change with them.
    std::snprintf(line, sizeof line, "%4s %9s %7s %8s %-8s %9s %11s %11s  %s\n", "wave", "ghost hp", "damage",
                  "limit s", "outcome", "seconds", "coins", "energy", "items standing");
    out += line;
    for (const WaveRecord& w : waves) {
        std::string outcome = WaveOutcomeName(w.outcome);
        // A revived Win prints as "Win*", which still fits the column of 8; the footnote follows
        // only if some row has the mark.
        if (w.revived) outcome += "*";
        // The strings made by Plain live until the call returns, so their c_str() pointers stay
        // valid for it.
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
    // Fewer waves are played than asked when the match was lost, stalled or failed before the last
    // one.
    std::snprintf(
        line, sizeof line,
        "waves played %zu of %d: ghost killed (Fail) %d, escaped %d, ghost won (Win) %d; the sleeper "
        "survived %d\n",
        waves.size(), wavesAsked, Count(WaveOutcome::Fail), Count(WaveOutcome::Escaped),
        Count(WaveOutcome::Win), Survived());
    out += line;
    // back() needs at least one wave, and a match that failed in Begin has none.
    if (!waves.empty()) {
        const WaveRecord& last = waves.back();
        std::snprintf(line, sizeof line, "after wave %d: %d coins, %d energy, %zu items standing\n",
                      last.wave, last.coins, last.energy, last.items.size());
        out += line;
    }
    out += std::string("match ") + MatchEndName(end);
    if (!endDetail.empty()) out += ": " + endDetail;
    out += "\n";
    // A wall time of zero prints as 0x instead of dividing by it; 600 simulated seconds in 2 s
    // give 300x.
    const double speed = wallSeconds > 0 ? simulatedSeconds / wallSeconds : 0;
    std::snprintf(line, sizeof line,
                  "simulated %.1f s in %.2f s of wall time (%.0fx real time), %llu frames, %llu inputs\n",
                  simulatedSeconds, wallSeconds, speed, static_cast<unsigned long long>(frames),
                  static_cast<unsigned long long>(inputs));
    out += line;
    return out;
}

} // namespace sim
