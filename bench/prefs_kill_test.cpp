// The save store's kill test: a child process writes the store again and again (one key counting
// up, through the game's own Prefs) and reports each write that returned; the parent kills it with
// SIGKILL at a random moment, reloads the store with the game's own reader, and checks it against
// the writes that completed. Repeats for --kills rounds, each child going on from the stored count.
//
//   prefs_kill_test [--kills N] [--dir FOLDER] [--max-delay-ms MS] [--seed S]
//
// A round passes when the store loads, holds every other key unchanged, and its count is the last
// write that completed or the one that was in flight when the kill came (never older, never
// newer); and when the load left no temporary file of the killed writer behind. Prints one line
// of figures and exits 1 when any round failed. The folder (default: a new one under /var/tmp, on
// disk, so that fsync is real) is removed at the end unless given.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/core/Prefs.hpp"

namespace {

constexpr int kPadKeys = 40; // fixed keys that make the file span more than one small write

std::string PadKey(int i) {
    return "pad" + std::to_string(i);
}
int PadValue(int i) {
    return 1000003 * (i + 1);
}

// The child: opens the store, makes sure the pads are there, then counts up from the stored count,
// writing one 4-byte number to `report` after each SetInt returns. Never returns.
[[noreturn]] void Writer(const std::string& dir, int report) {
    engine::Prefs prefs(dir);
    for (int i = 0; i < kPadKeys; ++i)
        if (prefs.GetInt(PadKey(i), -1) != PadValue(i)) prefs.SetInt(PadKey(i), PadValue(i));
    for (int n = prefs.GetInt("count", 0) + 1;; ++n) {
        prefs.SetInt("count", n);
        if (!prefs.LastWriteOk()) _exit(3);
        if (write(report, &n, sizeof n) != sizeof n) _exit(4);
    }
}

int StrayTemporaries(const std::string& dir) {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp.") != std::string::npos) ++n;
    return n;
}

} // namespace

int main(int argc, char** argv) {
    int kills = 1000;
    std::string dir;
    int maxDelayMs = 30;
    uint64_t seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--kills")
            kills = std::atoi(argv[i + 1]);
        else if (a == "--dir")
            dir = argv[i + 1];
        else if (a == "--max-delay-ms")
            maxDelayMs = std::atoi(argv[i + 1]);
        else if (a == "--seed")
            seed = std::strtoull(argv[i + 1], nullptr, 10);
        else {
            std::cerr << "prefs_kill_test: unknown option " << a << "\n";
            return 2;
        }
    }
    const bool ownDir = dir.empty();
    if (ownDir) {
        char pattern[] = "/var/tmp/somnivore-kill-XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("prefs_kill_test: mkdtemp");
            return 2;
        }
        dir = pattern;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    std::mt19937_64 rng(seed);
    std::map<std::string, int> loadedFrom;
    int failures = 0, inFlightLanded = 0, strays = 0, before = 0;
    int64_t writes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int round = 0; round < kills; ++round) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            std::perror("prefs_kill_test: pipe");
            return 2;
        }
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            Writer(dir, pipeFds[1]);
        }
        close(pipeFds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % (uint64_t(maxDelayMs) * 1000 + 1)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        int last = -1, n = 0;
        while (read(pipeFds[0], &n, sizeof n) == sizeof n)
            last = n;
        close(pipeFds[0]);
        const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        if (!killed) {
            std::cerr << "round " << round << ": the writer ended by itself (status " << status << ")\n";
            ++failures;
            continue;
        }
        // Completed writes: every one this child reported, else what the store held before it.
        const int completed = last >= 0 ? last : before;
        strays += StrayTemporaries(dir);
        engine::Prefs reloaded(dir);
        ++loadedFrom[reloaded.LoadedFrom()];
        const bool padsAsTheyWere = [&] {
            if (completed == 0 && last < 0) return true; // killed before its first write: nothing yet
            for (int i = 0; i < kPadKeys; ++i)
                if (reloaded.GetInt(PadKey(i), -1) != PadValue(i)) return false;
            return true;
        }();
        const int count = reloaded.GetInt("count", 0);
        std::string problem;
        if (count < completed)
            problem = "lost a completed write";
        else if (count > completed + 1)
            problem = "holds a count never written";
        else if (!padsAsTheyWere)
            problem = "other keys changed";
        else if (StrayTemporaries(dir) != 0)
            problem = "a temporary file outlived the load";
        if (!problem.empty()) {
            std::cerr << "round " << round << ": " << problem << ": count " << count << ", completed "
                      << completed << ", loaded from " << reloaded.LoadedFrom() << "\n";
            ++failures;
        }
        if (count == completed + 1) ++inFlightLanded;
        writes += count - before;
        before = count;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string from;
    for (const auto& [where, n] : loadedFrom)
        from += (from.empty() ? "" : ", ") + where + " " + std::to_string(n);
    std::printf(
        "prefs kill test: %d kills, %lld writes, %d rounds where the write in flight landed, %d stray "
        "temporaries removed on load, loaded from: %s; %d bad states (%.1f s)\n",
        kills, static_cast<long long>(writes), inFlightLanded, strays, from.c_str(), failures, seconds);
    if (ownDir) std::filesystem::remove_all(dir);
    return failures == 0 ? 0 : 1;
}
