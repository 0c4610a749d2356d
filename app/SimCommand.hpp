#pragma once
// `somnivore sim`: the balance simulator. Plays the first mode (every wave) or the second mode (the
// ghost against the sleepers, by sleeper and by minute) headless with an autoplay strategy and
// reports the match (a table on stdout, JSON and an SVG plot on request); with --runs, a batch of
// seeds on worker threads and its statistics.
#include <cstdint>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace app {

struct SimCliOptions {
    int mode = 1;
    int waves = 99;
    int minutes = 60;
    std::string strategy; // empty: the mode's default (greedy, hunter)
    uint64_t seed = 1;
    std::string ads = "watch";
    std::string json; // file for the JSON report (one object; with --runs, one line per run + summary)
    std::string svg;  // file for the plot
    bool quiet = false;
    int runs = 1;
    int jobs = 1;
    std::vector<std::string> set; // key=value overrides
    double frameStep = 1.0 / 60.0;
    bool merge = false;                  // `sim merge FILE...`
    std::vector<std::string> mergeFiles; // the shards' JSON files
};

// Declares the sub-command and its options on `cli`, filling `options` when it parses.
CLI::App* AddSimCommand(CLI::App& cli, SimCliOptions& options);

// Exit status: 0 when every match completed or was lost (a lost match is a result), 1 when a
// match stalled or could not be played, 2 for a bad invocation (an unknown strategy, a malformed
// or unresolvable --set, waves outside the match's table).
int Sim(const SimCliOptions& options);

} // namespace app
