/*
 * Plays autoplay matches and turns their outcome into text on stdout, optional JSON and SVG files,
 * and an exit status. AddSimCommand binds the command line to a SimCliOptions; after parsing, Sim
 * checks the values, builds the MatchOptions and passes them to Single or Batch, or goes straight
 * to Merge when that sub-command was given. Batch and Merge both compute their summary from JSON
 * report lines, so the line format is shared between them. Refused input gives status 2, and an
 * output file that cannot be written gives 1 even when the matches went well.
 */
#include "app/SimCommand.hpp"

#include <CLI/CLI.hpp>

#include <chrono>
#include <fstream>
#include <iostream>

#include "app/CliChecks.hpp"
#include "app/GameSetup.hpp"
#include "app/SimProgress.hpp"
#include "engine/automation/Scenario.hpp"
#include "engine/core/Log.hpp"
#include "game/sim/BatchRunner.hpp"
#include "game/sim/BatchSummary.hpp"
#include "game/sim/MatchDriver.hpp"
#include "game/sim/ReportFormat.hpp"
#include "game/sim/ReportPlot.hpp"
#include "game/sim/Strategy.hpp"
#include "game/sim/TunableOverrides.hpp"

namespace app {

namespace {

constexpr double kLongestFrame = 1.0 / 3.0; // the runtime clamps longer frames (maximumDeltaTime)

// Returns the status as well as printing, so that a caller can refuse its input with a single
// `return Bad(...)`.
int Bad(const std::string& message) {
    std::cerr << "somnivore sim: " << message << "\n";
    return 2;
}

// Writes `text` to `path`; the reason on failure.
// Writes `text` to `path`; false, said on stderr, when it cannot.
bool WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "somnivore sim: cannot open " << path << " for writing\n";
        return false;
    }
    out << text;
    // Small texts may sit in the stream's buffer until now. Without the flush, a full disk would
    // show only when the destructor closes the file, after the check below has passed.
    out.flush();
    if (!out) {
        std::cerr << "somnivore sim: cannot write " << path << "\n";
        return false;
    }
    return true;
}

std::string StrategyNames(int mode) {
    std::string names;
    for (const auto& e : sim::StrategyRegistry::List(mode))
        names += (names.empty() ? "" : ", ") + e.name;
    return names;
}

int Single(const sim::MatchOptions& options, const SimCliOptions& cli) {
    sim::MatchDriver driver(options, [](engine::Context& c) { app::RegisterScenes(c); });
    // Finish is called even though the match never began, because its report carries the reason in
    // endDetail.
    if (!driver.Begin()) return Bad(driver.Finish().endDetail);
    SimProgress progress(!cli.quiet);
    driver.SetProgress([&](int done, int asked, double simulated) {
        progress.Show(done, asked,
                      std::string(options.mode == 2 ? "sleepers killed, " : "waves, ") +
                          sim::format::Plain(simulated, 0) + " s simulated");
    });
    // The work happens in the condition: the loop steps the match until Step returns false, and
    // progress is reported through the callback set above.
    while (driver.Step()) {
    }
    sim::MatchReport report = driver.Finish();
    // The bar has to be erased before the report is printed, since stderr and stdout often share
    // one terminal.
    progress.Finish();

    std::cout << report.ToText();
    int status = report.end == sim::MatchEnd::Stalled || report.end == sim::MatchEnd::Failed ? 1 : 0;
    // A failed write only raises the status. The SVG is still attempted after a JSON failure, and
    // the report is already on stdout by then.
    if (!cli.json.empty())
        if (!WriteText(cli.json, report.ToJson().dump() + "\n")) status = 1;
    if (!cli.svg.empty())
        if (!WriteText(cli.svg, sim::ReportPlot::Match(report))) status = 1;
    return status;
}

int Batch(const sim::MatchOptions& options, const SimCliOptions& cli) {
    {
        // The settings and waves are checked once, up front, on the first seed's match.
        sim::MatchDriver probe(options, [](engine::Context& c) { app::RegisterScenes(c); });
        // A bad setting therefore ends the command with one message and status 2, before any
        // worker starts. The enclosing block also destroys the probe before the batch runs.
        if (!probe.Begin()) return Bad(probe.Finish().endDetail);
    }
    SimProgress progress(!cli.quiet);
    // Started after the probe, so its cost is left out of wallSeconds; building the summary below
    // is included.
    const auto start = std::chrono::steady_clock::now();
    std::vector<sim::MatchReport> reports = sim::BatchRunner::Run(
        options, cli.runs, cli.jobs, [](engine::Context& c) { app::RegisterScenes(c); },
        [&](int done, int total) { progress.Show(done, total, "matches"); });
    progress.Finish();
    // The summary is made from the report lines, exactly as `sim merge` makes it from shards.
    std::vector<std::pair<std::string, std::string>> reportLines;
    for (const sim::MatchReport& r : reports)
        reportLines.push_back({"run " + std::to_string(r.seed), r.ToJson().dump()});
    std::string error;
    std::optional<sim::BatchSummary> made = sim::BatchSummary::OfLines(reportLines, error);
    if (!made) return Bad(error);
    sim::BatchSummary summary = *made;
    // Report lines say nothing about how long this batch took as a whole, so the time is filled in
    // after the summary is made.
    summary.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::cout << summary.ToText();
    int status = summary.stalled > 0 || summary.failed > 0 ? 1 : 0;
    if (!cli.json.empty()) {
        std::string lines;
        // The file holds one JSON object per line: three reports give four lines, the last being
        // the summary under its own key. These are the same strings the summary was computed from.
        for (const auto& line : reportLines)
            lines += line.second + "\n";
        lines += nlohmann::ordered_json{{"summary", summary.ToJson()}}.dump() + "\n";
        if (!WriteText(cli.json, lines)) status = 1;
    }
    if (!cli.svg.empty())
        if (!WriteText(cli.svg, sim::ReportPlot::Batch(summary))) status = 1;
    return status;
}

// `sim merge`: the shards' report lines, one summary.
int Merge(const SimCliOptions& cli) {
    // Each entry pairs a label with the line's text. The label is the file name and a line number
    // counted from 1, such as "a.json:3", which lets an error name the place it came from.
    std::vector<std::pair<std::string, std::string>> lines;
    for (const std::string& file : cli.mergeFiles) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return Bad("merge: cannot read " + file);
        std::string text;
        // Every line is passed on, including the summary line that Batch puts at the end of a
        // shard; telling the kinds apart is left to OfLines.
        for (int n = 1; std::getline(in, text); ++n)
            lines.push_back({file + ":" + std::to_string(n), text});
    }
    std::string error;
    std::optional<sim::BatchSummary> summary = sim::BatchSummary::OfLines(lines, error);
    if (!summary) return Bad("merge: " + error);
    summary->wallSeconds = 0; // the shards ran elsewhere
    std::cout << summary->ToText();
    int status = summary->stalled > 0 || summary->failed > 0 ? 1 : 0;
    if (!cli.json.empty())
        if (!WriteText(cli.json, nlohmann::ordered_json{{"summary", summary->ToJson(false)}}.dump() + "\n"))
            status = 1;
    if (!cli.svg.empty())
        if (!WriteText(cli.svg, sim::ReportPlot::Batch(*summary))) status = 1;
    return status;
}

} // namespace

// The options and the merge callback keep references to `o`, so it must outlive the parsing of
// `cli`.
CLI::App* AddSimCommand(CLI::App& cli, SimCliOptions& o) {
    CLI::App* sim =
        cli.add_subcommand("sim", "Headless balance simulation: autoplay matches and report every wave");
    sim->add_option("--mode", o.mode, "Game mode to play: 1 (the sleeper) or 2 (the ghost)")
        ->capture_default_str();
    sim->add_option("--waves", o.waves, "Waves to play (mode 1)")->capture_default_str();
    sim->add_option("--minutes", o.minutes, "Game minutes before a match ends as a timeout (mode 2)")
        ->capture_default_str();
    // The strategy names are read from the registry while the command is being declared, so the
    // help text lists what is registered at that moment.
    sim->add_option("--strategy", o.strategy,
                    "Autoplay strategy; mode 1: " + StrategyNames(1) +
                        " (default greedy); mode 2: " + StrategyNames(2) + " (default hunter)");
    // The check sees the text before it is converted, so 18446744073709551616 is refused instead
    // of becoming the largest seed, and -1 is refused as not a whole number.
    sim->add_option("--seed", o.seed, "Seed of the (first) match")
        ->check(FitsUint64())
        ->capture_default_str();
    sim->add_option("--ads", o.ads,
                    "Ad network: watch (rewarded ads fill and are watched), skip (they fill "
                    "and are skipped) or none (nothing fills)")
        ->capture_default_str();
    sim->add_option("--json", o.json,
                    "Write the report as JSON here (with --runs: one line per run, then the "
                    "summary)");
    sim->add_option("--svg", o.svg, "Write a plot of outcome and economy by wave here");
    sim->add_flag("--quiet", o.quiet, "No progress bar");
    sim->add_option("--runs", o.runs, "Matches, with seeds S ... S+R-1");
    sim->add_option("--jobs", o.jobs, "Parallel workers for --runs");
    sim->add_option("--set", o.set,
                    "Override a tunable, key=value: deltaTime, <record>.<field> (door1.money), shop.<field>, "
                    "wave|ghost|plan.<N|*>.<field> (wave.3.health, ghost.*.damage, plan.1.weaponCount)");
    sim->add_option("--frame-step", o.frameStep, "Seconds per simulated frame")->capture_default_str();
    CLI::App* merge = sim->add_subcommand(
        "merge", "Combine the JSON lines of batch shards (--runs with --json, either mode) into one summary");
    merge->add_option("files", o.mergeFiles, "The shards' JSON files")->required();
    // These write to the same fields as the parent's --json and --svg, so Merge reads its output
    // paths from the same place as Single and Batch.
    merge->add_option("--json", o.json, "Write the summary as one JSON line here");
    merge->add_option("--svg", o.svg, "Write the summary's plot here");
    // This flag is how Sim learns that merge was chosen; nothing runs during parsing itself.
    merge->callback([&o] { o.merge = true; });
    return sim;
}

int Sim(const SimCliOptions& cli) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    // Merging plays no match, so it leaves before the checks of mode, strategy, ads and the rest,
    // whose values it does not use.
    if (cli.merge) return Merge(cli);
    // Must come before the strategy is chosen: the default below treats any mode other than 2 as
    // mode 1.
    if (cli.mode != 1 && cli.mode != 2) return Bad("--mode " + std::to_string(cli.mode) + ": 1 or 2");
    const std::string strategy = !cli.strategy.empty() ? cli.strategy : cli.mode == 2 ? "hunter" : "greedy";
    if (!sim::StrategyRegistry::Has(strategy, cli.mode))
        return Bad("--strategy " + strategy + ": no such strategy in mode " + std::to_string(cli.mode) +
                   " (known: " + StrategyNames(cli.mode) + ")");
    if (cli.waves < 1) return Bad("--waves " + std::to_string(cli.waves) + ": at least 1");
    if (cli.minutes < 1) return Bad("--minutes " + std::to_string(cli.minutes) + ": at least 1");
    if (cli.runs < 1) return Bad("--runs " + std::to_string(cli.runs) + ": at least 1");
    if (cli.jobs < 1) return Bad("--jobs " + std::to_string(cli.jobs) + ": at least 1");
    auto ads = sim::ParseAdsMode(cli.ads);
    if (!ads) return Bad("--ads " + cli.ads + ": watch, skip or none");
    // Written as a negated range so that a NaN is refused too: both comparisons are false for it,
    // and the negation makes that an error. The usual `x < min || x > max` would let it through. A
    // step of 0.5 fails the upper bound.
    if (!(cli.frameStep >= engine::automation::kMinFrameStep && cli.frameStep <= kLongestFrame))
        return Bad("--frame-step " + detail::Shown(cli.frameStep) + ": a frame is at least " +
                   sim::format::Plain(engine::automation::kMinFrameStep, 3) + " and at most 1/3 of a second");

    sim::MatchOptions options;
    options.mode = cli.mode;
    options.waves = cli.waves;
    options.minutes = cli.minutes;
    options.strategy = strategy;
    options.seed = cli.seed;
    options.ads = *ads;
    options.frameStep = cli.frameStep;
    // Settings keep the order of the command line, and the first malformed one ends the command
    // before any match is set up.
    for (const std::string& text : cli.set) {
        sim::TunableSetting setting;
        if (auto error = sim::TunableOverrides::Parse(text, setting)) return Bad("--set " + *error);
        options.settings.push_back(std::move(setting));
    }
    // One run gives the full match report and a single JSON object; two or more give statistics
    // and JSON lines. With one run, --jobs has no effect.
    return cli.runs > 1 ? Batch(options, cli) : Single(options, cli);
}

} // namespace app
