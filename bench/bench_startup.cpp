// What a short headless command costs from the start of its process to its exit: the built
// `somnivore` (its path is given at build time) run as a child process, beside references measured
// in the same iterations on the same machine.
//
//   Startup/sim_1_wave   `somnivore sim --waves 1 --quiet` (goal: under 15 ms); per iteration it also
//                        runs the references, so that load on the machine falls on all of them:
//                          help_ms   `somnivore --help` (loading the program and its libraries,
//                                    parsing the command line)
//                          true_ms   /bin/true (starting and reaping any process here)
//                        sim_ms, and x_help = sim_ms / help_ms
//   Startup/help         `somnivore --help` alone
//
// Run on one core: taskset -c N build/default/bench/bench_startup
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A private data folder for the children (never the user's saves), removed at exit.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench_startup.XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        m_path = pattern;
        m_env.push_back("XDG_DATA_HOME=" + m_path);
        for (char** e = environ; *e; ++e)
            if (std::string_view(*e).rfind("XDG_DATA_HOME=", 0) != 0) m_env.emplace_back(*e);
        for (std::string& s : m_env)
            m_envp.push_back(s.data());
        m_envp.push_back(nullptr);
    }
    ~DataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    char** Env() { return m_envp.data(); }

private:
    std::string m_path;
    std::vector<std::string> m_env;
    std::vector<char*> m_envp;
};

DataFolder& Folder() {
    static DataFolder folder;
    return folder;
}

// Runs `argv` with its output thrown away and waits for it; the wall seconds from the spawn to the
// reaped exit. A failed start or a non-zero exit stops the benchmark with the command's name.
double Run(benchmark::State& state, std::vector<const char*> argv) {
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv.data()),
                                    Folder().Env());
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (error == 0)
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    const auto end = std::chrono::steady_clock::now();
    if (error != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        state.SkipWithError((std::string(argv[0]) + " " + (argv[1] ? argv[1] : "") + " failed").c_str());
    return std::chrono::duration<double>(end - start).count();
}

void SimOneWave(benchmark::State& state) {
    double sim = 0, help = 0, truth = 0;
    for (auto _ : state) {
        truth += Run(state, {"/bin/true"});
        help += Run(state, {SOMNIVORE_BINARY, "--help"});
        const double s = Run(state, {SOMNIVORE_BINARY, "sim", "--waves", "1", "--quiet"});
        sim += s;
        state.SetIterationTime(s);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["sim_ms"] = 1000 * sim / n;
    state.counters["help_ms"] = 1000 * help / n;
    state.counters["true_ms"] = 1000 * truth / n;
    state.counters["x_help"] = help > 0 ? sim / help : 0;
}
BENCHMARK(SimOneWave)->Name("Startup/sim_1_wave")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void Help(benchmark::State& state) {
    for (auto _ : state)
        state.SetIterationTime(Run(state, {SOMNIVORE_BINARY, "--help"}));
}
BENCHMARK(Help)->Name("Startup/help")->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1);

} // namespace

BENCHMARK_MAIN();
