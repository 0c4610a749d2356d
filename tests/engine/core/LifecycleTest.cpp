/*
 * Checks when the engine calls component callbacks, and in what order, by having components write
 * "id.Callback" lines to a log and comparing it after each step. The fixture points the global
 * g_log at its own vector, tests build objects with Make and Add, and Frames advances the engine.
 * Creation, activation and destruction are covered first, then execution order, lookup, scene
 * loading and transforms. Tests clear the log when only later callbacks matter.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.hpp"
#include "support/EngineFixture.hpp"

namespace {

// Global because the callbacks have no path to the fixture. It must point at a living vector
// whenever the engine may call a component, including during teardown.
std::vector<std::string>* g_log;

// The id has to be set before the component wakes, since on an active object Awake is logged
// during the add call itself.
struct Recorder : engine::Component {
    std::string id;
    void Awake() override { g_log->push_back(id + ".Awake"); }
    void OnEnable() override { g_log->push_back(id + ".OnEnable"); }
    void Start() override { g_log->push_back(id + ".Start"); }
    void Update() override { g_log->push_back(id + ".Update"); }
    void FixedUpdate() override { g_log->push_back(id + ".Fixed"); }
    void LateUpdate() override { g_log->push_back(id + ".Late"); }
    void OnDisable() override { g_log->push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log->push_back(id + ".OnDestroy"); }
};

// Lower values update first, negatives included; equal values fall back to creation order.
struct Ordered : Recorder {
    int order = 0;
    int ExecutionOrder() const override { return order; }
};

// Runs `onUpdate` in its Update, after recording it.
struct Toggler : Ordered {
    std::function<void()> onUpdate;
    void Update() override {
        Ordered::Update();
        // An empty std::function throws when called, so a Toggler without an action has to skip
        // this.
        if (onUpdate) onUpdate();
    }
};

class Lifecycle : public test::EngineFixture {
protected:
    Lifecycle() { g_log = &log; }
    // Members are destroyed before the base class, so `log` is already gone when the base fixture
    // takes the engine down and OnDisable or OnDestroy still write. The static vector takes those
    // lines.
    ~Lifecycle() override { g_log = &discarded; } // the engine tears down after `log` is gone
    static inline std::vector<std::string> discarded;
    Recorder* Add(engine::GameObject* go, const std::string& id) {
        // The callback runs before Awake, so even the first log line carries the id.
        return go->AddComponentWith<Recorder>([&](Recorder& r) { r.id = id; });
    }
    std::vector<std::string> log;
};

TEST_F(Lifecycle, CreationOnActiveObjectWakesAtOnceAndStartsBeforeFirstUpdate) {
    // Makes the single frame below contain exactly one fixed step; the expected log places it
    // after Start and before Update.
    engine.context().Time().fixedDeltaTime = 1.0f / 60;
    auto* go = Make("a");
    Add(go, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Fixed", "a.Update", "a.Late"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationAndDisabledComponentStillAwakes) {
    engine.context().Time().fixedDeltaTime = 10; // no fixed step in these frames
    auto* go = Make("a");
    // Deactivated before the component is added, so adding it triggers no callback.
    go->SetActive(false);
    auto* r = Add(go, "a");
    r->SetEnabled(false);
    EXPECT_TRUE(log.empty());
    // Activation alone gives only Awake. OnEnable waits for SetEnabled(true), and Start for the
    // frame after that.
    go->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake"}));
    Frames(1);
    EXPECT_EQ(log.size(), 1u) << "a disabled component neither starts nor updates";
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.Late"}));
}

TEST_F(Lifecycle, BatchWakesAfterWholeSubtreeExists) {
    scene();
    engine.context().Scenes().BeginBatch();
    auto* root = Make("root");
    Add(root, "root");
    auto* child = Make("child", &root->transform());
    Add(child, "child");
    EXPECT_TRUE(log.empty());
    engine.context().Scenes().EndBatch();
    // Each object gets Awake and OnEnable together, parent before child; it is not every Awake
    // first and then every OnEnable.
    EXPECT_EQ(log,
              (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));
}

TEST_F(Lifecycle, DestroyDuringUpdateIsDeferredToEndOfFrame) {
    struct Killer : engine::Component {
        engine::Ref<engine::GameObject> victim;
        void Update() override {
            g_log->push_back("kill");
            engine::Destroy(victim.Get());
        }
    };
    // Created before the victim, so with equal execution order "kill" is logged ahead of
    // "v.Update". The victim's Start still comes first, because pending starts run before the
    // updates.
    auto* k = Make("k")->AddComponent<Killer>();
    auto* v = Make("v");
    Add(v, "v");
    k->victim = v;
    engine::Ref<engine::GameObject> ref(v);
    Frames(1);
    // The victim still updates in the frame it was destroyed in, then goes at the frame's end.
    EXPECT_EQ(log, (std::vector<std::string>{"v.Awake", "v.OnEnable", "v.Start", "kill", "v.Update", "v.Late",
                                             "v.OnDisable", "v.OnDestroy"}));
    // The reference was taken while the object lived and empties itself when the object goes; both
    // ways of testing for that must agree.
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(Lifecycle, DeactivationPropagatesAndActiveInHierarchyFollowsParents) {
    auto* p = Make("p");
    auto* c = Make("c", &p->transform());
    Add(c, "c");
    log.clear();
    // Switching the parent off leaves the child's own flag set but still sends it OnDisable.
    p->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
    // With its own flag off, the child stays inactive when the parent returns, and only its own
    // SetActive(true) brings OnEnable.
    c->SetActive(false);
    p->SetActive(true);
    EXPECT_FALSE(c->activeInHierarchy());
    c->SetActive(true);
    EXPECT_EQ(log.back(), "c.OnEnable");
}

TEST_F(Lifecycle, ExecutionOrderThenCreationOrder) {
    auto* go = Make("o");
    // Added in the order 10, -5, -5: sorting moves "late" to the end, and the tie keeps "first"
    // ahead of "second".
    go->AddComponentWith<Ordered>([](Ordered& o) {
        o.id = "late";
        o.order = 10;
    });
    go->AddComponentWith<Ordered>([](Ordered& o) {
        o.id = "first";
        o.order = -5;
    });
    go->AddComponentWith<Ordered>([](Ordered& o) {
        o.id = "second";
        o.order = -5;
    });
    Frames(1);
    std::vector<std::string> updates;
    for (auto& s : log)
        if (s.ends_with(".Update")) updates.push_back(s);
    EXPECT_EQ(updates, (std::vector<std::string>{"first.Update", "second.Update", "late.Update"}));
}

// The per-frame lists hold only live components; one that leaves and comes back during a phase
// runs where its place in the order puts it: later in this frame when it sorts after the component
// that woke it, not before the next frame when it sorts before.
TEST_F(Lifecycle, ComponentsSwitchedDuringUpdateRunInOrderFromWhereThePhaseStands) {
    // Each component gets an object of its own, so a test can switch the component or its whole
    // object without touching the others.
    auto add = [&](const char* id, int order) {
        return Make(id)->AddComponentWith<Toggler>([&](Toggler& t) {
            t.id = id;
            t.order = order;
        });
    };
    Toggler* early = add("early", 0);
    Toggler* waker = add("waker", 1);
    Toggler* late = add("late", 2);
    Toggler* last = add("last", 3);
    // Lets all four run Start now, so the later frames differ only in who is in the update list.
    Frames(1);
    early->SetEnabled(false);
    late->gameObject().SetActive(false);
    Frames(2); // both leave the lists
    // Reads `log` at the moment of the call, so it reports whatever was recorded since the last
    // clear.
    auto updates = [&] {
        std::vector<std::string> u;
        for (auto& s : log)
            if (s.ends_with(".Update")) u.push_back(s);
        return u;
    };
    log.clear();
    waker->onUpdate = [&] {
        early->SetEnabled(true);            // before the waker: its turn has passed this frame
        late->gameObject().SetActive(true); // after it: still to come this frame
        last->SetEnabled(false);            // after it, and gone before its turn
    };
    Frames(1);
    EXPECT_EQ(updates(), (std::vector<std::string>{"waker.Update", "late.Update"}));
    // Without this the waker would switch "last" off again in the next frame, and its update would
    // be missing from the expected list.
    waker->onUpdate = nullptr;
    log.clear();
    last->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(updates(),
              (std::vector<std::string>{"early.Update", "waker.Update", "late.Update", "last.Update"}));
}

TEST_F(Lifecycle, FindsComponentsInChildrenAndParentsAndByType) {
    auto* root = Make("root");
    auto* mid = Make("mid", &root->transform());
    auto* leaf = Make("leaf", &mid->transform());
    auto* r = Add(leaf, "leaf");
    // The leaf's own flag stays on, yet it counts as inactive through its parent. Searches skip it
    // unless passed true.
    mid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(true), r);
    mid->SetActive(true);
    // The upward search begins at the object itself, so the leaf finds its own component.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
    EXPECT_EQ(scene().Find("root/mid/leaf"), leaf);
    EXPECT_EQ(leaf->Path(), "root/mid/leaf");
}

TEST_F(Lifecycle, SceneLoadDestroysOldObjectsAndKeepsSurvivors) {
    auto* keep = Make("keep");
    Add(keep, "keep");
    engine::DontDestroyOnLoad(keep);
    auto* lose = Make("lose");
    Add(lose, "lose");
    engine::Ref<engine::GameObject> keepRef(keep), loseRef(lose);
    int built = 0;
    // The builder holds a reference to the local counter, so it may run only while this test body
    // does.
    engine.context().Scenes().Register(1, "Next", [&](engine::Scene& s) {
        ++built;
        s.CreateGameObject("fresh");
    });
    log.clear();
    // Only queues the load: the builder runs and the old objects go during the next frame.
    engine.context().Scenes().LoadScene(1);
    EXPECT_EQ(built, 0) << "loading waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(keepRef);
    EXPECT_FALSE(loseRef);
    EXPECT_EQ(engine.context().Scenes().CurrentBuildIndex(), 1);
    // The survivor is found through the scene that is current after the load, beside the newly
    // built object.
    EXPECT_NE(scene().Find("keep"), nullptr);
    EXPECT_NE(scene().Find("fresh"), nullptr);
}

TEST_F(Lifecycle, TransformWorldPositionComposesParents) {
    auto* p = Make("p");
    p->transform().SetLocalPosition({1, 2, 0});
    p->transform().SetLocalScale({2, 2, 1});
    auto* c = Make("c", &p->transform());
    c->transform().SetLocalPosition({1, 0, 0});
    // The parent's scale applies to the child's offset: 1 + 2 * 1 = 3.
    EXPECT_FLOAT_EQ(c->transform().position().x, 3);
    p->transform().SetLocalRotationZ(90);
    // A quarter turn takes the scaled offset (2, 0) to (0, 2), and adding the parent's (1, 2)
    // gives (1, 4). The rotation is inexact in floats, hence the tolerance.
    EXPECT_NEAR(c->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(c->transform().position().y, 4, 1e-5);
    // Setting a world position has to undo the parent's move, turn and scale: (5, 5) corresponds
    // to a local (1.5, -2).
    c->transform().SetPosition({5, 5, 0});
    EXPECT_NEAR(c->transform().position().x, 5, 1e-5);
    EXPECT_NEAR(c->transform().position().y, 5, 1e-5);
    // Detaching keeps the world position, so the local one becomes equal to it.
    c->transform().SetParent(nullptr);
    EXPECT_NEAR(c->transform().localPosition().x, 5, 1e-5);
}

} // namespace
