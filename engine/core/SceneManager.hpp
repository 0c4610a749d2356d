#pragma once
// Scenes by build index, each made by a registered builder, and the lists through which the frame
// loop drives every live component.
//
// LoadScene replaces the current scene at the end of the frame: every object of the old scene is
// destroyed (OnDisable, OnDestroy), objects marked to survive move into the new scene, then the
// builder runs inside a construction batch, so the new scene's components wake after the whole
// scene exists (in creation order) and start on the next frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void Register(int buildIndex, std::string name, SceneBuilder builder);
    bool HasScene(int buildIndex) const;
    // Requests a switch at the end of the current frame; the last request of a frame wins. An
    // unknown index logs an error and changes nothing.
    void LoadScene(int buildIndex);
    // Switches at once (used to start a game before its first frame).
    void LoadSceneNow(int buildIndex);
    std::optional<int> PendingLoad() const { return m_pendingLoad; }

    Scene& Current() { return *m_current; }
    int CurrentBuildIndex() const { return m_current->buildIndex(); }
    uint64_t LoadCount() const { return m_loadCount; }

    // Construction batches: components added to objects created inside a batch wake (Awake,
    // OnEnable) when the outermost batch ends, in creation order.
    void BeginBatch() { ++m_batchDepth; }
    void EndBatch();
    bool InBatch() const { return m_batchDepth > 0; }

    // Frame phases, called by Engine::Frame. The first two have nothing to do in most calls (several
    // per frame): that case costs no call.
    void FlushAdded() {
        if (!m_added.empty()) MergeAdded();
    }
    void RunStarts() {
        if (!m_startQueue.empty()) StartQueued();
    }
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    void ApplyPendingLoad();
    void BroadcastApplicationPause(bool paused);

    size_t LiveComponentCount() const { return m_components.size() + m_added.size(); }

    // Internal hooks for GameObject / Component.
    void OnObjectCreated(GameObject* go);
    void OnComponentAttached(Component* c, const std::function<void()>& init);
    void ActivateHierarchy(GameObject& go, bool parentActive);
    void QueueDestroy(GameObject* go);
    void QueueDestroy(Component* c);
    void OnComponentEnabledChanged(Component* c);

private:
    void MergeAdded();
    void StartQueued();
    static bool RunsBefore(const Component* a, const Component* b);
    void WakeComponent(Component* c);
    void QueueStart(Component* c);
    void MarkSubtreeDestroyed(GameObject* go);
    void CollectForDeletion(GameObject* go);
    void DisableComponent(Component* c);
    void DestroyObjectNow(GameObject* go);
    void DestroyComponentHooks(Component* c);
    void UnloadCurrent();
    void Build(int buildIndex);
    enum Phase { kUpdatePhase, kFixedPhase, kLatePhase, kPhaseCount };
    template <Phase P> void RunPhase();

    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<std::optional<Entry>> m_builders;
    std::unique_ptr<Scene> m_current;
    std::optional<int> m_pendingLoad;
    uint64_t m_loadCount = 0;
    int m_batchDepth = 0;
    std::vector<GameObject*> m_batchObjects;

    std::vector<Component*> m_components; // sorted by (order, sequence)
    std::vector<Component*> m_added;      // staged until the next phase boundary
    // Per phase, the live components of m_components, in the same order, that are not known to leave
    // that hook to the base class: a frame walks only what may run. A component joins the lists when
    // it goes live and leaves them when it turns out to leave the hook to the base class. One that
    // stops being live stays in place, stepped over, until the list is next compacted (at the
    // phase's start and end), so that nothing moves under a running phase but its cursor.
    std::vector<Component*> m_phases[kPhaseCount];
    // The index the running phase has reached (kNotRunning outside it): an entry inserted at or
    // before it moves it on by one, so that the phase neither repeats nor skips a component.
    static constexpr size_t kNotRunning = static_cast<size_t>(-1);
    size_t m_cursor[kPhaseCount] = {kNotRunning, kNotRunning, kNotRunning};
    bool m_phaseHasLeft[kPhaseCount] = {}; // some entry is no longer live
    // The bit of Component::m_skipMask that says a component leaves phase `p`'s hook to the base.
    static uint8_t SkipBit(int p);
    // Renumbers phase `p` after its list changed (merge, prune, removal).
    void ReindexPhase(int p);
    // Lists `c` (live and merged) in the phases whose hook it may need, at its place in the order.
    void ListInPhases(Component* c);
    // Notes that `c` stopped being live; its entries go at the next compaction.
    void NoteLeft(Component* c);
    // Drops the entries of phase `p` whose component is no longer live.
    void CompactPhase(int p);
    std::vector<Component*> m_startQueue;
    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<Ref<GameObject>> m_destroyObjectsBatch;
    std::vector<Ref<Component>> m_destroyComponentsBatch;
    std::vector<GameObject*> m_deleteRoots;
    std::vector<Component*> m_deleteComponents;
    std::vector<Component*> m_startBatch;
    bool m_hasDestroyedComponents = false;
    uint64_t m_sequence = 0;
};

// Lookups over the current scene (active objects only unless asked), in depth-first order.
template <class T> T* FindObjectOfType(bool includeInactive = false);
template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false);

SceneManager& Scenes();

template <class T> T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    Scenes().Current().ForEachObject(
        [&](GameObject& g) {
            if (found || (!includeInactive && !g.activeInHierarchy())) return;
            found = g.GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    Scenes().Current().ForEachObject(
        [&](GameObject& g) {
            if (!includeInactive && !g.activeInHierarchy()) return;
            for (T* p : g.GetComponents<T>())
                out.push_back(p);
        },
        includeInactive);
    return out;
}

} // namespace engine
