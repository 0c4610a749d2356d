// Grid path finding: KYRGridAStarFinding (the grid kept between requests, bucketed A*) against the
// plain method (bench/reference/ReferenceAStar.hpp: one circle overlap query per cell, an open list
// scanned linearly), in the same run, on the same worlds and request sequences.
//
// Grids: `dorm`, the first-mode match's own dormitory (scene 1 from resources/dorm.json, its grid
// and every slot), asked the way the ghost asks (walls and items blocking, then walls alone) from
// the ghost's home to each slot; `rooms12`, a larger made-up dormitory of two rows of six rooms
// along a corridor (walls, doors, beds, item slots, sleepers), asked for each bed; and `random64`,
// `random128`, `random256`, square grids with about 25% of the cells blocked (walls, and a few item
// slots), asked for long paths across. The `_changing` variants build or destroy one obstacle item
// between requests, as play does.
//
// Reported per request (manual time = grid build + search): counters `build_us` and `search_us`
// (each alone; FindMovePath brings the grid up to date itself, so the fast search's figure is its
// time less that of an up-to-date check with nothing changed, timed right after it),
// `expansions`, `ns_per_expansion`, and on the Fast benchmarks `speedup` (Reference time / Fast
// time of the same grid in this run; also `build_speedup`, `search_speedup`). Before timing, every
// request of the sequence is checked to give identical points on both.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/reference/ReferenceAStar.hpp"
#include "engine/core/Context.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "game/ai/KYRGridAStarFinding.hpp"
#include "game/items/KYRItemConfig.hpp"
#include "game/items/KYRItemCore.hpp"
#include "game/items/KYRItemMono.hpp"
#include "game/scenes/DormLayout.hpp"
#include "game/scenes/FirstModeScene.hpp"
#include "game/scenes/HomeScene.hpp"

namespace {

using engine::Vec2;
using engine::Vec3;
using Clock = std::chrono::steady_clock;

const std::vector<std::string> kWallsAndItems{"Wall", "Building"};
const std::vector<std::string> kWalls{"Wall"};

struct Request {
    Vec3 start, end;
    const std::vector<std::string>* tags;
};

// One engine with one scene holding a world, its finder and the reference placed like it.
struct World {
    engine::Engine engine;
    engine::Context::Scope scope{engine.context()};
    KYRItemConfig obstacle, walkable;
    std::vector<KYRItemMono*> toggles; // the items built and destroyed by the _changing runs
    size_t nextToggle = 0;
    KYRGridAStarFinding* finder = nullptr;
    reference::ReferenceAStar ref;
    std::vector<Request> requests;

    // An empty scene, or with `matchScene` the first-mode match, run for a few frames so that its
    // slots hold their items.
    explicit World(bool matchScene = false) {
        obstacle.isObstacle = true;
        walkable.isObstacle = false;
        engine::SceneManager& manager = engine.context().Scenes();
        if (!matchScene) {
            manager.Register(0, "Bench", [](engine::Scene&) {});
            manager.LoadSceneNow(0);
            return;
        }
        manager.Register(scenes::kFirstModeScene, "FirstMode", scenes::BuildFirstModeScene);
        manager.LoadSceneNow(scenes::kFirstModeScene);
        for (int i = 0; i < 5; ++i)
            engine.Frame(1.0 / 60.0);
    }
    engine::Scene& scene() { return engine.context().Scenes().Current(); }

    engine::GameObject* Box(Vec2 at, Vec2 size, const std::string& tag) {
        engine::GameObject* go = scene().CreateGameObject(tag);
        go->SetTag(tag);
        go->transform().SetPosition(at);
        go->AddComponentWith<engine::BoxCollider2D>([&](engine::BoxCollider2D& b) { b.SetSize(size); });
        return go;
    }
    void SetObstacle(KYRItemMono& slot, bool isObstacle) {
        auto core = std::make_shared<KYRItemCore>();
        core->_itemConfig = isObstacle ? &obstacle : &walkable;
        slot.listItemCore.front()->core = core;
    }
    bool IsObstacle(const KYRItemMono& slot) const {
        return slot.listItemCore.front()->core->itemConfig() == &obstacle;
    }
    KYRItemMono* Item(Vec2 at, Vec2 size, bool isObstacle) {
        KYRItemMono* slot = Box(at, size, "Building")->AddComponentWith<KYRItemMono>([](KYRItemMono& s) {
            s.SetEnabled(false); // no first-frame step: the slot is driven by hand
            s.AddLayer("item");
        });
        SetObstacle(*slot, isObstacle);
        return slot;
    }
    void Place(Vec3 origin, float step, int maxX, int maxY, float radius) {
        engine::GameObject* go = scene().CreateGameObject("Grid");
        go->transform().SetPosition(origin);
        finder = go->AddComponentWith<KYRGridAStarFinding>([&](KYRGridAStarFinding& f) {
            f.step = step;
            f.maxX = maxX;
            f.maxY = maxY;
            f.radius = radius;
        });
        PlaceReferenceLikeFinder();
    }
    // The reference on the finder's grid.
    void PlaceReferenceLikeFinder() {
        ref.origin = finder->transform().position();
        ref.step = finder->step;
        ref.maxX = finder->maxX;
        ref.maxY = finder->maxY;
        ref.radius = finder->radius;
    }
    // An obstacle item is built where there was none, or destroyed.
    void ToggleNext() {
        if (toggles.empty()) return;
        KYRItemMono& slot = *toggles[nextToggle++ % toggles.size()];
        SetObstacle(slot, !IsObstacle(slot));
    }
};

// The match's dormitory: the ghost's home to every slot (the sleeper's door, bed and items), as the
// scene stands a few frames in. The _changing runs build and destroy the door and the item slots.
std::unique_ptr<World> MakeShippedDorm() {
    auto w = std::make_unique<World>(/*matchScene=*/true);
    w->finder = engine::FindObjectOfType<KYRGridAStarFinding>();
    if (!w->finder) return w;
    w->PlaceReferenceLikeFinder();
    const Vec3 ghostHome(DormLayout::Load().ghostHome);
    for (KYRItemMono* slot : engine::FindObjectsOfType<KYRItemMono>()) {
        if (slot->listItemCore.empty() || !slot->listItemCore.front()->core) continue;
        if (slot->gameObject().name() != "BedSlot") w->toggles.push_back(slot);
        const Vec3 at = slot->transform().position();
        w->requests.push_back({ghostHome, at, &kWallsAndItems});
        w->requests.push_back({ghostHome, at, &kWalls});
    }
    return w;
}

// Two rows of six 4 × 4 rooms on either side of a 2-unit corridor; the ghost comes in from the
// corridor's open west end. Each room: walls, a door on the corridor (two already broken), a bed,
// six item slots along the back wall (half of them built), a sleeper.
std::unique_ptr<World> MakeRooms12() {
    auto w = std::make_unique<World>();
    constexpr float kWall = 0.2f;
    for (int row = 0; row < 2; ++row) {
        const float y0 = row == 0 ? 0.0f : 6.0f;     // the room's floor
        const float doorY = row == 0 ? 4.0f : 6.0f;  // the wall on the corridor
        const float backY = row == 0 ? 0.0f : 10.0f; // the far wall
        for (int i = 0; i < 6; ++i) {
            const float x0 = 4.0f * static_cast<float>(i);
            w->Box({x0 + 2, backY}, {4, kWall}, "Wall");
            w->Box({x0, y0 + 2}, {kWall, 4}, "Wall");
            w->Box({x0 + 0.8f, doorY}, {1.6f, kWall}, "Wall");
            w->Box({x0 + 3.2f, doorY}, {1.6f, kWall}, "Wall");
            const bool broken = (row * 6 + i) % 5 == 2;
            w->toggles.push_back(w->Item({x0 + 2, doorY}, {0.8f, kWall}, !broken));
            const float bedY = row == 0 ? 1.2f : 8.8f;
            w->Item({x0 + 1, bedY}, {1, 1.5f}, true);
            const float itemY = row == 0 ? 0.5f : 9.5f;
            for (int k = 0; k < 6; ++k) {
                KYRItemMono* item =
                    w->Item({x0 + 1.9f + 0.35f * static_cast<float>(k), itemY}, {0.3f, 0.3f}, k % 2 == 0);
                if (k == 3) w->toggles.push_back(item);
            }
            engine::GameObject* sleeper = w->scene().CreateGameObject("Sleeper");
            sleeper->SetTag("Player");
            sleeper->transform().SetPosition(Vec2{x0 + 1, bedY});
            sleeper->AddComponentWith<engine::CircleCollider2D>(
                [](engine::CircleCollider2D& c) { c.SetRadius(0.3f); });
        }
    }
    w->Box({24, 5}, {kWall, 10}, "Wall"); // the corridor's east end and the last rooms' east walls
    w->Place({-2, -1, 0}, 0.2f, 135, 60, 0.3f);
    const Vec3 ghostHome{-1, 5, 0};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 6; ++i) {
            const Vec3 bed{4.0f * static_cast<float>(i) + 1, row == 0 ? 1.2f : 8.8f, 0};
            w->requests.push_back({ghostHome, bed, &kWallsAndItems});
            w->requests.push_back({ghostHome, bed, &kWalls});
        }
    return w;
}

// An n × n grid of unit cells, about 25% of them blocked (walls, and a few item slots), asked for
// eight long paths from the west edge to the east edge.
std::unique_ptr<World> MakeRandom(int n) {
    auto w = std::make_unique<World>();
    std::mt19937 rng(static_cast<unsigned>(n) * 2654435761u);
    std::bernoulli_distribution blocked(0.25), isItem(0.06);
    std::vector<uint8_t> open(static_cast<size_t>(n * n), 1);
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            if (!blocked(rng)) continue;
            const Vec2 at{static_cast<float>(x), static_cast<float>(y)};
            open[static_cast<size_t>(x * n + y)] = 0;
            if (isItem(rng))
                w->toggles.push_back(w->Item(at, {1, 1}, true));
            else
                w->Box(at, {1, 1}, "Wall");
        }
    w->Place({0, 0, 0}, 1, n, n, 0.3f);
    auto freeCell = [&](int x0, int x1) {
        std::uniform_int_distribution<int> xs(x0, x1), ys(0, n - 1);
        for (;;) {
            const int x = xs(rng), y = ys(rng);
            if (open[static_cast<size_t>(x * n + y)])
                return Vec3{static_cast<float>(x), static_cast<float>(y), 0};
        }
    };
    for (int i = 0; i < 8; ++i)
        w->requests.push_back({freeCell(0, n / 10), freeCell(n - 1 - n / 10, n - 1), &kWallsAndItems});
    return w;
}

std::unique_ptr<World> MakeWorld(const std::string& grid) {
    if (grid == "dorm") return MakeShippedDorm();
    if (grid == "rooms12") return MakeRooms12();
    if (grid == "random64") return MakeRandom(64);
    if (grid == "random128") return MakeRandom(128);
    return MakeRandom(256);
}

struct Measured {
    double requestNs = 0, buildNs = 0, searchNs = 0;
};
// Reference figures of this run, by benchmark suffix ("random256_changing").
std::map<std::string, Measured>& ReferenceFigures() {
    static std::map<std::string, Measured> figures;
    return figures;
}

void RunRequests(benchmark::State& state, const std::string& grid, bool fast, bool changing) {
    std::unique_ptr<World> w = MakeWorld(grid);
    World& world = *w;
    if (!world.finder || world.requests.empty()) {
        state.SkipWithError("the world has no path finder or no requests");
        return;
    }

    // Identical answers first, on the same sequence the timing runs (changes included); then the
    // items go back as they were, so that both implementations are timed from the same world.
    std::vector<bool> initial;
    for (KYRItemMono* slot : world.toggles)
        initial.push_back(world.IsObstacle(*slot));
    for (size_t i = 0; i < world.requests.size() * 2; ++i) {
        if (changing) world.ToggleNext();
        const Request& r = world.requests[i % world.requests.size()];
        if (world.finder->FindMovePath(r.start, r.end, *r.tags) !=
                world.ref.FindMovePath(r.start, r.end, *r.tags) ||
            world.finder->LastExpansions() != world.ref.expansions) {
            state.SkipWithError("the fast finder and the reference disagree");
            return;
        }
    }
    for (size_t i = 0; i < world.toggles.size(); ++i)
        world.SetObstacle(*world.toggles[i], initial[i]);
    world.nextToggle = 0;

    double buildNs = 0, searchNs = 0;
    int64_t expansions = 0, requests = 0;
    size_t next = 0;
    for (auto _ : state) {
        if (changing) world.ToggleNext();
        const Request& r = world.requests[next++ % world.requests.size()];
        const Clock::time_point t0 = Clock::now();
        if (fast)
            world.finder->GenerateCells(*r.tags);
        else
            world.ref.GenerateCells(*r.tags);
        const Clock::time_point t1 = Clock::now();
        std::vector<Vec3> path = fast ? world.finder->FindMovePath(r.start, r.end, *r.tags)
                                      : world.ref.FindOnCurrentGrid(r.start, r.end);
        const Clock::time_point t2 = Clock::now();
        benchmark::DoNotOptimize(path.data());
        expansions += fast ? world.finder->LastExpansions() : world.ref.expansions;
        // FindMovePath brought the grid up to date once more, finding nothing changed; the same
        // check again, timed, takes that second pass out of the search's figure.
        if (fast) world.finder->GenerateCells(*r.tags);
        const Clock::time_point t3 = fast ? Clock::now() : t2;
        const double build = std::chrono::duration<double, std::nano>(t1 - t0).count();
        const double search = std::chrono::duration<double, std::nano>((t2 - t1) - (t3 - t2)).count();
        buildNs += build;
        searchNs += search;
        ++requests;
        state.SetIterationTime((build + search) * 1e-9);
    }
    if (requests == 0) return;
    const double n = static_cast<double>(requests);
    const Measured m{(buildNs + searchNs) / n, buildNs / n, searchNs / n};
    state.counters["cells"] = static_cast<double>(world.finder->maxX) * world.finder->maxY;
    state.counters["build_us"] = m.buildNs / 1000;
    state.counters["search_us"] = m.searchNs / 1000;
    state.counters["expansions"] = static_cast<double>(expansions) / n;
    state.counters["ns_per_expansion"] = expansions ? searchNs / static_cast<double>(expansions) : 0;
    const std::string key = grid + (changing ? "_changing" : "");
    if (!fast) {
        ReferenceFigures()[key] = m;
    } else if (auto it = ReferenceFigures().find(key); it != ReferenceFigures().end()) {
        state.counters["speedup"] = it->second.requestNs / m.requestNs;
        state.counters["build_speedup"] = it->second.buildNs / m.buildNs;
        state.counters["search_speedup"] = it->second.searchNs / m.searchNs;
    }
}

} // namespace

int main(int argc, char** argv) {
    struct Grid {
        const char* name;
        int referenceRounds, fastRounds; // passes over the request sequence
        benchmark::TimeUnit unit;
    };
    const Grid grids[] = {
        {"dorm", 2, 100, benchmark::kMicrosecond},      {"rooms12", 2, 100, benchmark::kMicrosecond},
        {"random64", 20, 400, benchmark::kMicrosecond}, {"random128", 4, 200, benchmark::kMicrosecond},
        {"random256", 1, 50, benchmark::kMillisecond},
    };
    // Reference before Fast, so that the Fast runs can report the ratio.
    for (const Grid& g : grids)
        for (bool changing : {false, true}) {
            const std::string grid = g.name;
            const std::string suffix = grid + (changing ? "_changing" : "");
            const int64_t perRound = grid == "dorm" || grid == "rooms12" ? 24 : 8;
            benchmark::RegisterBenchmark(
                ("Reference/" + suffix).c_str(),
                [grid, changing](benchmark::State& s) { RunRequests(s, grid, false, changing); })
                ->UseManualTime()
                ->Unit(g.unit)
                ->Iterations(perRound * g.referenceRounds);
            benchmark::RegisterBenchmark(
                ("Fast/" + suffix).c_str(),
                [grid, changing](benchmark::State& s) { RunRequests(s, grid, true, changing); })
                ->UseManualTime()
                ->Unit(g.unit)
                ->Iterations(perRound * g.fastRounds);
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
