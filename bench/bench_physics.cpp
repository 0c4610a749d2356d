// Physics queries over a dormitory-sized scene: the path finder's grid (one circle overlap per cell)
// and the movers' fixed step (one object moves, then a handful of box casts). Each benchmark also
// times a reference in the same run, an exhaustive scan of every collider's shape (snapshotted
// whenever something may have moved) with the same exact geometry, and reports the ratio: the broad
// phase must pay for its upkeep.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/Context.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"

namespace {

using engine::Collider2D;
using engine::Vec2;
using engine::Vec3;

constexpr int kGhostLayer = 1;
const engine::LayerMask kScenery = engine::LayerMask::FromLayer(0);

// Rooms of 4 x 4 units in a 6 x 4 block: walls, a door, a bed and six item slots each.
struct Dorm {
    engine::Engine engine;
    engine::Context::Scope scope{engine.context()};
    std::vector<Collider2D*> all;
    engine::GameObject* ghost = nullptr;

    Dorm() {
        engine.context().Scenes().Register(0, "Bench", [](engine::Scene&) {});
        engine.context().Scenes().LoadSceneNow(0);
        engine::Scene& s = engine.context().Scenes().Current();
        auto box = [&](Vec2 at, Vec2 size) {
            engine::GameObject* go = s.CreateGameObject("c");
            go->transform().SetPosition(at);
            all.push_back(go->AddComponentWith<engine::BoxCollider2D>(
                [&](engine::BoxCollider2D& b) { b.SetSize(size); }));
        };
        for (int rx = 0; rx < 6; ++rx)
            for (int ry = 0; ry < 4; ++ry) {
                Vec2 o{rx * 4.0f, ry * 4.0f};
                box(o + Vec2{2, 0}, {4, 0.2f});
                box(o + Vec2{0, 2}, {0.2f, 4});
                box(o + Vec2{1, 4}, {1.6f, 0.2f});
                box(o + Vec2{3, 4}, {1.6f, 0.2f});
                box(o + Vec2{2, 4}, {0.8f, 0.2f}); // door
                box(o + Vec2{1, 1}, {1, 1.5f});    // bed
                for (int i = 0; i < 6; ++i)
                    box(o + Vec2{0.8f + 0.5f * i, 3.2f}, {0.4f, 0.4f});
            }
        ghost = s.CreateGameObject("ghost");
        ghost->SetLayer(kGhostLayer);
        all.push_back(ghost->AddComponentWith<engine::CircleCollider2D>(
            [](engine::CircleCollider2D& c) { c.SetRadius(0.3f); }));
    }

    // The reference keeps a snapshot of the world shapes, taken when something may have moved.
    std::vector<engine::Shape2D> shapes;
    void Snapshot() {
        shapes.clear();
        for (Collider2D* c : all)
            shapes.push_back(c->WorldShape());
    }
    void Reference(Vec2 p, float r, std::vector<Collider2D*>& out) const {
        out.clear();
        engine::Shape2D probe = engine::Shape2D::Circle(p, r);
        for (size_t i = 0; i < all.size(); ++i)
            if (engine::ShapesOverlap(probe, shapes[i])) out.push_back(all[i]);
    }
    engine::RaycastHit2D ReferenceCast(Vec2 origin, Vec2 size, Vec2 dir, float dist) const {
        engine::RaycastHit2D best;
        engine::BoxShape box{origin, {size.x / 2, size.y / 2}};
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i]->layer() != kGhostLayer)
                if (auto h = engine::SweepBoxAgainstShape(box, dir, dist, shapes[i]))
                    if (!best || h->distance < best.distance) {
                        best.collider = all[i];
                        best.distance = h->distance;
                    }
        return best;
    }
};

constexpr int kCellsX = 120, kCellsY = 80;
constexpr float kStep = 0.2f;

template <class F> double NanosPer(int reps, F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i)
        f();
    return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count() / reps;
}

// One grid rebuild: a circle overlap per cell, the scene standing still.
void BM_GridOfCircleOverlaps(benchmark::State& state) {
    Dorm dorm;
    std::vector<Collider2D*> out;
    out.reserve(64);
    auto grid = [&](auto&& query) {
        size_t found = 0;
        for (int x = 0; x < kCellsX; ++x)
            for (int y = 0; y < kCellsY; ++y) {
                query(Vec2{x * kStep, y * kStep}, out);
                found += out.size();
            }
        benchmark::DoNotOptimize(found);
    };
    auto world = [&] {
        grid([](Vec2 p, std::vector<Collider2D*>& o) {
            engine::Physics2D::OverlapCircleNonAlloc(p, 0.3f, o);
        });
    };
    auto reference = [&] {
        dorm.Snapshot();
        grid([&](Vec2 p, std::vector<Collider2D*>& o) { dorm.Reference(p, 0.3f, o); });
    };
    for (auto _ : state)
        world();
    double worldNs = NanosPer(3, world), refNs = NanosPer(3, reference);
    const double cells = kCellsX * kCellsY;
    state.counters["colliders"] = static_cast<double>(dorm.all.size());
    state.counters["ns_per_query"] = worldNs / cells;
    state.counters["ref_ns_per_query"] = refNs / cells;
    state.counters["speedup_vs_ref"] = refNs / worldNs;
}
BENCHMARK(BM_GridOfCircleOverlaps)->Unit(benchmark::kMillisecond);

// A mover's fixed step: the ghost moves (the world must re-synchronise), then ten box casts against
// the scenery.
void BM_FixedStepOfCasts(benchmark::State& state) {
    Dorm dorm;
    float x = 1;
    auto step = [&](auto&& cast, auto&& afterMove) {
        x = x > 20 ? 1 : x + 0.01f;
        dorm.ghost->transform().SetPosition(Vec3{x, 2});
        afterMove();
        for (int i = 0; i < 10; ++i) {
            Vec2 dir = i % 2 ? Vec2{1, 0} : Vec2{0, 1};
            benchmark::DoNotOptimize(cast(Vec2{x, 2}, Vec2{0.5f, 0.5f}, dir, 0.04f));
        }
    };
    auto world = [&] {
        step([](Vec2 o, Vec2 s, Vec2 d,
                float dist) { return engine::Physics2D::BoxCast(o, s, 0, d, dist, kScenery); },
             [] {});
    };
    auto reference = [&] {
        step([&](Vec2 o, Vec2 s, Vec2 d, float dist) { return dorm.ReferenceCast(o, s, d, dist); },
             [&] { dorm.Snapshot(); });
    };
    for (auto _ : state)
        world();
    double worldNs = NanosPer(2000, world), refNs = NanosPer(2000, reference);
    state.counters["colliders"] = static_cast<double>(dorm.all.size());
    state.counters["ns_per_step"] = worldNs;
    state.counters["ref_ns_per_step"] = refNs;
    state.counters["speedup_vs_ref"] = refNs / worldNs;
}
BENCHMARK(BM_FixedStepOfCasts)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
