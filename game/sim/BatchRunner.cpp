/*
 * Hands out match numbers from a shared counter to the workers, each of which plays its match with
 * a seed of its own and stores the report under that number.
 */
#include "game/sim/BatchRunner.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

namespace sim {

std::vector<MatchReport> BatchRunner::Run(const MatchOptions& base, int runs, int jobs,
                                          const SceneRegistrar& registrar, const Progress& progress) {
    runs = std::max(runs, 0);
    std::vector<MatchReport> reports(static_cast<size_t>(runs));
    if (runs == 0) return reports;
    // The clamp needs runs to be at least 1, hence the early return above; 8 jobs for 3 runs
    // become 3.
    jobs = std::clamp(jobs, 1, runs);

    std::atomic<int> next{0};
    std::mutex progressMutex;
    int done = 0;
    auto work = [&] {
        for (int i = next++; i < runs; i = next++) {
            MatchOptions o = base;
            o.seed = base.seed + static_cast<uint64_t>(i);
            MatchDriver driver(std::move(o), registrar);
            // Each index is taken once, so this write needs no lock; done and progress do.
            reports[static_cast<size_t>(i)] = driver.Run();
            std::lock_guard lock(progressMutex);
            ++done;
            if (progress) progress(done, runs);
        }
    };
    if (jobs == 1) {
        work();
        return reports;
    }
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(jobs));
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back(work);
    for (std::thread& t : workers)
        t.join();
    return reports;
}

} // namespace sim
