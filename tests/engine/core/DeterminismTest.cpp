#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Context.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/Time.hpp"

// A small world exercising every source of order and time in the frame loop (Update, FixedUpdate,
// routines with scaled, real-time, next-frame and nested waits, spawning and destroying, time scale
// changes, random draws), run for many frames of uneven length. Its state is hashed; the same seed
// must give the same hash whatever else runs in the process, and another seed another hash.
namespace {

struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Add(uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (8 * i)) & 0xff;
            h *= 1099511628211ull;
        }
    }
    void Add(float f) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(f))); }
    void Add(double d) { Add(std::bit_cast<uint64_t>(d)); }
    void Add(const std::string& s) {
        for (unsigned char c : s)
            Add(static_cast<uint64_t>(c));
    }
};

// Every random draw of the world, in order; class-wide, so it lives in the context.
struct Draws {
    Hasher hash;
    int count = 0;
};

float Draw(float lo, float hi) {
    float v = engine::Context::Current().Rng().Range(lo, hi);
    auto& d = engine::ContextLocal<Draws>();
    d.hash.Add(v);
    ++d.count;
    return v;
}

struct Walker : engine::Component {
    ENGINE_COMPONENT(Walker, engine::Component)
    engine::Vec3 velocity;
    void Start() override { velocity = {Draw(-2, 2), Draw(-2, 2)}; }
    void Update() override {
        transform().Translate(velocity * engine::Time::DeltaTime());
        transform().SetLocalRotationZ(transform().localRotationZ() + 90 * engine::Time::DeltaTime());
    }
};

struct Drifter : engine::Component {
    ENGINE_COMPONENT(Drifter, engine::Component)
    void FixedUpdate() override { transform().Translate({Draw(-0.1f, 0.1f), engine::Time::DeltaTime()}); }
};

struct Spawner : engine::Component {
    ENGINE_COMPONENT(Spawner, engine::Component)
    std::vector<engine::Ref<engine::GameObject>> spawned;
    int finishedChildren = 0;

    void Start() override {
        StartRoutine(Spawn());
        StartRoutine(Pulse());
    }
    engine::Routine Spawn() {
        for (int n = 0;; ++n) {
            co_await engine::WaitForSeconds(Draw(0.05f, 0.3f));
            engine::GameObject* go =
                gameObject().scene().CreateGameObject("spawn" + std::to_string(n), &transform());
            go->transform().SetLocalPosition({Draw(-1, 1), Draw(-1, 1)});
            go->AddComponent<Walker>();
            if (n % 3 == 0) go->AddComponent<Drifter>();
            spawned.emplace_back(go);
            if (spawned.size() > 6) {
                engine::Destroy(spawned.front().Get());
                spawned.erase(spawned.begin());
            }
            if (n % 4 == 0) {
                co_await Child(n); // nested, on this component
                ++finishedChildren;
            }
        }
    }
    engine::Routine Child(int n) {
        for (int i = 0; i < n % 5 + 1; ++i)
            co_await engine::NextFrame();
        co_await engine::EndOfFrame();
    }
    // Changes the time scale on real time, so a pause does not freeze it.
    engine::Routine Pulse() {
        const float scales[] = {1.0f, 0.5f, 0.0f, 2.0f, 1.0f};
        for (int i = 0;; ++i) {
            co_await engine::WaitForSecondsRealtime(0.7f);
            engine::Time::SetTimeScale(scales[i % 5]);
        }
    }
};

class World {
public:
    explicit World(uint64_t seed) : m_engine(engine::ContextOptions{seed, true}) {
        engine::Context::Scope scope(m_engine.context());
        auto& scenes = m_engine.context().Scenes();
        scenes.Register(0, "World", [](engine::Scene& s) {
            for (int i = 0; i < 3; ++i) {
                engine::GameObject* root = s.CreateGameObject("root" + std::to_string(i));
                root->AddComponent<Spawner>();
                root->AddComponent<Walker>();
                s.CreateGameObject("leaf", &root->transform())->AddComponent<Drifter>();
            }
        });
        scenes.LoadSceneNow(0);
    }

    // Frame lengths vary as a real device's do.
    void Step(int i) {
        static constexpr double kLengths[] = {1.0 / 60, 1.0 / 30, 1.0 / 144, 0.1, 1.0 / 60, 0.5};
        m_engine.Frame(kLengths[i % 6]);
    }

    uint64_t Hash() {
        engine::Context::Scope scope(m_engine.context());
        Hasher h;
        m_engine.context().Scenes().Current().ForEachObject([&](engine::GameObject& g) {
            h.Add(g.Path());
            engine::Vec3 p = g.transform().position();
            h.Add(p.x);
            h.Add(p.y);
            h.Add(g.transform().rotationZ());
        });
        const Draws& d = m_engine.context().Local<Draws>();
        h.Add(d.hash.h);
        h.Add(static_cast<uint64_t>(d.count));
        h.Add(engine::Time::TimeSinceStart());
        h.Add(engine::Time::FrameCount());
        h.Add(static_cast<uint64_t>(m_engine.context().Routines().LiveCount()));
        for (Spawner* s : engine::FindObjectsOfType<Spawner>())
            h.Add(static_cast<uint64_t>(s->finishedChildren));
        return h.h;
    }

    int DrawCount() { return m_engine.context().Local<Draws>().count; }

private:
    engine::Engine m_engine;
};

constexpr int kFrames = 1500;

uint64_t RunAlone(uint64_t seed) {
    World w(seed);
    for (int i = 0; i < kFrames; ++i)
        w.Step(i);
    return w.Hash();
}

TEST(Determinism, SameSeedSameStateWhetherRunAloneOrInterleavedWithAnother) {
    const uint64_t alone = RunAlone(7);
    // Heap addresses differ on a second run; nothing may depend on them.
    std::vector<std::unique_ptr<char[]>> clutter;
    for (int i = 0; i < 100; ++i)
        clutter.emplace_back(new char[64 + 13 * i]);
    EXPECT_EQ(RunAlone(7), alone);

    // Two worlds stepped in turn share nothing: class-wide state lives in each one's context.
    World a(7), b(7);
    for (int i = 0; i < kFrames; ++i) {
        a.Step(i);
        b.Step(i);
    }
    EXPECT_EQ(a.Hash(), alone);
    EXPECT_EQ(b.Hash(), alone);
    EXPECT_GT(a.DrawCount(), 1000) << "the world should be busy enough to mean something";
}

TEST(Determinism, AnotherSeedAnotherState) {
    EXPECT_NE(RunAlone(7), RunAlone(8));
}

} // namespace
